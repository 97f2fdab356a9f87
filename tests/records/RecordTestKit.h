/*
 * Builds the fixtures the record-window tests share. `makeRecordWindow` and `tableOfWindow` map a
 * window's object name to its widget and its table definition. `sampleTexts` produces a valid row
 * of box texts for a given key. `RecordDesk` bundles a temporary shop database, strict scripted
 * dialogs and a fixed clock, which it installs as the current clock on construction. A test seeds
 * rows through `store()` or `addRows()` and then calls `open()` before any box or button accessor,
 * because those accessors dereference `window`.
 */
#pragma once

// A record window on a fresh shop, with scripted dialogs and a fixed clock.

#include "StrictDialogs.h"
#include "TestSupport.h"
#include "core/Clock.h"
#include "data/RecordStore.h"
#include "records/CustomerWindow.h"
#include "records/EmployeeWindow.h"
#include "records/PlantWindow.h"
#include "records/StockWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// Any other name gives nullptr, and `RecordDesk::open()` dereferences the result at once, so only
// these four names may be passed there.
inline std::unique_ptr<RecordForm> makeRecordWindow(const QString& name, Dialogs& dialogs,
                                                    const ConnectionFactory& connections) {
    if (name == QLatin1String("custfrm"))
        return std::make_unique<CustomerWindow>(dialogs, connections);
    if (name == QLatin1String("plantfrm"))
        return std::make_unique<PlantWindow>(dialogs, connections);
    if (name == QLatin1String("stockfrm"))
        return std::make_unique<StockWindow>(dialogs, connections);
    if (name == QLatin1String("empfrm"))
        return std::make_unique<EmployeeWindow>(dialogs, connections);
    return nullptr;
}

inline const TableDef& tableOfWindow(const QString& name) {
    // Every name other than the first three falls through to the employee table, so an unknown
    // name maps to emp rather than failing.
    if (name == QLatin1String("custfrm"))
        return TableDef::cust();
    if (name == QLatin1String("plantfrm"))
        return TableDef::plant();
    if (name == QLatin1String("stockfrm"))
        return TableDef::stock();
    return TableDef::emp();
}

// Valid box texts for a row with key `id`; text columns carry the id so rows differ.
inline QStringList sampleTexts(const TableDef& def, int id) {
    // Fills only the first `boxCount` columns, the ones shown in boxes. For id 7: box 0 is "7", an
    // Int16 column "47", a Money column "12.5", and a text column "<label> 7".
    QStringList texts;
    for (int i = 0; i < def.boxCount; ++i) {
        const ColumnDef& c = def.columns[i];
        if (i == 0)
            texts << QString::number(id);
        else if (c.kind == ColumnDef::Kind::Int16)
            texts << QString::number(40 + id);
        else if (c.kind == ColumnDef::Kind::Money)
            texts << QStringLiteral("12.5");
        else
            texts << QStringLiteral("%1 %2").arg(c.label).arg(id);
    }
    return texts;
}

// The first box after the id that holds free text.
inline int firstTextBox(const TableDef& def) {
    // Starts at 1 to skip the id box. The loop has no upper bound, so the definition must hold a
    // Text column after index 0.
    int i = 1;
    while (def.columns[i].kind != ColumnDef::Kind::Text)
        ++i;
    return i;
}

struct RecordDesk {
    TempShop shop;
    StrictDialogs dialogs;
    // Add in the form tests fills the date box from this clock, giving "05-07-2025".
    FixedClock clock{QDateTime(QDate(2025, 7, 5), QTime(10, 30))};
    QString name;
    std::unique_ptr<RecordForm> window;

    // The clock is made current before any window exists, so the first load already sees it.
    explicit RecordDesk(const QString& windowName) : name(windowName) { Clock::setCurrent(&clock); }
    ~RecordDesk() {
        // The window is destroyed before the current clock is cleared, so it is gone while the
        // clock is still installed.
        window.reset();
        Clock::setCurrent(nullptr);
    }

    const TableDef& def() const { return tableOfWindow(name); }
    // Builds a new store over the shop's connection on each call; nothing is cached between calls.
    RecordStore store() { return RecordStore(*shop.db, def()); }
    int rows() { return shop.count(def().table); }

    void addRows(std::initializer_list<int> ids) {
        RecordStore s = store();
        for (int id : ids)
            s.insert(sampleTexts(def(), id));
    }

    RecordForm& open() {
        // Replaces any earlier window. `ensureLoaded` does the first load, which the form tests
        // show leaves the lowest id in the boxes.
        window = makeRecordWindow(name, dialogs, Database::connector(shop.path));
        window->resize(1100, 720);
        window->ensureLoaded();
        return *window;
    }

    QLineEdit* box(int i) const { return window->box(i); }
    QPushButton* button(const QString& objectName) const {
        return window->findChild<QPushButton*>(objectName);
    }
    void click(const QString& objectName) {
        QPushButton* b = button(objectName);
        // On a missing button QVERIFY2 records the failure and returns from `click` only; the
        // calling test goes on.
        QVERIFY2(b, qPrintable(objectName));
        b->click();
    }

    QStringList boxTexts() const {
        QStringList out;
        for (int i = 0; i < window->boxCount(); ++i)
            out << box(i)->text();
        return out;
    }
    QString shownId() const { return box(0)->text(); }
    QList<bool> enabledFlags() const {
        QList<bool> out;
        for (int i = 0; i < window->boxCount(); ++i)
            out << box(i)->isEnabled();
        return out;
    }
    void typeIntoBoxes(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            box(i)->setText(texts[i]);
    }
    // The stored row's box columns, or empty when there is none.
    QStringList storedBoxes(int id) {
        const auto row = store().find(id);
        // The stored row can have more columns than boxes; `mid` keeps only the boxed ones, so the
        // result compares directly with `boxTexts()`.
        return row ? row->mid(0, def().boxCount) : QStringList();
    }
};

inline QList<bool> allFlags(int count, bool value) {
    // Builds the expected `enabledFlags()` for windows whose boxes are all enabled or all
    // disabled.
    return QList<bool>(count, value);
}
