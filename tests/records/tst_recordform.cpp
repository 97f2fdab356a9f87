// The behaviour the four record windows share, run once over each window's
// parameters.

#include "RecordTestKit.h"
#include "StrictDialogs.h"

#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <functional>
#include <utility>

namespace {

// Expectations that differ between the four windows. Each test reads one of these per data row.
struct Params {
    QString window;
    QString deleteButton;
    // Indexes of the boxes Edit enables; only those columns are stored by Edit.
    QList<int> editable; // empty: no Edit button
    // Index of the box Add prefills with today's date, or -1 when there is none.
    int dateBox = -1;
    // Whether the boxes end disabled after an Add whose checks all passed, whether it was stored
    // or refused later.
    bool locksOnAdd = true;
    // Whether a Delete leaves the first remaining row shown rather than empty boxes.
    bool firstAfterDelete = false;
    // Text of the Search input dialog.
    QString searchPrompt;
    QString addPrompt; // asked after the Add question, before storing
    QString title;
    QString heading;
};

const QList<Params>& windows() {
    // Fields follow the order of Params: window, delete button, editable boxes, date box,
    // locksOnAdd, firstAfterDelete, search prompt, add prompt, title, heading. Only the plant
    // window has an add prompt and an empty title, and only the stock window has no Edit.
    static const QList<Params> all = {
        {"custfrm",
         "cmddel",
         {2, 3, 4},
         5,
         true,
         false,
         "Enter Customer ID",
         "",
         "Customer",
         "CUSTOMER DETAILS"},
        {"plantfrm",
         "cmddel",
         {4, 5},
         -1,
         true,
         false,
         "Enter Plant ID",
         "Enter Plant Picture Absolute Address",
         "",
         "PLANT DETAILS"},
        {"stockfrm",
         "cmddelete",
         {},
         5,
         false,
         true,
         "Enter Stock ID",
         "",
         "Stock",
         "STOCK DETAILS"},
        {"empfrm",
         "cmddelete",
         {3, 5},
         8,
         true,
         false,
         "Enter Employee ID",
         "",
         "Employee",
         "EMPLOYEE DETAILS"},
    };
    return all;
}

using Kind = ScriptedDialogs::Kind;

// Passes every box on to `inner`; the first question runs `race` before it
// is answered, as another till acting while the clerk reads it.
class RaceAtQuestion final : public Dialogs {
public:
    RaceAtQuestion(Dialogs& inner, std::function<void()> race)
        : m_inner(inner), m_race(std::move(race)) {}
    void information(QWidget* w, const QString& text, const QString& title) override {
        m_inner.information(w, text, title);
    }
    void warning(QWidget* w, const QString& text, const QString& title) override {
        m_inner.warning(w, text, title);
    }
    void error(QWidget* w, const QString& text, const QString& title) override {
        m_inner.error(w, text, title);
    }
    bool question(QWidget* w, const QString& text, const QString& title) override {
        // `std::exchange` empties `m_race` before running it, so the race runs at the first
        // question only, even if it asks one itself.
        if (auto race = std::exchange(m_race, {}))
            race();
        return m_inner.question(w, text, title);
    }
    std::optional<QString> input(QWidget* w, const QString& prompt, const QString& title) override {
        return m_inner.input(w, prompt, title);
    }
    QString saveFileName(QWidget* w, const QString& caption, const QString& suggested,
                         const QString& filter) override {
        return m_inner.saveFileName(w, caption, suggested, filter);
    }

private:
    Dialogs& m_inner;
    std::function<void()> m_race;
};

} // namespace

// Lets Params travel as a QTest data column.
Q_DECLARE_METATYPE(Params)

class TestRecordForm : public QObject {
    Q_OBJECT

    static void windowRows(const QStringList& cases = {QString()}) {
        // One data row per window and case. Row names are the bare window name when the case is
        // empty, as in "custfrm", and otherwise "custfrm/duplicate id".
        QTest::addColumn<Params>("p");
        QTest::addColumn<QString>("kase");
        for (const Params& p : windows())
            for (const QString& c : cases)
                QTest::addRow("%s%s%s", qPrintable(p.window), c.isEmpty() ? "" : "/", qPrintable(c))
                    << p << c;
    }

