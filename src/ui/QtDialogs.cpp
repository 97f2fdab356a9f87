#include "ui/QtDialogs.h"
#include "ui/Typography.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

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

void QtDialogs::informationWithDetails(QWidget* parent, const QString& text, const QString& details,
                                       const QString& title) {
    QString shown = Typography::displayLines(text);
    // A long list of numbers has no place to wrap; an invisible break after
    // each comma keeps the box within the screen and the text as it reads.
    if (shown.size() > 80)
        shown.replace(QLatin1Char(','), QStringLiteral(",\u200B"));
    QMessageBox box(QMessageBox::NoIcon, titleOrDefault(title), shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setDetailedText(details);
    box.exec();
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

std::optional<QString> QtDialogs::inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                       const Suggester& suggest,
                                                       const QString& title) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(Typography::displayLines(prompt));
    dialog.setTextValue(QString());
    auto* edit = dialog.findChild<QLineEdit*>();
    if (edit && suggest) {
        // The list shows "name (id)"; taking a line puts its id in the box.
        auto* model = new QStandardItemModel(&dialog);
        auto* completer = new QCompleter(model, &dialog);
        completer->setObjectName(QStringLiteral("suggestions"));
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setCompletionRole(Qt::UserRole);
        completer->setMaxVisibleItems(12);
        edit->setCompleter(completer);
        QObject::connect(edit, &QLineEdit::textEdited, completer,
                         [model, completer, &suggest](const QString& typed) {
                             model->clear();
                             for (const Suggestion& s : suggest(typed)) {
                                 auto* item = new QStandardItem(s.shown);
                                 item->setData(s.id, Qt::UserRole);
                                 item->setEditable(false);
                                 model->appendRow(item);
                             }
                             if (model->rowCount() > 0)
                                 completer->complete();
                             else
                                 completer->popup()->hide();
                         });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtDialogs::choose(QWidget* parent, const QString& prompt,
                                     const QStringList& items, const QString& title) {
    if (items.isEmpty())
        return std::nullopt;
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("chooseBox"));
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(Typography::displayLines(prompt));
    // A list rather than a drop-down: every choice in sight, arrows and Enter.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(items.first());
    if (auto* list = dialog.findChild<QListView*>())
        list->setMinimumWidth(360);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (auto* list = dialog.findChild<QListView*>(); list && list->currentIndex().isValid())
        return list->currentIndex().row();
    const auto index = items.indexOf(dialog.textValue());
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

std::optional<QString> QtDialogs::choice(QWidget* parent, const QString& prompt,
                                         const QStringList& items, const QString& title) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("choiceBox"));
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(Typography::displayLines(prompt));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// A plain dialog of spin boxes: QInputDialog asks for one number only.
std::optional<QList<int>> QtDialogs::counts(QWidget* parent, const QString& prompt,
                                            const QList<Count>& items, const QString& title) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("countsBox"));
    dialog.setWindowTitle(titleOrDefault(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(Typography::displayLines(prompt), &dialog);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    QList<QSpinBox*> boxes;
    for (int i = 0; i < items.size(); ++i) {
        auto* spin = new QSpinBox(&dialog);
        spin->setObjectName(QStringLiteral("count%1").arg(i + 1));
        spin->setRange(0, std::max(0, items[i].most));
        spin->setSuffix(QStringLiteral(" of %1").arg(std::max(0, items[i].most)));
        spin->setEnabled(items[i].most > 0);
        auto* name = new QLabel(items[i].label, &dialog);
        name->setTextFormat(Qt::PlainText);
        name->setBuddy(spin);
        spin->setAccessibleName(items[i].label);
        form->addRow(name, spin);
        boxes << spin;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    for (QSpinBox* spin : boxes)
        if (spin->isEnabled()) {
            spin->setFocus();
            spin->selectAll();
            break;
        }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<int> out;
    for (QSpinBox* spin : boxes)
        out << spin->value();
    return out;
}
