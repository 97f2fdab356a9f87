#include "ui/QtDialogs.h"
#include "ui/PanelCache.h"
#include "ui/PlainTextDelegate.h"
#include "ui/Typography.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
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

// The suggestions under an id prompt: "name (id)" shown, the id taken. Each
// keystroke replaces the whole list in one reset, so the popup is laid out
// once rather than once per row; an unchanged list changes nothing.
class SuggestionModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void set(QList<Dialogs::Suggestion> rows) {
        if (sameAs(rows))
            return;
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Dialogs::Suggestion& s = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return s.shown;
        case Qt::UserRole:
            return s.id;
        default:
            return {};
        }
    }

private:
    bool sameAs(const QList<Dialogs::Suggestion>& rows) const {
        if (rows.size() != m_rows.size())
            return false;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].shown != m_rows[i].shown || rows[i].id != m_rows[i].id)
                return false;
        return true;
    }

    QList<Dialogs::Suggestion> m_rows;
};

// The list holds what the find index matched, so the completer matches
// nothing itself. Left to its own prefix match on the ids, it made the first
// id that starts with a typed number current ("1" made "18" current, and
// scrolled the list to it), and Enter then took that record instead of the
// one typed. A line is now taken only when the clerk moves to it.
class SuggestionCompleter : public QCompleter {
public:
    using QCompleter::QCompleter;

    QStringList splitPath(const QString& /*path*/) const override {
        // No id's text starts with a noncharacter.
        return {QString(QChar(0xFFFF))};
    }
};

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
        auto* model = new SuggestionModel(&dialog);
        auto* completer = new SuggestionCompleter(model, &dialog);
        completer->setObjectName(QStringLiteral("suggestions"));
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setCompletionRole(Qt::UserRole);
        completer->setMaxVisibleItems(12);
        // Every line is one line of text in one font: the list measures one
        // row for all instead of each row at every keystroke.
        // The list opens at the first letter and is painted whole then: its
        // lines are painted with one text layout each, as the record lists' are.
        if (auto* list = qobject_cast<QListView*>(completer->popup())) {
            list->setUniformItemSizes(true);
            PlainTextDelegate::paintCellsOf(list);
        }
        edit->setCompleter(completer);
        // The box is painted again at every letter typed.
        edit->setStyle(PanelCache::shared());
        QObject::connect(edit, &QLineEdit::textEdited, completer,
                         [model, &suggest](const QString& typed) {
                             // The box then asks the completer to show the
                             // list (or hide it when empty) by itself.
                             model->set(suggest(typed));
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