    // Answers the Add question; the plant window then asks for the picture.
    static void answerAdd(RecordDesk& d, const Params& p, bool yes) {
        // Answers are scripted in the order the window asks them: the question, then the plant
        // window's picture prompt.
        if (yes)
            d.dialogs.yes();
        else
            d.dialogs.no();
        // The picture path is scripted only on Yes, since a No ends the Add before the prompt.
        if (yes && !p.addPrompt.isEmpty())
            d.dialogs.type(QStringLiteral("/pictures/new.png"));
    }

private slots:
    void namesCaptionsAndTitles_data() { windowRows(); }
    void namesCaptionsAndTitles() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        RecordForm& w = d.open();
        QCOMPARE(w.objectName(), p.window);
        QCOMPARE(w.windowTitle(), p.title);
        QCOMPARE(w.findChild<QLabel*>("lblheading")->text(), p.heading);
        // Expected names and captions in the order `findChildren` returns the buttons.
        QStringList expected = {"cmdfirst", "cmdlast",   "cmdprev", "cmdnext",
                                "cmdedit",  "cmdSearch", "cmdadd",  p.deleteButton};
        QStringList captions = {"First", "Last",   "<- Prev", "Next ->",
                                "Edit",  "Search", "Add",     "Delete"};
        if (p.editable.isEmpty()) {
            // Index 4 is Edit in both lists.
            expected.removeAt(4);
            captions.removeAt(4);
            QVERIFY(!d.button("cmdedit"));
        }
        if (p.window == "stockfrm") { // the stock window's own come after them
            expected << QStringList{"cmdreceive", "cmdwriteoff", "cmdjournal"};
            captions << QStringList{"Receive", "Write Off", "Journal"};
        }
        expected << "cmdlist"; // every window's list comes last
        captions << "List";
        QStringList names, texts;
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            names << b->objectName();
            texts << b->text();
        }
        QCOMPARE(names, expected);
        QCOMPARE(texts, captions);
        for (int i = 0; i < w.boxCount(); ++i) {
            // Boxes are named Text1..TextN and labels Label1..LabelN. Each label reads the column
            // label plus " :" and has its box as buddy.
            QCOMPARE(d.box(i)->objectName(), QStringLiteral("Text%1").arg(i + 1));
            const auto* label = w.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
            QVERIFY(label);
            QCOMPARE(label->text(), d.def().columns[i].label + " :");
            QCOMPARE(label->buddy(), d.box(i));
        }
        // The employee window has 9 boxes; the others have 6.
        QCOMPARE(w.boxCount(), p.window == "empfrm" ? 9 : 6);
        QCOMPARE(d.enabledFlags(), allFlags(w.boxCount(), true));
    }

    void navigationStopsAtBothEnds_data() { windowRows(); }
    void navigationStopsAtBothEnds() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        // Rows are inserted as 30, -4, 7, yet the window opens on -4, so moves follow id order
        // rather than insertion order. Next and Prev at an end repeat the end row silently.
        d.addRows({30, -4, 7});
        d.open();
        QCOMPARE(d.boxTexts(), sampleTexts(d.def(), -4));
        const QList<QPair<const char*, const char*>> steps = {
            {"cmdnext", "7"},  {"cmdnext", "30"}, {"cmdnext", "30"}, {"cmdprev", "7"},
            {"cmdprev", "-4"}, {"cmdprev", "-4"}, {"cmdlast", "30"}, {"cmdfirst", "-4"},
        };
        for (const auto& [button, id] : steps) {
            d.click(button);
            QCOMPARE(d.shownId(), QString(id));
        }
        QCOMPARE(d.boxTexts(), sampleTexts(d.def(), -4));
        QVERIFY(d.dialogs.shown.isEmpty());
        QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Add"));
        QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), true));
    }

    void eachShowReadsTheRowAsItIsNow_data() { windowRows(); }
    void eachShowReadsTheRowAsItIsNow() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.addRows({1, 2});
        d.open();
        // Another till changes and adds rows while the window is open.
        QStringList changed = sampleTexts(d.def(), 2);
        const int textBox = firstTextBox(d.def());
        changed[textBox] = "changed elsewhere";
        d.store().remove(2);
        d.store().insert(changed);
        d.addRows({3});
        d.click("cmdnext");
        QCOMPARE(d.box(textBox)->text(), QStringLiteral("changed elsewhere"));
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("3"));
        // The current row vanishes: Next still finds its neighbours.
        d.store().remove(3);
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("2"));
    }

    void emptyTableShowsEmptyBoxes_data() { windowRows(); }
    void emptyTableShowsEmptyBoxes() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.open();
        for (const char* b : {"cmdfirst", "cmdlast", "cmdnext", "cmdprev"}) {
            d.click(b);
            // Every move on an empty table leaves all boxes empty, with no dialog.
            QCOMPARE(d.boxTexts(), QStringList(d.window->boxCount(), QString()));
        }
        QVERIFY(d.dialogs.shown.isEmpty());
        // A row added elsewhere is found by the next move.
        d.addRows({5});
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("5"));
    }

    void nullColumnsShowAsEmptyText_data() { windowRows(); }
    void nullColumnsShowAsEmptyText() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        // Only the columns the schema insists on get a value.
        QStringList names, marks;
        QVariantList values;
        for (const ColumnDef& c : d.def().columns) {
            if (c.kind == ColumnDef::Kind::Text)
                continue;
            names << c.name;
            marks << "?";
            values << (c.kind == ColumnDef::Kind::Money ? QVariant(250) : QVariant(9));
        }
        d.shop.db->run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(d.def().table, names.join(','), marks.join(',')),
                       values);
        d.open();
        for (int i = 0; i < d.window->boxCount(); ++i) {
            const auto kind = d.def().columns[i].kind;
            QCOMPARE(d.box(i)->text(), kind == ColumnDef::Kind::Text    ? QString()
                                       : kind == ColumnDef::Kind::Money ? QStringLiteral("2.5")
                                                                        : QStringLiteral("9"));
        }
        QVERIFY(d.dialogs.shown.isEmpty());
    }

    void addFirstPressFillsSpacesAndTodaysDate_data() { windowRows(); }
    void addFirstPressFillsSpacesAndTodaysDate() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.addRows({1});
        d.open();
        // The boxes are disabled first, so the check below proves the Add press enables them
        // again.
        for (int i = 0; i < d.window->boxCount(); ++i)
            d.box(i)->setEnabled(false);
        d.click("cmdadd");
        for (int i = 0; i < d.window->boxCount(); ++i)
            QCOMPARE(d.box(i)->text(), i == p.dateBox ? QStringLiteral("05-07-2025") : " ");
        QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), true));
        QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Save"));
        QVERIFY(d.dialogs.shown.isEmpty());
        // The first press stores nothing.
        QCOMPARE(d.rows(), 1);
    }

    void addStoresTheRowExactlyAsTyped_data() { windowRows(); }
    void addStoresTheRowExactlyAsTyped() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.addRows({10, 20});
        d.open();
        d.click("cmdadd");
        QStringList texts = sampleTexts(d.def(), 15);
        // The id " 15 " is stored as "15", while the spaces inside and around a text box are kept
        // exactly.
        texts[0] = " 15 "; // blanks around an id are allowed
        texts[firstTextBox(d.def())] = "  two  spaces ";
        d.typeIntoBoxes(texts);
        answerAdd(d, p, true);
        d.click("cmdadd");

        // Dialogs in order: the Add question, the picture prompt for the plant window only, then
        // the confirmation.
        QStringList expectedBoxes = {"Are you sure to Add this record?"};
        if (!p.addPrompt.isEmpty())
            expectedBoxes << p.addPrompt;
        expectedBoxes << "New Record Added!";
        QCOMPARE(d.dialogs.texts(), expectedBoxes);
        QCOMPARE(d.dialogs.shown.first().title, QStringLiteral("ADD"));
        QCOMPARE(d.dialogs.shown.first().kind, Kind::Question);
        QCOMPARE(d.dialogs.unanswered, 0);

        QStringList stored = texts;
        stored[0] = "15";
        QCOMPARE(d.storedBoxes(15), stored);
        // After storing, the boxes are empty, the button reads Add again, and the boxes are
        // disabled in windows that lock on Add.
        QCOMPARE(d.boxTexts(), QStringList(d.window->boxCount(), QString()));
        QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Add"));
        QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), !p.locksOnAdd));
        // The position is the first row, not shown: Next shows the second.
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("15"));
        d.click("cmdprev");
        QCOMPARE(d.shownId(), QStringLiteral("10"));
    }

    void addSecondPressRefusals_data() {
        windowRows({"box emptied", "duplicate id", "duplicate id with blanks", "answer No",
                    "next while pending", "untouched id", "letters in a number box",
                    "id out of range"});
    }
    void addSecondPressRefusals() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        d.addRows({1, 2});
        d.open();
        d.click("cmdadd");
        QStringList texts = sampleTexts(d.def(), 8);
        QString message;
        bool checksPassed = true; // the boxes are locked once every check passed
        int numberBox = -1;
        // An empty last box fails the fill check, so the boxes stay enabled and no question is
        // asked.
        if (kase == "box emptied") {
            texts.last() = "";
            message = "Fill all Fields";
            checksPassed = false;
        } else if (kase == "duplicate id") {
            texts[0] = "2";
            message = "Record Already Exits!";
        } else if (kase == "duplicate id with blanks") {
            // " 2" still matches the stored id 2, so blanks around the id do not avoid the
            // duplicate check.
            texts[0] = " 2";
            message = "Record Already Exits!";
        } else if (kase == "answer No") {
            // The only dialog is the question itself; nothing is stored.
            d.dialogs.no();
            message = "Are you sure to Add this record?";
        } else if (kase == "next while pending") {
            // Nothing is typed. Next during a pending Add shows row 2 while the button still reads
            // Save, so the save meets the shown id 2 as a duplicate.
            texts.clear();
            message = "Record Already Exits!";
        } else if (kase == "untouched id") {
            // The single space that Add put in the id box is refused by the number check.
            texts[0] = " ";
            numberBox = 0;
        } else if (kase == "id out of range") {
            // 32768 is one above the largest 16-bit id, 32767.
            texts[0] = "32768";
            numberBox = 0;
        }
        if (!texts.isEmpty())
            d.typeIntoBoxes(texts);
        if (kase == "next while pending") {
            d.click("cmdnext");
            QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Save"));
            QCOMPARE(d.shownId(), QStringLiteral("2"));
            texts = d.boxTexts();
        }

        if (kase == "letters in a number box") {
            // Every box that holds a number refuses letters, naming its field.
            for (int i = 0; i < d.window->boxCount(); ++i) {
                if (d.def().columns[i].kind == ColumnDef::Kind::Text)
                    continue;
                if (d.button("cmdadd")->text() == "Add")
                    d.click("cmdadd");
                d.dialogs.clear();
                d.typeIntoBoxes(texts);
                d.box(i)->setText("7abc");
                d.click("cmdadd");
                QCOMPARE(d.dialogs.shown.size(), 1);
                QCOMPARE(d.dialogs.last().kind, Kind::Information);
                QVERIFY2(d.dialogs.last().text.contains(d.def().columns[i].label),
                         qPrintable(d.dialogs.last().text));
                QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Add"));
                QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), true));
            }
            QCOMPARE(d.rows(), 2);
            return;
        }

        d.click("cmdadd");
        // Number refusals read "<label> must be...". They count as failed checks, so the boxes
        // stay enabled.
        if (numberBox >= 0) {
            QCOMPARE(d.dialogs.shown.size(), 1);
            QVERIFY2(d.dialogs.last().text.contains(d.def().columns[numberBox].label + " must be"),
                     qPrintable(d.dialogs.last().text));
            checksPassed = false;
        } else {
            QCOMPARE(d.dialogs.texts(), QStringList{message});
        }
        QCOMPARE(d.rows(), 2);
        QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Add"));
        QCOMPARE(d.boxTexts(), texts);
        // Boxes end locked only when every check passed and the window locks on Add.
        const bool locked = checksPassed && p.locksOnAdd;
        QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), !locked));
        QCOMPARE(d.storedBoxes(1), sampleTexts(d.def(), 1));
        QCOMPARE(d.storedBoxes(2), sampleTexts(d.def(), 2));
    }

    void editOpensOnlyItsBoxesAndStoresThem_data() {
        windowRows({"after navigation", "after Search"});
    }
    void editOpensOnlyItsBoxesAndStoresThem() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        // The stock window has no Edit button, so its row ends here.
        if (p.editable.isEmpty()) {
            QVERIFY(!d.open().findChild<QPushButton*>("cmdedit"));
            return;
        }
        d.addRows({1, 2, 3});
        d.open();
        // Both routes reach row 2: Search for "2", or Next from row 1.
        if (kase == "after Search") {
            d.dialogs.type("2");
            d.click("cmdSearch");
            d.dialogs.clear();
        } else {
            d.click("cmdnext");
        }
        QCOMPARE(d.shownId(), QStringLiteral("2"));
        d.click("cmdedit");
        QCOMPARE(d.button("cmdedit")->text(), QStringLiteral("Save"));
        // Only the editable boxes are enabled during Edit.
        QList<bool> open(d.window->boxCount(), false);
        for (int i : p.editable)
            open[i] = true;
        QCOMPARE(d.enabledFlags(), open);

        // Every box gets new text, open or not; only the open ones are stored.
        QStringList typed = sampleTexts(d.def(), 3);
        // The loop changes every box except the id. Int16 boxes keep row 3's sample 43, which
        // differs from row 2's 42, so they change too.
        for (int i = 1; i < typed.size(); ++i)
            if (d.def().columns[i].kind == ColumnDef::Kind::Text)
                typed[i] = QStringLiteral("new %1 ").arg(i);
            else if (d.def().columns[i].kind == ColumnDef::Kind::Money)
                typed[i] = "99.95";
        d.typeIntoBoxes(typed);
        d.click("cmdedit");
        QCOMPARE(d.dialogs.texts(), QStringList{"Changes Saved!"});
        QCOMPARE(d.button("cmdedit")->text(), QStringLiteral("Edit"));
        QCOMPARE(d.enabledFlags(), allFlags(d.window->boxCount(), true));
        // Row 2 keeps its old values except in the editable columns. Row 3 is untouched although
        // the typed texts came from its sample.
        QStringList expected = sampleTexts(d.def(), 2);
        for (int i : p.editable)
            expected[i] = typed[i];
        QCOMPARE(d.storedBoxes(2), expected);
        QCOMPARE(d.storedBoxes(3), sampleTexts(d.def(), 3));
        QCOMPARE(d.rows(), 3);
    }

    void editStoresNothingWhenNoRowIsShown_data() {
        windowRows({"after Add", "after Delete", "while Add pending", "row deleted meanwhile"});
    }
    void editStoresNothingWhenNoRowIsShown() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        if (p.editable.isEmpty()) {
            QVERIFY(!d.open().findChild<QPushButton*>("cmdedit"));
            return;
        }
        d.addRows({1, 2});
        d.open();
        // Each case leaves no stored row behind the boxes. After Add or Delete nothing is shown, a
        // pending Add shows a row that only Add owns, and row 1 is deleted while shown.
        if (kase == "after Add") {
            d.click("cmdadd");
            d.typeIntoBoxes(sampleTexts(d.def(), 5));
            answerAdd(d, p, true);
            d.click("cmdadd");
        } else if (kase == "after Delete") {
            d.dialogs.yes();
            d.click(p.deleteButton);
        } else if (kase == "while Add pending") {
            d.click("cmdadd");
            d.click("cmdnext"); // the boxes show a row, but the Add is still pending
        } else if (kase == "row deleted meanwhile") {
            d.store().remove(1);
        }
        d.dialogs.clear();
        const int rows = d.rows();
        QList<QStringList> before;
        for (int id : {1, 2, 5})
            before << d.storedBoxes(id);

        d.click("cmdedit");
        if (kase == "while Add pending") // both changes are open, each for its own button
            QCOMPARE(d.window->mode(), RecordForm::Mode::Adding | RecordForm::Mode::Editing);
        for (int i : p.editable)
            d.box(i)->setText(d.def().columns[i].kind == ColumnDef::Kind::Money ? "3.5"
                                                                                : "changed");
        d.click("cmdedit");
        QCOMPARE(d.dialogs.shown.size(), 1);
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        // The refusal starts with "Changes not saved"; the deleted case also says the record no
        // longer exists.
        QVERIFY2(d.dialogs.last().text.startsWith("Changes not saved"),
                 qPrintable(d.dialogs.last().text));
        if (kase == "row deleted meanwhile")
            QVERIFY(d.dialogs.last().text.contains("no longer exists"));
        QCOMPARE(d.button("cmdedit")->text(), QStringLiteral("Edit"));
        QCOMPARE(d.rows(), rows);
        int k = 0;
        // Rows 1, 2 and 5 must be exactly as before; 5 exists only in the "after Add" case.
        for (int id : {1, 2, 5})
            QCOMPARE(d.storedBoxes(id), before[k++]);
    }

    // The typed id is read by the leading-number rule and rounded half to
    // even; the question always comes first.
    void deleteByTheIdInTheFirstBox_data() {
        windowRows({"shown row", "typed id", "id not found", "answer No", "empty", "letters",
                    "leading number", "half down to even", "half up to even",
                    "rounds to a missing id", "out of range", "rounds out of range"});
    }
    void deleteByTheIdInTheFirstBox() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        d.addRows({1, 2, 3});
        d.open();
        d.click("cmdnext");
        const QStringList shown = d.boxTexts();
        // What box 1 holds at the press, and the id that goes.
        const QMap<QString, std::pair<QString, int>> typed = {
            {"typed id", {" 3 ", 3}},
            {"id not found", {"77", 0}},
            {"empty", {"", 0}},
            {"letters", {"abc", 0}},
            {"leading number", {"3abc", 3}},
            {"half down to even", {"2.5", 2}},
            {"half up to even", {"1.5", 2}},
            {"rounds to a missing id", {"3.5", 0}},
            {"out of range", {"40000", -1}},
            {"rounds out of range", {"32767.5", -1}},
        };
        // `gone` is the id expected to be deleted, 0 for Record Not Found, or -1 for a refusal
        // before the question. "shown row" deletes row 2, shown after Next.
        int gone = kase == "shown row" ? 2 : 0;
        if (typed.contains(kase)) {
            d.box(0)->setText(typed[kase].first);
            gone = typed[kase].second;
        }
        if (gone < 0) {
            d.click(p.deleteButton);
            QCOMPARE(d.dialogs.shown.size(), 1); // no question
            QCOMPARE(d.dialogs.last().kind, Kind::Information);
            // An out-of-range refusal begins with the id column's label.
            QVERIFY2(d.dialogs.last().text.startsWith(d.def().columns[0].label),
                     qPrintable(d.dialogs.last().text));
            QCOMPARE(d.rows(), 3);
            return;
        }
        if (kase == "answer No")
            d.dialogs.no();
        else
            d.dialogs.yes();
        d.click(p.deleteButton);
        QCOMPARE(d.dialogs.shown.first().text,
                 QStringLiteral("Are you sure to Delete this record?"));
        QCOMPARE(d.dialogs.shown.first().title, QStringLiteral("DELETE"));
        if (kase == "answer No") {
            QCOMPARE(d.dialogs.shown.size(), 1);
            QCOMPARE(d.rows(), 3);
            QCOMPARE(d.boxTexts(), shown);
            return;
        }
        QCOMPARE(d.dialogs.shown.size(), 2);
        QCOMPARE(d.dialogs.last().text,
                 gone ? QStringLiteral("Record Deleted") : QStringLiteral("Record Not Found."));
        QCOMPARE(d.rows(), gone ? 2 : 3);
        if (gone)
            QVERIFY(d.storedBoxes(gone).isEmpty());
        // The stock window then shows the first remaining row: 2 if row 1 went, otherwise 1.
        if (p.firstAfterDelete)
            QCOMPARE(d.boxTexts(), sampleTexts(d.def(), gone == 1 ? 2 : 1));
        else
            QCOMPARE(d.boxTexts(), QStringList(d.window->boxCount(), QString()));
        // The position is the first row: Next shows the second one left.
        d.click("cmdnext");
        // After row 2 goes, 1 and 3 remain, so Next shows 3; otherwise it shows 2.
        QCOMPARE(d.shownId(), gone == 2 ? QStringLiteral("3") : QStringLiteral("2"));
    }

    // Two tills show the same record and the other one changes or deletes
    // it. This window's Edit or Delete then stores nothing, says so, and
    // shows the record as it is now.
    void anotherTillsChangeIsNotOverwritten_data() {
        windowRows({"Edit", "Edit, nothing meanwhile", "Edit, deleted meanwhile", "Delete",
                    "Delete, nothing meanwhile"});
    }
    void anotherTillsChangeIsNotOverwritten() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        const bool edit = kase.startsWith("Edit");
        if (edit && p.editable.isEmpty()) {
            QVERIFY(!d.open().findChild<QPushButton*>("cmdedit"));
            return;
        }
        d.addRows({1, 2, 3});
        d.open();
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("2"));

        // The other till (its own connection) changes a box Edit would store.
        const int column = p.editable.isEmpty() ? firstTextBox(d.def()) : p.editable.first();
        const auto kind = d.def().columns[column].kind;
        QStringList theirs = sampleTexts(d.def(), 2);
        theirs[column] = kind == ColumnDef::Kind::Money   ? QStringLiteral("77.5")
                         : kind == ColumnDef::Kind::Int16 ? QStringLiteral("99")
                                                          : QStringLiteral("changed elsewhere");
        // A second Database on the same file stands for the other till.
        Database otherTill(d.shop.path);
        RecordStore other(otherTill, d.def());
        // "Edit" and "Delete" change row 2 underneath the window. "deleted meanwhile" removes it.
        // The "nothing meanwhile" cases leave it alone.
        if (kase == "Edit" || kase == "Delete")
            QVERIFY(other.update(2, {column}, theirs));
        else if (kase == "Edit, deleted meanwhile")
            QVERIFY(other.remove(2));
        const QStringList before = d.storedBoxes(2);

        QStringList mine = d.boxTexts();
        if (edit) {
            d.click("cmdedit");
            for (int i : p.editable) {
                const auto k = d.def().columns[i].kind;
                mine[i] =
                    k == ColumnDef::Kind::Money ? QStringLiteral("3.5") : QStringLiteral("mine");
                d.box(i)->setText(mine[i]);
            }
            d.click("cmdedit");
        } else {
            d.dialogs.yes();
            d.click(p.deleteButton);
        }
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        const QString said = d.dialogs.last().text;
        if (kase == "Edit" || kase == "Delete") {
            QVERIFY2(said.startsWith("Another till changed this record"), qPrintable(said));
            QCOMPARE(d.storedBoxes(2), before);
            // After refusing, the window shows the row as the other till left it.
            QCOMPARE(d.boxTexts(), theirs);
            QCOMPARE(d.rows(), 3);
            // Shown as it is now, the record takes the clerk's change.
            if (edit) {
                d.dialogs.clear();
                d.click("cmdedit");
                d.box(p.editable.first())->setText(mine[p.editable.first()]);
                d.click("cmdedit");
                QCOMPARE(d.dialogs.texts(), QStringList{"Changes Saved!"});
                QCOMPARE(d.storedBoxes(2).at(p.editable.first()), mine[p.editable.first()]);
            }
        } else if (kase == "Edit, deleted meanwhile") {
            QVERIFY2(said.contains("no longer exists"), qPrintable(said));
            QCOMPARE(d.rows(), 2);
        } else if (edit) {
            QCOMPARE(said, QStringLiteral("Changes Saved!"));
            QStringList expected = sampleTexts(d.def(), 2);
            for (int i : p.editable)
                expected[i] = mine[i];
            QCOMPARE(d.storedBoxes(2), expected);
            // Saved once, the record takes a second change as well.
            d.dialogs.clear();
            d.click("cmdedit");
            // A second save on the same record must also succeed once the first has been stored.
            d.box(p.editable.first())->setText(QStringLiteral("44"));
            d.click("cmdedit");
            QCOMPARE(d.dialogs.texts(), QStringList{"Changes Saved!"});
        } else {
            QCOMPARE(said, QStringLiteral("Record Deleted"));
            QCOMPARE(d.rows(), 2);
        }
    }

    // Another till adds the same id while the Add question is open: the
    // clerk's Add is refused as for an id that was there before.
    void addLosingTheRaceForAnIdIsRefusedAsTaken_data() { windowRows(); }
    void addLosingTheRaceForAnIdIsRefusedAsTaken() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.addRows({1});
        Database otherTill(d.shop.path);
        // The race stores row 9 through the other connection while the Add question is open.
        RaceAtQuestion dialogs(d.dialogs, [&] {
            QVERIFY(RecordStore(otherTill, d.def()).insert(sampleTexts(d.def(), 9)));
        });
        // The window goes before the dialogs it was given.
        const auto closeWindow = qScopeGuard([&] { d.window.reset(); });
        // Replaces the desk's window with one using the racing dialogs; the scripted answers still
        // go to `d.dialogs` underneath.
        d.window = makeRecordWindow(p.window, dialogs, Database::connector(d.shop.path));
        d.window->ensureLoaded();
        d.click("cmdadd");
        QStringList typed = sampleTexts(d.def(), 9);
        typed[firstTextBox(d.def())] = QStringLiteral("typed here");
        d.typeIntoBoxes(typed);
        d.dialogs.clear();
        answerAdd(d, p, true);
        d.click("cmdadd");
        QCOMPARE(d.dialogs.last().text, QStringLiteral("Record Already Exits!"));
        QCOMPARE(d.dialogs.last().kind, Kind::Information);
        // Row 9 is the other till's, not the "typed here" text.
        QCOMPARE(d.storedBoxes(9), sampleTexts(d.def(), 9));
        QCOMPARE(d.rows(), 2);
    }

    // Shown again (another menu choice, another till meanwhile), the window
    // reads the row it shows afresh, but never over what the clerk is doing.
    void showingAgainReadsTheShownRowAfresh_data() {
        windowRows(
            {"changed", "deleted", "after search", "add pending", "edit pending", "typed into"});
    }
    void showingAgainReadsTheShownRowAfresh() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        if (kase == "edit pending" && p.editable.isEmpty())
            QSKIP("this window has no Edit button");
        RecordDesk d(p.window);
        d.addRows({1, 2, 3});
        // The window is shown so that hiding and showing it again below trigger the reread.
        d.open().show();
        d.click("cmdnext");
        const int text = firstTextBox(d.def());
        if (kase == "after search") {
            d.dialogs.type("3");
            d.click("cmdSearch");
        } else if (kase == "add pending") {
            d.click("cmdadd");
        } else if (kase == "edit pending") {
            d.click("cmdedit");
        } else if (kase == "typed into") {
            d.box(text)->setText("half typed");
        }
        const QStringList before = d.boxTexts();
        d.window->hide();

        // Meanwhile, elsewhere.
        for (int id : {2, 3}) {
            QStringList texts = sampleTexts(d.def(), id);
            texts[text] = QStringLiteral("changed %1").arg(id);
            // Rows 2 and 3 get new text in their first text box while the window is hidden.
            QVERIFY(d.store().update(id, {text}, texts));
        }
        if (kase == "deleted")
            QVERIFY(d.store().remove(2));
        d.window->show();

        // A browsed row is reread: row 2 when "changed", row 3 "after search", and empty boxes
        // when row 2 is deleted. A pending Add or Edit, or half-typed text, keeps the boxes as
        // they were.
        QStringList expected = before;
        if (kase == "changed" || kase == "after search")
            expected[text] = kase == "changed" ? "changed 2" : "changed 3";
        else if (kase == "deleted")
            expected = QStringList(d.window->boxCount(), QString());
        QCOMPARE(d.boxTexts(), expected);
        // After a search, the search's input dialog is the only box.
        QCOMPARE(d.dialogs.shown.size(), kase == "after search" ? 1 : 0);
        // Browsing goes on from where it was.
        if (kase == "changed" || kase == "deleted" || kase == "after search") {
            d.click("cmdnext");
            QCOMPARE(d.shownId(), QStringLiteral("3"));
        }
    }

    void searchShowsARowWithoutMoving_data() {
        windowRows({"7abc", "cancelled", "not found", "not whole"});
    }
    void searchShowsARowWithoutMoving() {
        QFETCH(Params, p);
        QFETCH(QString, kase);
        RecordDesk d(p.window);
        // Rows are 0, 1, 2 and 7. The window opens on 0, and Next shows 1.
        d.addRows({1, 2, 7, 0});
        d.open();
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("1"));
        const QStringList before = d.boxTexts();
        if (kase == "cancelled") {
            // With row 0 gone, a cancelled prompt must end in Record Not Found with row 1 still
            // shown.
            d.store().remove(0);
            d.dialogs.cancel();
        } else if (kase == "not found") {
            d.dialogs.type("99");
        } else if (kase == "not whole") {
            // Unlike Delete, Search does not round: "1.5" finds nothing.
            d.dialogs.type("1.5");
        } else {
            // "7abc" reads as 7 and shows row 7 with no further dialog.
            d.dialogs.type(kase);
        }
        d.click("cmdSearch");
        QCOMPARE(d.dialogs.shown.first().kind, Kind::Input);
        QCOMPARE(d.dialogs.shown.first().text, p.searchPrompt);
        QCOMPARE(d.dialogs.shown.first().title, Dialogs::titleOrDefault({}));
        if (kase == "7abc") {
            QCOMPARE(d.dialogs.shown.size(), 1);
            QCOMPARE(d.boxTexts(), sampleTexts(d.def(), 7));
        } else {
            QCOMPARE(d.dialogs.texts().last(), QStringLiteral("Record Not Found."));
            QCOMPARE(d.boxTexts(), before);
        }
        // Search did not move the position.
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("2"));
    }

    void databaseFailuresAreShownAndTheWindowGoesOn_data() { windowRows(); }
    void databaseFailuresAreShownAndTheWindowGoesOn() {
        QFETCH(Params, p);
        RecordDesk d(p.window);
        d.addRows({1, 2});
        d.open();
        const QString table = d.def().table;
        // With the table renamed, both Next and the saving Add press fail, giving one error each
        // that names the table. No answer is scripted, since the failure ends the Add before any
        // question.
        d.shop.db->run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        d.click("cmdnext");
        d.click("cmdadd");
        d.typeIntoBoxes(sampleTexts(d.def(), 5));
        d.click("cmdadd");
        QCOMPARE(d.dialogs.shown.size(), 2);
        for (const auto& box : d.dialogs.shown) {
            QCOMPARE(box.kind, Kind::Error);
            QVERIFY2(box.text.contains(table), qPrintable(box.text));
        }
        QCOMPARE(d.button("cmdadd")->text(), QStringLiteral("Add"));
        // Once the table is back, the same window moves and adds as normal.
        d.shop.db->run(QStringLiteral("ALTER TABLE %1_away RENAME TO %1").arg(table));
        d.dialogs.clear();
        d.click("cmdnext");
        QCOMPARE(d.shownId(), QStringLiteral("2"));
        d.click("cmdadd");
        d.typeIntoBoxes(sampleTexts(d.def(), 5));
        answerAdd(d, p, true);
        d.click("cmdadd");
        QCOMPARE(d.dialogs.texts().last(), QStringLiteral("New Record Added!"));
        QCOMPARE(d.rows(), 3);
    }

    void aMissingDatabaseIsReportedAtOpening_data() { windowRows(); }
    void aMissingDatabaseIsReportedAtOpening() {
        QFETCH(Params, p);
        StrictDialogs dialogs;
        QTemporaryDir dir;
        // The folder in the path does not exist. Loading reports one error saying so, and a later
        // Next reports again instead of stopping the window.
        auto w = makeRecordWindow(p.window, dialogs,
                                  Database::connector(dir.filePath("no/such/folder/shop.db")));
        w->ensureLoaded();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().kind, Kind::Error);
        QVERIFY(dialogs.last().text.contains("folder does not exist"));
        w->findChild<QPushButton*>("cmdnext")->click();
        QCOMPARE(dialogs.shown.size(), 2);
    }
};

QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
