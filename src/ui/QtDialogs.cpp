#include "ui/QtDialogs.h"
#include "ui/Typography.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

int box(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, Dialogs::titleOrDefault(title), Typography::displayLines(text), buttons,
                    parent);
    // Names and addresses come from the database: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("messageBox"));
    return box.exec();
}

} // namespace

void QtDialogs::information(QWidget* parent, const QString& text, const QString& title) {
    box(parent, QMessageBox::NoIcon, text, title, QMessageBox::Ok);
}

void QtDialogs::warning(QWidget* parent, const QString& text, const QString& title) {
    box(parent, QMessageBox::Warning, text, title, QMessageBox::Ok);
}

void QtDialogs::error(QWidget* parent, const QString& text, const QString& title) {
    box(parent, QMessageBox::Critical, text, title, QMessageBox::Ok);
}

bool QtDialogs::question(QWidget* parent, const QString& text, const QString& title) {
    return box(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt,
                                        const QString& title) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(Typography::displayLines(prompt));
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}
