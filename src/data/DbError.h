#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database engine, or a value the store refuses to write.
// `what()` is ready to show to the clerk; it carries the engine's own message.
class DbError : public std::runtime_error {
public:
    // Conflict: another till changed the same rows at the same moment; doing
    // the work again may succeed.
    enum class Kind { Engine, Invalid, Conflict };
    explicit DbError(const QString& message, Kind kind = Kind::Engine)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind) {}

    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }

    // The engine failed at COMMIT itself: the work may have been stored or
    // not. Any failure before COMMIT leaves nothing stored.
    bool atCommit() const { return m_atCommit; }
    DbError failedAtCommit() const {
        DbError e = *this;
        e.m_atCommit = true;
        return e;
    }

private:
    QString m_message;
    Kind m_kind;
    bool m_atCommit = false;
};
