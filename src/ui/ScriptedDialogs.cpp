/*
 * Each box appends a Shown record; boxes that want an answer then call take(), which dequeues the
 * head answer only when its variant alternative is the type the box expects. Messages never take
 * answers. choices, countItems, suggestions and details keep what the latest box of their kind
 * offered. leftovers() words both boxes left unanswered and answers left queued, and reset()
 * clears all of it.
 */
#include "ui/ScriptedDialogs.h"

#include <QtGlobal>

namespace {

// Wording for a box kind in mistake messages; both file boxes share one phrase, and the three
// message kinds fall to the default.
QString boxName(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Question:
        return QStringLiteral("question");
    case ScriptedDialogs::Kind::Input:
        return QStringLiteral("input box");
    case ScriptedDialogs::Kind::SaveFile:
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("file choice");
    case ScriptedDialogs::Kind::Choice:
        return QStringLiteral("list choice");
    case ScriptedDialogs::Kind::ItemChoice:
        return QStringLiteral("item choice");
    case ScriptedDialogs::Kind::Counts:
        return QStringLiteral("box of counts");
    default:
        return QStringLiteral("message");
    }
}

// `index` is the Answer variant's alternative index: 0 bool, 1 optional<QString>, 2 QString, 3
// int, and the default covers 4, optional<QList<int>>.
QString answerName(std::size_t index) {
    switch (index) {
    case 0:
        return QStringLiteral("a yes or no");
    case 1:
        return QStringLiteral("a typed text or cancel");
    case 2:
        return QStringLiteral("a file");
    case 3:
        return QStringLiteral("a pick from a list");
    default:
        return QStringLiteral("counts or their cancel");
    }
}

} // namespace

// The default mistake handler aborts the program through qFatal; the public onMistake can be
// replaced before any box is shown.
ScriptedDialogs::ScriptedDialogs()
    : onMistake([](const QString& mistake) { qFatal("%s", qPrintable(mistake)); }) {}

template <typename T> std::optional<T> ScriptedDialogs::take(Kind kind, const QString& text) {
    if (m_answers.isEmpty()) {
        ++unanswered;
        return std::nullopt;
    }
    // On a mismatch the head answer stays queued, so the next box may still take it, and
    // leftovers() reports it if none does.
    if (!std::holds_alternative<T>(m_answers.head())) {
        onMistake(QStringLiteral("The script answers the %1 \"%2\" with %3.")
                      .arg(boxName(kind), text, answerName(m_answers.head().index())));
        return std::nullopt;
    }
    return std::get<T>(m_answers.dequeue());
}

void ScriptedDialogs::information(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Information, titleOrDefault(title), text});
}

void ScriptedDialogs::informationWithDetails(QWidget* parent, const QString& text,
                                             const QString& more, const QString& title) {
    information(parent, text, title);
    // Set after information() so the details belong to this message; plain information() leaves
    // the previous details in place.
    details = more;
}

void ScriptedDialogs::warning(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Warning, titleOrDefault(title), text});
}

void ScriptedDialogs::error(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Error, titleOrDefault(title), text});
}

bool ScriptedDialogs::question(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Question, titleOrDefault(title), text});
    // A missing or mismatched answer counts as No.
    return take<bool>(Kind::Question, text).value_or(false);
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& prompt,
                                              const QString& title) {
    shown.append({Kind::Input, titleOrDefault(title), prompt});
    // The outer optional says whether take() found an answer; value_or folds a missing answer and
    // a cancel into the same nullopt.
    return take<std::optional<QString>>(Kind::Input, prompt).value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                             const Suggester& suggest,
                                                             const QString& title) {
    const auto answer = input(parent, prompt, title);
    // Cleared first, so suggestions never hold a previous box's list; a cancelled input or
    // lookUpSuggestions set false leaves it empty.
    suggestions.clear();
    if (answer && suggest && lookUpSuggestions)
        suggestions = suggest(*answer);
    return answer;
}

std::optional<int> ScriptedDialogs::choose(QWidget*, const QString& prompt,
                                           const QStringList& items, const QString& title) {
    shown.append({Kind::Choice, titleOrDefault(title), prompt});
    choices = items;
    // -1 marks a missing or mismatched answer; out-of-range indexes, such as pick(-1) or pick(5)
    // against three items, also return nullopt without a mistake.
    const int index = take<int>(Kind::Choice, prompt).value_or(-1);
    if (index < 0 || index >= items.size())
        return std::nullopt;
    return index;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString&,
                                      const QString&) {
    // File boxes record the caption as title and an empty text, so texts() gives an empty string
    // for them.
    shown.append({Kind::SaveFile, caption, QString()});
    return take<QString>(Kind::SaveFile, caption).value_or(QString());
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&) {
    shown.append({Kind::OpenFile, caption, QString()});
    return take<QString>(Kind::OpenFile, caption).value_or(QString());
}

std::optional<QString> ScriptedDialogs::choice(QWidget*, const QString& prompt,
                                               const QStringList& items, const QString& title) {
    shown.append({Kind::ItemChoice, titleOrDefault(title), prompt});
    const auto answer =
        take<std::optional<QString>>(Kind::ItemChoice, prompt).value_or(std::nullopt);
    // Only a typed answer is checked against the items; a cancel passes straight through as
    // nullopt.
    if (answer && !items.contains(*answer)) {
        onMistake(QStringLiteral("The script chooses \"%1\", which the item choice \"%2\" does "
                                 "not offer.")
                      .arg(*answer, prompt));
        return std::nullopt;
    }
    return answer;
}

std::optional<QList<int>> ScriptedDialogs::counts(QWidget*, const QString& prompt,
                                                  const QList<Count>& items, const QString& title) {
    shown.append({Kind::Counts, titleOrDefault(title), prompt});
    countItems = items;
    const auto answer =
        take<std::optional<QList<int>>>(Kind::Counts, prompt).value_or(std::nullopt);
    if (!answer)
        return std::nullopt;
    // Example: items whose most values are 3 and 0 accept {2, 0} but not {4, 0}, {-1, 0} or {2}.
    bool fits = answer->size() == items.size();
    for (int i = 0; fits && i < items.size(); ++i)
        fits = answer->at(i) >= 0 && answer->at(i) <= items[i].most;
    if (!fits) {
        onMistake(
            QStringLiteral("The script's counts do not fit the box of counts \"%1\".").arg(prompt));
        return std::nullopt;
    }
    return answer;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

int ScriptedDialogs::dropAnswers() {
    // Counted before clearing; the unanswered count is left as it is.
    const int n = pendingAnswers();
    m_answers.clear();
    return n;
}

QString ScriptedDialogs::leftovers() const {
    QStringList out;
    if (unanswered > 0)
        out << QStringLiteral("%1 box(es) had no answer").arg(unanswered);
    if (!m_answers.isEmpty())
        out << QStringLiteral("%1 answer(s) were never asked for, the first %2")
                   .arg(m_answers.size())
                   .arg(answerName(m_answers.head().index()));
    return out.join(QStringLiteral("; "));
}

void ScriptedDialogs::reset() {
    suggestions.clear();
    choices.clear();
    countItems.clear();
    details.clear();
    shown.clear();
    m_answers.clear();
    unanswered = 0;
}
