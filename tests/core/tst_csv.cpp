/*
 * Checks the Csv helpers in both directions: quoting and guarding of a single value, parsing a
 * whole document, and the incremental Reader, which also reports byte ranges, start lines and
 * errors. Each data-driven slot reads its rows from the matching _data slot by column name and
 * type, so those must stay in step. Writing is checked by reading back: text passed through field
 * or document must come out of parse unchanged. That ties the guard apostrophe added when writing
 * to its removal when reading.
 */
#include "core/Csv.h"

#include <QTest>

class TestCsv : public QObject {
    Q_OBJECT
private slots:
    // In these rows, quoting comes only from a comma, a quote, CR or LF, a leading blank or a
    // leading byte order mark, and an inner quote is doubled, so 5" pot becomes "5"" pot" inside
    // the outer quotes.
    void fields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Areca Palm"
                               << "Areca Palm";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "Lake View, Mysuru"
                               << "\"Lake View, Mysuru\"";
        QTest::newRow("quote") << "5\" pot"
                               << "\"5\"\" pot\"";
        QTest::newRow("line break") << "line 1\r\nline 2"
                                    << "\"line 1\r\nline 2\"";
        QTest::newRow("lone LF") << "a\nb"
                                 << "\"a\nb\"";
        QTest::newRow("blank at the start") << " x"
                                            << "\" x\"";
        QTest::newRow("non-ASCII") << "Tulsī ₹"
                                   << "Tulsī ₹";
        // What a spreadsheet would run stays text; numbers stay numbers.
        QTest::newRow("formula") << "=1+2"
                                 << "'=1+2";
        // The guard goes inside the quotes: the apostrophe is added first, then the comma forces
        // quoting, and each of the four inner quotes is doubled.
        QTest::newRow("formula with a comma") << "=HYPERLINK(\"x\",\"y\")"
                                              << "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"";
        // A leading sign stays unguarded only when the whole text reads as a number, as in the -5
        // and +3.50 rows; blanks after the sign or between digits make it text, so the apostrophe
        // is added.
        QTest::newRow("phone with +") << "+91 98450 12345"
                                      << "'+91 98450 12345";
        QTest::newRow("at sign") << "@SUM(A1)"
                                 << "'@SUM(A1)";
        QTest::newRow("tab first") << "\t=x"
                                   << "'\t=x";
        QTest::newRow("negative number") << "-5"
                                         << "-5";
        QTest::newRow("signed amount") << "+3.50"
                                       << "+3.50";
        QTest::newRow("minus then words") << "- damaged"
                                          << "'- damaged";
        // An apostrophe is doubled only when what follows would itself be guarded, while 's Garden
        // is left alone; reading back must then remove one apostrophe from ''=x and none from 's
        // Garden, which the round trip in fields checks.
        QTest::newRow("already marked formula") << "'=x"
                                                << "''=x";
        QTest::newRow("apostrophe text") << "'s Garden"
                                         << "'s Garden";
        // A leading byte order mark is quoted so that, when the value is the very first field of a
        // file, it is not taken for the file's own mark and dropped.
        QTest::newRow("byte order mark first") << QString(QChar(0xFEFF)) + "x"
                                               << "\"" + QString(QChar(0xFEFF)) + "x\"";
    }
    void fields() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(Csv::field(text), field);
        // Every field comes back as it was.
        QString error;
        // The text is the only field of a record after header h, so back[1] must equal it; for the
        // empty row, a record of one empty field must still come back even though parse skips
        // blank lines, and the second check repeats this with the text as the file's first field.
        const auto back = Csv::parse(Csv::document({"h"}, {{text}}), &error);
        QCOMPARE(error, QString());
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1], QStringList{text});
        // And as the first field of a file.
        QCOMPARE(Csv::parse(Csv::document({text}, {}), &error), QList<QStringList>{{text}});
        QCOMPARE(error, QString());
    }

    void documents_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n")
                               << QList<QStringList>{{"a", "b"}, {"1", "2"}};
        QTest::newRow("LF, no final break")
            << QByteArray("a,b\n1,2") << QList<QStringList>{{"a", "b"}, {"1", "2"}};
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBFid\r\n7\r\n") << QList<QStringList>{{"id"}, {"7"}};
        QTest::newRow("empty fields") << QByteArray(",,\r\n") << QList<QStringList>{{"", "", ""}};
        QTest::newRow("blank lines skipped")
            << QByteArray("a\r\n\r\nb\r\n\r\n") << QList<QStringList>{{"a"}, {"b"}};
        // Inside quotes the CR LF is kept as data and each doubled quote reads as one quote.
        QTest::newRow("quoted break and quote")
            << QByteArray("\"x\r\n\"\"y\"\"\",z\r\n") << QList<QStringList>{{"x\r\n\"y\"", "z"}};
        QTest::newRow("empty document") << QByteArray() << QList<QStringList>{};
    }
    void documents() {
        QFETCH(QByteArray, data);
        QFETCH(QList<QStringList>, records);
        QString error;
        QCOMPARE(Csv::parse(data, &error), records);
        QCOMPARE(error, QString());
    }

    // Each record with where its bytes lie, line end left out, and the same
    // fields read again from there alone.
    void readerGivesEachRecordWithItsBytes_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QList<qsizetype>>("ranges"); // begin and end of each
        // Offsets count bytes of data, and end stops before the line break: the first record spans
        // 0 to 8 with its CR LF at 8 and 9, and b spans 10 to 11.
        QTest::newRow("quoted CR LF")
            << QByteArray("a,\"x\r\ny\"\r\nb\r\n") << QList<QStringList>{{"a", "x\r\ny"}, {"b"}}
            << QList<qsizetype>{0, 8, 10, 11};
        // The mark fills bytes 0 to 2, so the first record begins at 3; the last record ends at 8,
        // the end of data.
        QTest::newRow("byte order mark, no final break")
            << QByteArray("\xEF\xBB\xBFid\r\n7") << QList<QStringList>{{"id"}, {"7"}}
            << QList<qsizetype>{3, 5, 7, 8};
        // A lone CR also ends a line, so CR CR makes an empty line that is skipped, and the
        // trailing comma gives b a second, empty field.
        QTest::newRow("blank lines and lone CR, LF")
            << QByteArray("\r\n\na\r\rb,\n") << QList<QStringList>{{"a"}, {"b", ""}}
            << QList<qsizetype>{3, 4, 6, 8};
        QTest::newRow("byte order mark as a later field's first character")
            << QByteArray("h\n\xEF\xBB\xBFx,\"\xEF\xBB\xBFy\"\n")
            << QList<QStringList>{{"h"},
                                  {QString(QChar(0xFEFF)) + "x", QString(QChar(0xFEFF)) + "y"}}
            << QList<qsizetype>{0, 1, 2, 13};
        QTest::newRow("guarded and quoted")
            << QByteArray("'=1+2,\"'=A1,\"\"B\"\"\"\r\n")
            << QList<QStringList>{{"=1+2", "=A1,\"B\""}} << QList<qsizetype>{0, 18};
    }
    void readerGivesEachRecordWithItsBytes() {
        QFETCH(QByteArray, data);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<qsizetype>, ranges);
        Csv::Reader reader(data);
        QList<QStringList> read;
        QList<qsizetype> where;
        for (QStringList fields; reader.next(&fields);) {
            read << fields;
            where << reader.begin() << reader.end();
            // recordAt reads from begin alone, so begin must be a place where parsing can restart,
            // past any byte order mark.
            QCOMPARE(Csv::Reader::recordAt(data, reader.begin()), fields);
        }
        QCOMPARE(reader.error(), QString());
        QCOMPARE(read, records);
        QCOMPARE(where, ranges);
    }

    // The line each record starts on, as an editor shows the file: a quoted
    // line break and an empty line each move the next record down a line.
    void readerSaysTheLineEachRecordStartsOn_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("one line each") << QByteArray("h\r\n1\r\n2\r\n") << QList<int>{1, 2, 3};
        QTest::newRow("quoted CR LF")
            << QByteArray("h\r\n14,\"Multi\r\nLine\"\r\n15,x\r\n") << QList<int>{1, 2, 4};
        QTest::newRow("quoted LF and lone CR, two in one field")
            << QByteArray("h\n\"a\nb\rc\"\n2\n") << QList<int>{1, 2, 5};
        QTest::newRow("quoted break in the header")
            << QByteArray("\"h\r\ni\"\r\n1\r\n") << QList<int>{1, 3};
        QTest::newRow("empty lines and a byte order mark")
            << QByteArray("\xEF\xBB\xBF\r\nh\r\n\r\n\r\n1\r\n") << QList<int>{2, 5};
        QTest::newRow("lone CR ends") << QByteArray("h\r1\r\r2") << QList<int>{1, 2, 4};
    }
    void readerSaysTheLineEachRecordStartsOn() {
        QFETCH(QByteArray, data);
        QFETCH(QList<int>, lines);
        Csv::Reader reader(data);
        QList<int> read;
        while (reader.next())
            read << reader.line();
        QCOMPARE(reader.error(), QString());
        QCOMPARE(read, lines);
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::newRow("quote inside") << QByteArray("a\r\n5\" pot\r\n")
                                      << "Line 2: a quote inside a field that is not quoted.";
        QTest::newRow("text after quote")
            << QByteArray("\"a\"b\r\n") << "Line 1: text follows a closing quote.";
        QTest::newRow("never closed")
            << QByteArray("a\r\n\"b\r\nc\r\n") << "Line 2: a quoted field does not end.";
        QTest::newRow("not UTF-8")
            << QByteArray("Tuls\xEE\r\n") << "Line 1: the file is not UTF-8 text.";
    }
    void malformed() {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QString said;
        QCOMPARE(Csv::parse(data, &said), QList<QStringList>{});
        QCOMPARE(said, error);
        // Only checked, the records say the same.
        Csv::Reader reader(data);
        // next() with no argument still reads every record up to the error.
        while (reader.next()) {
        }
        QCOMPARE(reader.error(), error);
    }
};

QTEST_APPLESS_MAIN(TestCsv)
#include "tst_csv.moc"
