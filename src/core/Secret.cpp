/*
 * Holds Secret's bytes in libsodium's guarded allocation. release frees them (libsodium zeroes
 * them first) on destruction and on move-assignment, and a move leaves its source empty. Each path
 * into libsodium goes through Sodium::get, which loads and initialises the library once and throws
 * std::bad_alloc when that fails.
 */
#include "core/Secret.h"

#include "core/Sodium.h"

#include <QStringEncoder>
#include <new>
#include <utility>

void Secret::ensureLibrary() {
    Sodium::get();
}

Secret::~Secret() {
    release();
}

Secret::Secret(Secret&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

Secret& Secret::operator=(Secret&& other) noexcept {
    // Without this guard, a self-move would free the memory before taking it back.
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void Secret::release() {
    // sodium_free zeroes the memory before giving it back.
    if (m_data)
        Sodium::get().release(m_data);
    m_data = nullptr;
    m_size = 0;
}

Secret Secret::fromText(QStringView text) {
    ensureLibrary();
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype room = encoder.requiredSpace(text.size());
    Secret s;
    // `room` is an upper bound; m_size takes the count of bytes appendToBuffer actually wrote. The
    // extra byte means even empty text gets memory that is not null.
    s.m_data = static_cast<unsigned char*>(Sodium::get().allocate(std::size_t(room) + 1));
    if (!s.m_data)
        throw std::bad_alloc();
    char* const begin = reinterpret_cast<char*>(s.m_data);
    s.m_size = std::size_t(encoder.appendToBuffer(begin, text) - begin);
    return s;
}

Secret Secret::fromBytes(const char* data, std::size_t size) {
    ensureLibrary();
    Secret s;
    // size + 1, so a size of 0 still gets its own memory instead of null.
    s.m_data = static_cast<unsigned char*>(Sodium::get().allocate(size + 1));
    if (!s.m_data)
        throw std::bad_alloc();
    if (size > 0)
        std::copy(data, data + size, reinterpret_cast<char*>(s.m_data));
    s.m_size = size;
    return s;
}

bool Secret::equals(const Secret& other) const {
    if (m_size != other.m_size)
        return false;
    // Two empty secrets count as equal without calling compare.
    return m_size == 0 || Sodium::get().compare(m_data, other.m_data, m_size) == 0;
}

// truncate(0) keeps the (now zeroed) memory with the string until it goes.
void Secret::wipe(QString& text) {
    if (!text.isEmpty()) {
        ensureLibrary();
        Sodium::get().zero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    }
    text.truncate(0);
}

void Secret::wipe(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        ensureLibrary();
        Sodium::get().zero(bytes.data(), std::size_t(bytes.size()));
    }
    bytes.truncate(0);
}
