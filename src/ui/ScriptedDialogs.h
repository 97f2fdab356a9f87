#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <variant>

// Dialogs for tests and benchmarks: records every box and answers from a
// queue, in order. The script must fit the boxes: a box that meets an answer
// of another kind is reported to `onMistake` at once (by default the program
// stops there) and gets No / Cancel; a box with no answer queued gets No /
// Cancel and is counted in `unanswered`. leftovers() tells what did not fit.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind {
        Information,
        Warning,
        Error,
        Question,
        Input,
        SaveFile,
        OpenFile,
        Choice,
        ItemChoice,
        Counts
    };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override = default;

    void information(QWidget* parent, const QString& text, const QString& title = {}) override;
    // Shown as information; `details` keeps what was behind its Details button.
    void informationWithDetails(QWidget* parent, const QString& text, const QString& details,
                                const QString& title = {}) override;
    void warning(QWidget* parent, const QString& text, const QString& title = {}) override;
    void error(QWidget* parent, const QString& text, const QString& title = {}) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt,
                                 const QString& title = {}) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    // Answered as input() is (type or cancel); `suggestions` keeps what was
    // offered for the typed answer.
    std::optional<QString> inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                const Suggester& suggest,
                                                const QString& title = {}) override;
    // Answered by pick(); `choices` keeps the items offered.
    std::optional<int> choose(QWidget* parent, const QString& prompt, const QStringList& items,
                              const QString& title = {}) override;
    // Answered by type() or cancel(); an answer not among the items is a mistake.
    std::optional<QString> choice(QWidget* parent, const QString& prompt, const QStringList& items,
                                  const QString& title = {}) override;

    // Answered by count() or cancelCounts(); a count past its item's most is a mistake.
    std::optional<QList<int>> counts(QWidget* parent, const QString& prompt,
                                     const QList<Count>& items, const QString& title = {}) override;

    // Answers for questions, inputs and file choices, taken in order.
    ScriptedDialogs& yes() { return push(true); }
    ScriptedDialogs& no() { return push(false); }
    ScriptedDialogs& type(const QString& text) { return push(std::optional<QString>(text)); }
    ScriptedDialogs& cancel() { return push(std::optional<QString>()); }
    ScriptedDialogs& file(const QString& path) { return push(path); }
    // The item at `index` of a choice; -1 cancels it.
    ScriptedDialogs& pick(int index) { return push(index); }
    // The counts of a box of spin boxes, in order; or that box cancelled.
    ScriptedDialogs& count(const QList<int>& values) {
        return push(std::optional<QList<int>>(values));
    }
    ScriptedDialogs& cancelCounts() { return push(std::optional<QList<int>>()); }

    QList<Shown> shown;
    int unanswered = 0;
    QList<Suggestion> suggestions; // offered for the last answer typed with suggestions
    // False: an answer comes as if pasted, without the suggestions a clerk's
    // typing would have looked up before the box was answered (the benchmark
    // times those on their own).
    bool lookUpSuggestions = true;
    QStringList choices;     // offered by the last choice
    QList<Count> countItems; // offered by the last box of counts
    QString details;         // behind the last message's Details button
    std::function<void(const QString& mistake)> onMistake;

    // Texts of the boxes shown, in order (inputs give their prompt).
    QStringList texts() const;
    const Shown& last() const { return shown.constLast(); }
    // Forgets the boxes shown; queued answers and unanswered boxes still count.
    void clear() { shown.clear(); }
    // Answers queued and not asked for yet.
    int pendingAnswers() const { return int(m_answers.size()); }
    // Drops the answers not asked for; returns how many there were.
    int dropAnswers();
    // Boxes that had no answer and answers never asked for, in words; empty
    // when the script fitted the boxes. Starts afresh after being read by reset().
    QString leftovers() const;
    void reset();

private:
    using Answer =
        std::variant<bool, std::optional<QString>, QString, int, std::optional<QList<int>>>;
    ScriptedDialogs& push(Answer a) {
        m_answers.append(std::move(a)); // enqueue() would copy
        return *this;
    }
    // The head answer when it is of `kind`; a mistake when another kind waits.
    template <typename T> std::optional<T> take(Kind kind, const QString& text);
    QQueue<Answer> m_answers;
};
