/*
 * Checks the about window against its design and its loaded contents. Before anything is loaded,
 * each label has its design text, point size, weight and sans-serif hint, and sits in Frame1.
 * After ensureLoaded(), the three value labels show the Business texts as plain text, one line
 * under another. Those texts must also keep the line shapes the window is laid out for, and the
 * background behind the labels must be light under dark text. Every test builds its own
 * AboutWindow, so no test depends on another having loaded it.
 */
#include "app/AboutWindow.h"
#include "core/Business.h"

#include <QLabel>
#include <QTest>

class TestAboutWindow : public QObject {
    Q_OBJECT

    static QLabel* label(QWidget& w, const char* name) {
        // Returns null when no label has that name; designTextsAndFonts checks this with QVERIFY
        // before using the label.
        return w.findChild<QLabel*>(QLatin1String(name));
    }

private slots:
    void designTextsAndFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<int>("weight");
        // Weights are kept as plain ints so the rows can be compared with int(font.weight())
        // below.
        const int bold = QFont::Bold, semi = QFont::DemiBold, normal = QFont::Normal;
        // The title label's text comes from Business::name(), so this row follows that value
        // rather than a fixed string.
        QTest::newRow("Label1") << "Label1" << Business::name() << 21.75 << bold;
        QTest::newRow("Label2") << "Label2"
                                << "Founders :" << 14.25 << semi;
        QTest::newRow("Label3") << "Label3"
                                << "--" << 14.25 << normal;
        QTest::newRow("Label6") << "Label6"
                                << "Address :" << 14.25 << semi;
        QTest::newRow("Label5") << "Label5"
                                << "--" << 14.25 << normal;
        QTest::newRow("Label4") << "Label4"
                                << "Contact Us :" << 14.25 << semi;
        QTest::newRow("Label7") << "Label7"
                                << "--" << 14.25 << normal;
    }
    void designTextsAndFonts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(qreal, points);
        QFETCH(int, weight);
        AboutWindow about;
        QCOMPARE(about.objectName(), QStringLiteral("aboutfrm"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Us"));
        // The row's name is turned into Latin-1 bytes because label() takes a const char*.
        QLabel* l = label(about, name.toLatin1().constData());
        QVERIFY(l);
        QCOMPARE(l->parentWidget()->objectName(), QStringLiteral("Frame1"));
        QCOMPARE(l->text(), text); // not loaded yet
        QCOMPARE(l->font().pointSizeF(), points);
        // weight() returns a QFont::Weight enum, so it is cast to int to match the row column's
        // type.
        QCOMPARE(int(l->font().weight()), weight);
        QCOMPARE(l->font().styleHint(), QFont::SansSerif);
    }

    void loadFillsTheValueLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined"); // CR LF between lines
        QTest::addColumn<int>("lines");
        QTest::newRow("founders") << "Label3" << Business::aboutFounders() << 2;
        QTest::newRow("address") << "Label5" << Business::aboutAddress() << 3;
        QTest::newRow("contact") << "Label7" << Business::aboutContact() << 4;
    }
    void loadFillsTheValueLabels() {
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QFETCH(int, lines);
        AboutWindow about;
        about.ensureLoaded();
        QLabel* l = label(about, name.toLatin1().constData());
        // The Business texts separate their lines with CR LF, so splitting on that sequence gives
        // the lines the label must show; the founders row, for example, must yield exactly 2
        // entries.
        const QStringList expected = joined.split(QStringLiteral("\r\n"));
        QCOMPARE(expected.size(), lines);
        // A trailing CR LF would leave an empty last entry and so one line more than the row
        // expects.
        QVERIFY(!expected.last().isEmpty()); // no break after the last line
        // Shown one line under another, with no stray carriage return.
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(!l->text().contains(QLatin1Char('\r')));
        // The label's own lines are split on LF alone, so they match only if every CR LF became a
        // plain line break.
        QCOMPARE(l->text().split(QLatin1Char('\n')), expected);
        const QFontMetrics fm(l->font());
        // With 4 lines of a 17-pixel font, the label must ask for at least 68 pixels, so no line
        // is cut off.
        QVERIFY(l->sizeHint().height() >= lines * fm.height());
    }

    // Only the shape of each line is checked, not its wording. The indexes up to 2 and 3 rely on
    // the line counts that loadFillsTheValueLabels checks.
    void businessTextsHaveTheirForm() {
        const QStringList address = Business::aboutAddress().split(QStringLiteral("\r\n"));
        QVERIFY(address[0].startsWith(QStringLiteral("Plot No. ")));
        QVERIFY(address[0].endsWith(QStringLiteral(",")));
        QVERIFY(address[1].endsWith(QStringLiteral(",")));
        QVERIFY(address[2].contains(QStringLiteral(" - ")));
        const QStringList contact = Business::aboutContact().split(QStringLiteral("\r\n"));
        QVERIFY(contact[0].startsWith(QStringLiteral("Landline - (")));
        QVERIFY(contact[1].startsWith(QStringLiteral("Mobile No. - (")));
        QVERIFY(contact[2].startsWith(QStringLiteral("Email - ")));
        QVERIFY(contact[3].startsWith(QStringLiteral("Website - ")));
    }

    void backgroundIsLightSoDarkTextReads() {
        AboutWindow about;
        // Gives a fixed size so that the sampled point (40, 300) falls inside the window, in the
        // area behind the labels.
        about.resize(1000, 640);
        about.ensureLoaded();
        const QImage shot = about.grab().toImage();
        // Behind the labels, near the top left, the picture is nearly white.
        QVERIFY(shot.pixelColor(40, 300).lightness() > 230);
        // Lightness runs from 0 to 255, so under 80 against a ground above 230 keeps the value
        // text readable.
        QVERIFY(label(about, "Label3")->palette().color(QPalette::WindowText).lightness() < 80);
    }
};

// Creates the application object that widgets need, then runs every private slot as a test.
QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
