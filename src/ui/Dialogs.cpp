/*
 * Default bodies for the optional boxes of Dialogs: each falls back to a plainer box or reports
 * cancelled. An implementation then needs to supply only the pure virtual boxes.
 */
#include "ui/Dialogs.h"

#include "core/Business.h"

// Callers pass the given title through here, so an empty one becomes Business::title().
QString Dialogs::titleOrDefault(const QString& title) {
    return title.isEmpty() ? Business::title() : title;
}

std::optional<QString> Dialogs::inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                     const Suggester&, const QString& title) {
    // The suggester is never called, so this behaves exactly like input().
    return input(parent, prompt, title);
}

std::optional<int> Dialogs::choose(QWidget*, const QString&, const QStringList&, const QString&) {
    return std::nullopt;
}

void Dialogs::informationWithDetails(QWidget* parent, const QString& text, const QString&,
                                     const QString& title) {
    // The details are dropped, and only the text is shown.
    information(parent, text, title);
}

std::optional<QList<int>> Dialogs::counts(QWidget*, const QString&, const QList<Count>&,
                                          const QString&) {
    return std::nullopt;
}
