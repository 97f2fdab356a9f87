// The stock window's Receive, Write Off and Journal, as the clerk uses them.

#include "RecordTestKit.h"
#include "core/NumberRules.h"
#include "data/ShopCheck.h"
#include "data/StockStore.h"
#include "records/JournalWindow.h"

#include <QRadioButton>
#include <QTableWidget>

namespace {

// Lot 5 of plant 45 holding 45 (sampleTexts), shown in the stock window.
struct LotDesk : RecordDesk {
    // Moving to the first lot puts lot 5 in the boxes, so the buttons act on it.
    LotDesk() : RecordDesk(QStringLiteral("stockfrm")) {
        addRows({5});
        open();
        click(QStringLiteral("cmdfirst"));
    }
    // value() gives an empty string if lot 5 is no longer stored.
    QString held() { return storedBoxes(5).value(3); }
    // A lot just added already has one journal row, so each accepted movement makes two.
    int journalRows() { return shop.count(QStringLiteral("stockjournal")); }
};

} // namespace

class TestStockMoves : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once for each row TestEngine::addRows adds, and init runs GB_SELECT_ENGINE
    // before each one.
    void initTestCase_data() { TestEngine::addRows(); }
    void init() { GB_SELECT_ENGINE(); }

    void receiveAddsTheDeliveryToTheLotShown() {
        LotDesk d;
        // 45 held plus 10 received gives 55, both stored and in box 3.
        d.dialogs.type(QStringLiteral("10"));
        d.click(QStringLiteral("cmdreceive"));
        QCOMPARE(d.held(), QStringLiteral("55"));
        QCOMPARE(d.box(3)->text(), QStringLiteral("55"));
        QCOMPARE(d.dialogs.last().kind, ScriptedDialogs::Kind::Information);
        QVERIFY(d.dialogs.last().text.contains(QStringLiteral("55")));
        QCOMPARE(d.journalRows(), 2);
    }

    void writeOffLowersTheLotForAReason() {
        LotDesk d;
        // The first answer is the quantity, the second the reason: 45 - 5 leaves 40.
        d.dialogs.type(QStringLiteral("5")).type(QStringLiteral("died"));
        d.click(QStringLiteral("cmdwriteoff"));
        QCOMPARE(d.held(), QStringLiteral("40"));
        QCOMPARE(d.box(3)->text(), QStringLiteral("40"));
        QCOMPARE(d.shop.db
                     ->scalar(QStringLiteral("SELECT reason FROM stockjournal WHERE kind = "
                                             "'writeoff'"))
                     .toString(),
                 QStringLiteral("died"));
        // The reason is picked from a list, not typed freely.
        QCOMPARE(d.dialogs.shown[1].kind, ScriptedDialogs::Kind::ItemChoice);
    }

    // Whatever is typed, the lot changes by a whole quantity within its range or not at all.
    void typedQuantitiesAreRefusedClearly_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held"); // the lot afterwards
        QTest::newRow("receive letters") << "cmdreceive"
                                         << "ten"
                                         << "45";
        QTest::newRow("receive a fraction") << "cmdreceive"
                                            << "2.5"
                                            << "45";
        QTest::newRow("receive nothing") << "cmdreceive"
                                         << "0"
                                         << "45";
        QTest::newRow("receive a negative") << "cmdreceive"
                                            << "-4"
                                            << "45";
        // 45 + 32723 is 32768, one past 32767, so it is refused.
        QTest::newRow("receive past the column") << "cmdreceive"
                                                 << "32723"
                                                 << "45";
        // 45 + 32722 is exactly 32767, so it is accepted.
        QTest::newRow("receive to the column's end") << "cmdreceive"
                                                     << "32722"
                                                     << "32767";
        // The blanks are dropped: 45 + 3 = 48.
        QTest::newRow("receive blanks around") << "cmdreceive"
                                               << " 3 "
                                               << "48";
        // 46 is more than the 45 held, so it is refused.
        QTest::newRow("write off past zero") << "cmdwriteoff"
                                             << "46"
                                             << "45";
        QTest::newRow("write off everything") << "cmdwriteoff"
                                              << "45"
                                              << "0";
        QTest::newRow("write off a huge number") << "cmdwriteoff"
                                                 << "99999999999999999999"
                                                 << "45";
    }
    void typedQuantitiesAreRefusedClearly() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        LotDesk d;
        d.dialogs.type(typed);
        const bool whole = NumberRules::parseWhole(typed, 1, StockStore::MostInLot).ok();
        // A reason is asked only once the quantity parses as whole, from 1 to
        // StockStore::MostInLot, so only then is one lined up.
        if (button == QLatin1String("cmdwriteoff") && whole)
            d.dialogs.type(QStringLiteral("damaged"));
        d.click(button);
        QCOMPARE(d.held(), held);
        QCOMPARE(d.box(3)->text(), held);
        const bool changed = held != QLatin1String("45");
        // A refused movement leaves only the opening journal row and ends on a warning.
        QCOMPARE(d.journalRows(), changed ? 2 : 1);
        QCOMPARE(d.dialogs.last().kind,
                 changed ? ScriptedDialogs::Kind::Information : ScriptedDialogs::Kind::Warning);
        // Whatever happened, ShopCheck finds no differences in the database.
        QVERIFY(ShopCheck::differences(*d.shop.db).isEmpty());
    }

    void cancelledOrWithoutALotNothingChanges() {
        LotDesk d;
        d.dialogs.cancel();
        d.click(QStringLiteral("cmdreceive"));
        // The quantity is given, but cancelling the reason still changes nothing.
        d.dialogs.type(QStringLiteral("3")).cancel();
        d.click(QStringLiteral("cmdwriteoff"));
        QCOMPARE(d.held(), QStringLiteral("45"));
        d.click(QStringLiteral("cmdadd")); // the boxes now show no stored lot
        d.click(QStringLiteral("cmdreceive"));
        // With no lot shown, Receive only explains itself, and nothing is journalled.
        QCOMPARE(d.dialogs.last().kind, ScriptedDialogs::Kind::Information);
        QVERIFY(d.dialogs.last().text.contains(QStringLiteral("Receive")));
        QCOMPARE(d.journalRows(), 1);
    }

    // The buttons come after the window's own.
    void theNewButtonsFollowTheWindowsOwn() {
        LotDesk d;
        QStringList names;
        // findChildren lists the buttons in the order they were made.
        for (QPushButton* b : d.window->findChildren<QPushButton*>())
            names << b->objectName();
        const qsizetype del = names.indexOf(QStringLiteral("cmddelete"));
        QCOMPARE(names.mid(del),
                 QStringList({"cmddelete", "cmdreceive", "cmdwriteoff", "cmdjournal", "cmdlist"}));
    }

    void theJournalListsMovementsNewestFirstAPageAtATime() {
        LotDesk d;
        d.addRows({6}); // plant 46
        StockStore store(*d.shop.db);
        // Sixty receipts of 1, 2 ... 60 to lot 5, then a write off of 3.
        for (int i = 1; i <= 60; ++i)
            store.receive(5, i);
        store.writeOff(5, 3, QStringLiteral("damaged"));
        // The journal window is returned so that it can be inspected directly.
        JournalWindow* journal = static_cast<StockWindow*>(d.window.get())->cmdjournal_Click();
        QVERIFY(journal);
        QCOMPARE(journal->rows().size(), JournalWindow::PageRows);
        // Newest first: the write off of 3 heads the page.
        QCOMPARE(journal->rows().front().change, -3);
        QCOMPARE(journal->table()->item(0, 6)->text(), QStringLiteral("damaged"));
        auto* older = journal->findChild<QPushButton*>(QStringLiteral("cmdolder"));
        auto* newer = journal->findChild<QPushButton*>(QStringLiteral("cmdnewer"));
        QVERIFY(older->isEnabled());
        QVERIFY(!newer->isEnabled());
        older->click();
        // 62 rows: the opening, 60 receipts, the write off.
        QCOMPARE(journal->rows().size(), 12);
        QCOMPARE(journal->rows().back().kind, StockJournal::Kind::Added);
        QVERIFY(!older->isEnabled());
        // Clicking a disabled button does nothing.
        older->click(); // nothing older: the page stays
        QCOMPARE(journal->rows().size(), 12);
        newer->click();
        QCOMPARE(journal->rows().front().change, -3);
        // The first page holds the write off and the receipts from 60 down to 12: 1 + 49 = 50
        // rows.
        QCOMPARE(journal->rows().back().change, 12);
        // Lot 6 is another plant's: not among lot 5's plant's movements.
        journal->findChild<QRadioButton*>(QStringLiteral("optplant"))->setChecked(true);
        QCOMPARE(journal->rows().size(), JournalWindow::PageRows);
        for (const auto& m : journal->rows())
            QCOMPARE(m.plant, 45);
        journal->close();
    }
};

QTEST_MAIN(TestStockMoves)
#include "tst_stockmoves.moc"
