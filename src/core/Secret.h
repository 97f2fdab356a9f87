#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>

// The bytes of a password, in memory of their own that is kept out of swap
// where the system allows and overwritten with zeros when the object goes.
// It can be moved, never copied, so no stray copy outlives the check.
class Secret {
public:
    Secret() = default;
    ~Secret();
    Secret(Secret&& other) noexcept;
    Secret& operator=(Secret&& other) noexcept;
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    // The UTF-8 form of `text`, encoded straight into the secret's memory.
    static Secret fromText(QStringView text);
    static Secret fromBytes(const char* data, std::size_t size);

    const char* data() const { return reinterpret_cast<const char*>(m_data); }
    std::size_t size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Compares in time that depends on the lengths only.
    bool equals(const Secret& other) const;

    // Overwrites text this code owns before letting it go. A string shared
    // with another (a widget's) is copied first by Qt, so only our copy goes.
    static void wipe(QString& text);
    static void wipe(QByteArray& bytes);

    // libsodium must be set up once before any of its functions run.
    static void ensureLibrary();

private:
    void release();
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};
