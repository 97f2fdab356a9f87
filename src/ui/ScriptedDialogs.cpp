#include "ui/ScriptedDialogs.h"

void ScriptedDialogs::information(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Information, titleOrDefault(title), text});
}

void ScriptedDialogs::warning(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Warning, titleOrDefault(title), text});
}

void ScriptedDialogs::error(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Error, titleOrDefault(title), text});
}

bool ScriptedDialogs::question(QWidget*, const QString& text, const QString& title) {
    shown.append({Kind::Question, titleOrDefault(title), text});
    if (m_answers.isEmpty() || !std::holds_alternative<bool>(m_answers.head())) {
        ++unanswered;
        return false;
    }
    return std::get<bool>(m_answers.dequeue());
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& prompt,
                                              const QString& title) {
    shown.append({Kind::Input, titleOrDefault(title), prompt});
    if (m_answers.isEmpty() || !std::holds_alternative<std::optional<QString>>(m_answers.head())) {
        ++unanswered;
        return std::nullopt;
    }
    return std::get<std::optional<QString>>(m_answers.dequeue());
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString&,
                                      const QString&) {
    shown.append({Kind::SaveFile, caption, QString()});
    if (m_answers.isEmpty() || !std::holds_alternative<QString>(m_answers.head())) {
        ++unanswered;
        return {};
    }
    return std::get<QString>(m_answers.dequeue());
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

void ScriptedDialogs::clear() {
    shown.clear();
    m_answers.clear();
    unanswered = 0;
}
