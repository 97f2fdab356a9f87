#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <variant>

// Dialogs for tests and benchmarks: records every box and answers from a queue.
// A box with no queued answer is counted in `unanswered` and gets No / Cancel.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Information, Warning, Error, Question, Input, SaveFile };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    void information(QWidget* parent, const QString& text, const QString& title = {}) override;
    void warning(QWidget* parent, const QString& text, const QString& title = {}) override;
    void error(QWidget* parent, const QString& text, const QString& title = {}) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt,
                                 const QString& title = {}) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;

    // Answers are taken in order by questions, inputs and file choices alike.
    ScriptedDialogs& yes() { return push(true); }
    ScriptedDialogs& no() { return push(false); }
    ScriptedDialogs& type(const QString& text) { return push(std::optional<QString>(text)); }
    ScriptedDialogs& cancel() { return push(std::optional<QString>()); }
    ScriptedDialogs& file(const QString& path) { return push(path); }

    QList<Shown> shown;
    int unanswered = 0;

    // Texts of the boxes shown, in order (inputs give their prompt).
    QStringList texts() const;
    const Shown& last() const { return shown.constLast(); }
    void clear();

private:
    using Answer = std::variant<bool, std::optional<QString>, QString>;
    ScriptedDialogs& push(Answer a) {
        m_answers.enqueue(std::move(a));
        return *this;
    }
    QQueue<Answer> m_answers;
};
