/*
 * Carries out each Dialogs request with a modal Qt dialog run by exec. Message, input and count
 * boxes are titled through titleOrDefault, and their text goes through Typography::displayLines. A
 * cancelled dialog gives nullopt wherever the result is optional.
 */
#pragma once

#include "ui/Dialogs.h"

// The standard QMessageBox and QInputDialog, so screen readers and
// automation tools see ordinary Qt dialogs.
class QtDialogs final : public Dialogs {
public:
    void information(QWidget* parent, const QString& text, const QString& title = {}) override;
    // Text longer than 80 characters gets a zero-width space after each comma, so a long list of
    // numbers can wrap.
    void informationWithDetails(QWidget* parent, const QString& text, const QString& details,
                                const QString& title = {}) override;
    void warning(QWidget* parent, const QString& text, const QString& title = {}) override;
    void error(QWidget* parent, const QString& text, const QString& title = {}) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt,
                                 const QString& title = {}) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    // Each edit asks `suggest` for rows. The popup shows "name (id)" and puts the id in the box,
    // but only when the clerk moves to a line.
    std::optional<QString> inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                const Suggester& suggest,
                                                const QString& title = {}) override;
    // Nullopt for an empty list or a cancel. Otherwise the list's current row, or, when no row is
    // current, the index of the dialog's text.
    std::optional<int> choose(QWidget* parent, const QString& prompt, const QStringList& items,
                              const QString& title = {}) override;
    std::optional<QString> choice(QWidget* parent, const QString& prompt, const QStringList& items,
                                  const QString& title = {}) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    // One spin box per item, from 0 to its most, disabled when most is not positive. The first
    // enabled box takes focus, and the values come back in item order.
    std::optional<QList<int>> counts(QWidget* parent, const QString& prompt,
                                     const QList<Count>& items, const QString& title = {}) override;
};
