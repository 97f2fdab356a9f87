// What each record window has of its own: the plant photograph, the stock
// window's open boxes and Delete, the employee window's nine boxes, layouts.

#include "RecordTestKit.h"
#include "Says.h"
#include "TestPictures.h"
#include "ui/Artwork.h"
#include "ui/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QtEndian>
#include <sys/stat.h>

namespace {

using Kind = ScriptedDialogs::Kind;

// Two colours split down the middle, across (left|right) or down (top/bottom).
QImage twoColours(QSize size, bool across, QColor a, QColor b) {
    // Paints the whole image in a, then b over the second half; the second half takes the
    // remainder, so for a width of 5 the b part starts at x = 2 and is 3 wide, and no column is
    // left in a's colour by rounding.
    QImage image(size, QImage::Format_RGB32);
    image.fill(a);
    QPainter p(&image);
    if (across)
        p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), b);
    else
        p.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, b);
    return image;
}

// The photo box once the shown plant's picture has been read.
QImage photoOf(const RecordForm& w) {
    // For a plant window, waits until it no longer reports a picture being read; qWaitFor gives up
    // after its default timeout, and the grab still goes ahead after only a warning.
    if (auto* plants = qobject_cast<const PlantWindow*>(&w))
        if (!QTest::qWaitFor([plants] { return !plants->isPictureLoading(); }))
            qWarning("the picture is still being read");
    // Every caller passes a plant window, the only record window with an imgPLANT label (dateHints
    // checks this).
    auto* photo = w.findChild<QLabel*>("imgPLANT");
    // Grabbing renders the label as it is shown; converting to RGB32 lets a grab compare exactly
    // with the placeholder image made the same way.
    return photo->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The CRC-32 a PNG chunk ends with, over its type and data.
quint32 pngCrc(const QByteArray& bytes) {
    // Bit by bit: each byte is folded into the low end, and on each of its eight shifts the
    // constant is XORed in only when the bit shifted out was 1, because 0u - 1u is all ones and 0u
    // - 0u is zero.
    quint32 crc = 0xffffffffu;
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Allows less than 8 per channel, enough for scaling and JPEG rounding; alpha is not compared.
bool near(QColor x, QColor y) {
    return qAbs(x.red() - y.red()) < 8 && qAbs(x.green() - y.green()) < 8 &&
           qAbs(x.blue() - y.blue()) < 8;
}

// Walks the focus chain from the first box and keeps only line edits and push buttons, so labels
// and other focusable widgets drop out of the expected order.
QStringList focusChain(const RecordForm& w) {
    QStringList names;
    QWidget* start = w.box(0);
    QWidget* at = start;
    // Stops on coming back to the first box, or after 40 names, so a chain that never returns to
    // its start still ends.
    do {
        if (qobject_cast<QLineEdit*>(at) || qobject_cast<QPushButton*>(at))
            names << at->objectName();
        at = at->nextInFocusChain();
    } while (at != start && names.size() < 40);
    return names;
}

} // namespace

// The temporary folder lives as long as the test object, so every test and data row writes its
// pictures into the same folder, and files left by one row are still there for the next.
class TestRecordWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_pictures;

    // A picture that cannot be written stops the whole run with qFatal instead of failing one
    // check; the returned path is what gets stored in a plant's row.
    QString picture(const QString& name, const QImage& image) {
        const QString path = m_pictures.filePath(name);
        if (!image.save(path, "PNG"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The picture path is appended after the sample texts, so it becomes column 6, the column
    // plantAddAsksForThePicturePath reads back; the insert's result is not checked.
    static void addPlant(RecordDesk& d, int id, const QString& photo) {
        QStringList texts = sampleTexts(d.def(), id);
        texts << photo;
        d.store().insert(texts);
    }

private slots:
    // Every record window's Search takes a name: one match shows it, several
    // let the clerk pick, none says so; a number is read as before.
    void searchTakesAName_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pick"); // -2: no list expected
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The same six rows are run for each record window.
        for (const char* w : {"custfrm", "plantfrm", "stockfrm", "empfrm"}) {
            // Matching ignores case: "bina" finds only Bina Das, record 3.
            QTest::addRow("%s, one match", w) << w << "bina" << -2 << "3"
                                              << "";
            // "DAS" matches the second word of Bina Das, so a match need not start the name.
            QTest::addRow("%s, a later word", w) << w << "DAS" << -2 << "3"
                                                 << "";
            // The leading blank does not stop a match: Asha Rao and Ashok Kumar both match, and
            // pick 1 takes the second, record 2.
            QTest::addRow("%s, several, second picked", w) << w << " ash" << 1 << "2"
                                                           << "";
            // Cancelling the list leaves the window on the record it opened on, record 1.
            QTest::addRow("%s, several, list cancelled", w) << w << "ash" << -1 << "1"
                                                            << "";
            QTest::addRow("%s, no match", w) << w << "zed" << -2 << "1"
                                             << "Record Not Found.";
            // Text starting with a digit goes to the number search and lands on record 2 rather
            // than being matched against names.
            QTest::addRow("%s, a number as before", w) << w << "2abc" << -2 << "2"
                                                       << "";
        }
    }
    void searchTakesAName() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(int, pick);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        RecordDesk d(window);
        const QStringList names{"Asha Rao", "Ashok Kumar", "Bina Das"};
        // In the stock window the names live in the plant table: each stock row's column 1 holds
        // the plant id, and the search has to find the name through it.
        RecordStore plants(*d.shop.db, TableDef::plant());
        for (int id = 1; id <= 3; ++id) {
            QStringList texts = sampleTexts(d.def(), id);
            if (window == "stockfrm") {
                QStringList plant = sampleTexts(TableDef::plant(), id);
                plant[1] = names[id - 1];
                QVERIFY(plants.insert(plant));
                texts[1] = QString::number(id);
            } else {
                texts[1] = names[id - 1];
            }
            QVERIFY(d.store().insert(texts));
        }
        d.open();
        d.dialogs.type(typed);
        // Only rows that expect a list line up a choice; pick -1 cancels it.
        if (pick != -2)
            d.dialogs.pick(pick);
        d.click("cmdSearch");
        QCOMPARE(d.shownId(), shown);
        if (pick != -2)
            QCOMPARE(d.dialogs.choices.size(), 2);
        if (message.isEmpty())
            QVERIFY(!d.dialogs.texts().contains("Record Not Found."));
        else
            QCOMPARE(d.dialogs.texts().last(), message);
    }

    // Typing offers the records whose names start so, as "name (id)".
    void searchOffersSuggestions() {
        RecordDesk d("custfrm");
        RecordStore s = d.store();
        // Inserted out of id order, with one name matching only in a later word and one not
        // matching at all.
        for (const auto& [id, name] : {std::pair{4, "Pritam Singh"},
                                       {1, "Priya Sharma"},
                                       {2, "Amit Priyadarshi"},
                                       {3, "Bina Das"}}) {
            QStringList texts = sampleTexts(d.def(), id);
            texts[1] = QString::fromUtf8(name);
            QVERIFY(s.insert(texts));
        }
        d.open();
        // The list is cancelled, because only the offered suggestions are checked.
        d.dialogs.type("PRI").pick(-1);
        d.click("cmdSearch");
        QStringList offered, ids;
        for (const auto& suggestion : d.dialogs.suggestions) {
            offered << suggestion.shown;
            ids << suggestion.id;
        }
        // Names whose first word starts "PRI" come before the one where a later word does; Bina
        // Das is left out.
        QCOMPARE(offered,
                 (QStringList{"Pritam Singh (4)", "Priya Sharma (1)", "Amit Priyadarshi (2)"}));
        QCOMPARE(ids, (QStringList{"4", "1", "2"}));
    }

    // ---- Plant photograph ----------------------------------------------

    void plantPictureIsStretchedOverTheWholeBox_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("across");
        QTest::addColumn<QByteArray>("format"); // of a picture made a row at a time
        // Rows with an empty format are drawn by twoColours and saved as PNG; the others are
        // written as ready-made bytes.
        QTest::newRow("wide") << QSize(120, 20) << true << QByteArray();
        QTest::newRow("tall") << QSize(16, 90) << false << QByteArray();
        QTest::newRow("small, enlarged") << QSize(4, 4) << true << QByteArray();
        QTest::newRow("large, shrunk") << QSize(1200, 900) << false << QByteArray();
        // More than Qt decodes whole by default, within the 64 million pixels.
        QTest::newRow("48 Mpx JPEG") << QSize(8000, 6000) << false << QByteArray("jpeg");
        QTest::newRow("49 Mpx PNG") << QSize(7000, 7000) << false << QByteArray("png");
    }
    void plantPictureIsStretchedOverTheWholeBox() {
        QFETCH(QSize, size);
        QFETCH(bool, across);
        QFETCH(QByteArray, format);
        const QColor a(200, 30, 30), b(30, 40, 210);
        RecordDesk d("plantfrm");
        if (format.isEmpty()) {
            addPlant(d, 1, picture("split.png", twoColours(size, across, a, b)));
        } else {
            QFile file(m_pictures.filePath("split." + format));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(format == "jpeg" ? TestPictures::jpeg(size, a, b)
                                        : TestPictures::png(size, a, b));
            file.close();
            addPlant(d, 1, file.fileName());
        }
        // Whatever the source size or proportions, the photo box shows 300 x 300, so the picture
        // is stretched rather than fitted or cropped; e is 299, the last pixel.
        const QImage shown = photoOf(d.open());
        QCOMPARE(shown.size(), QSize(300, 300));
        const int e = shown.width() - 1;
        const QColor topLeft = shown.pixelColor(0, 0), topRight = shown.pixelColor(e, 0),
                     bottomLeft = shown.pixelColor(0, e), bottomRight = shown.pixelColor(e, e);
        // Across: the left corners show a and the right ones b; down: the top corners show a and
        // the bottom ones b.
        QVERIFY(near(topLeft, a));
        QVERIFY(near(bottomRight, b));
        QVERIFY(near(across ? bottomLeft : topRight, a));
        QVERIFY(near(across ? topRight : bottomLeft, b));
        // The split lies in the middle of the box, whatever the picture's proportions.
        const int m = shown.width() / 2;
        // m is 150; sampling 45 pixels either side, at 105 and 195, stays well inside each half,
        // so the split must fall near the box's middle.
        QVERIFY(near(across ? shown.pixelColor(m - 45, m) : shown.pixelColor(m, m - 45), a));
        QVERIFY(near(across ? shown.pixelColor(m + 45, m) : shown.pixelColor(m, m + 45), b));
        // Even the largest pictures are shown without any dialog.
        QVERIFY(d.dialogs.shown.isEmpty());
    }

    void plantPictureReplacedOnDiskShowsAnew() {
        RecordDesk d("plantfrm");
        const QString path = m_pictures.filePath("fern.png");
        QImage red(50, 50, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(path, "PNG");
        // The modification time is kept so that it can be put back after the file is overwritten.
        const QDateTime stamp = QFileInfo(path).lastModified();
        addPlant(d, 1, path);
        // A second plant with no picture gives the window somewhere to move to, so that coming
        // back shows plant 1 again.
        addPlant(d, 2, QString());
        d.open();
        // 150, 150 is the middle of the 300 x 300 box.
        QVERIFY(near(photoOf(*d.window).pixelColor(150, 150), Qt::red));

        // Same name, size and time stamp: only reading the file again shows it.
        QImage blue(50, 50, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        blue.save(path, "PNG");
        QFile file(path);
        // The file must be opened before its modification time can be set.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        d.click("cmdnext");
        // Moving away and back again must read the file anew, not reuse the red picture.
        d.click("cmdfirst");
        QVERIFY(near(photoOf(*d.window).pixelColor(150, 150), Qt::blue));
    }

    void plantWithoutAPictureShowsThePlaceholder_data() {
        QTest::addColumn<QString>("photo");
        // Every row must end with the placeholder and no dialog, however the picture fails.
        QTest::newRow("missing file") << "missing.png";
        QTest::newRow("empty path") << "";
        QTest::newRow("not a picture") << "notes.png";
        // Joined to the temporary folder, "." names the folder itself.
        QTest::newRow("folder") << ".";
        // "-" adds no plant at all, so the window opens on an empty table.
        QTest::newRow("empty table") << "-";
        // None of these may hold the window up, nor be read at all.
        QTest::newRow("fifo") << "fifo.png";
        QTest::newRow("link to a fifo") << "fifo-link.png";
        // An absolute path, stored as it stands.
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("too large a file") << "huge-file.png";
        QTest::newRow("too many pixels") << "huge-picture.png";
        // Cut short, as by a copy that stopped.
        QTest::newRow("JPEG cut short") << "cut-short.jpg";
        QTest::newRow("PNG cut short") << "cut-short.png";
    }
    void plantWithoutAPictureShowsThePlaceholder() {
        QFETCH(QString, photo);
        // Written for every row, though only "not a picture" uses it.
        QFile notes(m_pictures.filePath("notes.png"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("this is not an image");
        notes.close();

        if (photo.startsWith("fifo")) {
            // Both fifo rows make the fifo, and mkfifo fails if the name already exists, so any
            // left by an earlier row is removed first.
            QFile::remove(m_pictures.filePath("fifo.png"));
            QCOMPARE(::mkfifo(QFile::encodeName(m_pictures.filePath("fifo.png")).constData(), 0600),
                     0);
            // On Unix QFile::link makes a symbolic link; if one remains from the earlier row, it
            // already points at the same fifo.
            QFile::link(m_pictures.filePath("fifo.png"), m_pictures.filePath("fifo-link.png"));
        } else if (photo == "huge-file.png") {
            // A real picture followed by nothing: sparse, so cheap to make.
            picture(photo, twoColours(QSize(8, 8), true, Qt::red, Qt::blue));
            QFile f(m_pictures.filePath(photo));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Growing the file to one byte past PictureLoader::MaxBytes appends zeros after the
            // real picture.
            QVERIFY(f.resize(PictureLoader::MaxBytes + 1));
        } else if (photo == "huge-picture.png") {
            // A small file whose header claims 10000 x 10000 pixels.
            QByteArray png;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            twoColours(QSize(8, 8), true, Qt::red, Qt::blue).save(&out, "PNG");
            // ihdr is where the chunk type sits; the 4-byte width follows at ihdr + 4 and the
            // height at ihdr + 8.
            const int ihdr = png.indexOf("IHDR");
            qToBigEndian<quint32>(10000, png.data() + ihdr + 4);
            qToBigEndian<quint32>(10000, png.data() + ihdr + 8);
            // The CRC covers the 4-byte type and 13 data bytes, 17 in all, and sits right after
            // them at ihdr + 17; without recomputing it the file would be refused as damaged
            // rather than as too large.
            const quint32 crc = pngCrc(png.mid(ihdr, 17));
            qToBigEndian<quint32>(crc, png.data() + ihdr + 17);
            QFile f(m_pictures.filePath(photo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png);
        } else if (photo.startsWith("cut-short")) {
            const QSize size(200, 150);
            const QByteArray whole = photo.endsWith(".jpg")
                                         ? TestPictures::jpeg(size, Qt::red, Qt::blue)
                                         : TestPictures::png(size, Qt::red, Qt::blue);
            QFile f(m_pictures.filePath(photo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Only the first half of the bytes is written, so the header reads but the pixel data
            // ends early.
            f.write(whole.left(whole.size() / 2));
        }
        RecordDesk d("plantfrm");
        if (photo != "-")
            addPlant(d, 1,
                     photo.isEmpty() || photo.startsWith('/') ? photo : m_pictures.filePath(photo));
        d.open();
        const QImage placeholder =
            Artwork::noPicture(QSize(300, 300)).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(photoOf(*d.window), placeholder);
        // With one plant or none, Next still shows the placeholder, so a second display is checked
        // as well.
        d.click("cmdnext");
        QCOMPARE(photoOf(*d.window), placeholder);
        QVERIFY(d.dialogs.shown.isEmpty());
    }

    void plantAddAsksForThePicturePath_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("answer");
        // The blanks around the answer are kept: it is stored exactly as typed.
        QTest::newRow("typed") << false << " /home/shop/Pictures/Fern 2.JPG ";
        QTest::newRow("cancelled") << true << "";
        QTest::newRow("left empty") << false << "";
    }
    void plantAddAsksForThePicturePath() {
        QFETCH(bool, cancel);
        QFETCH(QString, answer);
        RecordDesk d("plantfrm");
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        addPlant(d, 1, picture("green.png", green));
        d.open();
        d.click("cmdadd");
        // After Add all six boxes hold a single blank; unlike the stock and employee windows, none
        // is filled with a date.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(d.box(i)->text(), QStringLiteral(" ")); // no date box
        d.typeIntoBoxes(sampleTexts(d.def(), 2));
        // The first answer confirms the add; the second answers the picture prompt.
        d.dialogs.yes();
        if (cancel)
            d.dialogs.cancel();
        else
            d.dialogs.type(answer);
        d.click("cmdadd");
        QCOMPARE(d.dialogs.texts(),
                 QStringList({"Are you sure to Add this record?",
                              "Enter Plant Picture Absolute Address", "New Record Added!"}));
        // The second dialog is the picture prompt, an input box with the default title.
        QCOMPARE(d.dialogs.shown[1].kind, Kind::Input);
        QCOMPARE(d.dialogs.shown[1].title, Dialogs::titleOrDefault({}));
        // A cancelled prompt stores an empty path, the same as one left empty.
        QCOMPARE(d.store().find(2)->at(6), answer);
        // The box keeps the last plant's picture while the boxes are empty.
        QVERIFY(near(photoOf(*d.window).pixelColor(150, 150), Qt::green));
        d.dialogs.yes();
        // Deleting the newly added plant 2 by typing its id must not change the picture either.
        d.box(0)->setText("2");
        d.click("cmddel");
        QCOMPARE(d.dialogs.texts().last(), QStringLiteral("Record Deleted"));
        QVERIFY(near(photoOf(*d.window).pixelColor(150, 150), Qt::green));
    }

    void plantSearchShowsTheFoundPlantsPicture() {
        RecordDesk d("plantfrm");
        QImage red(8, 8, QImage::Format_RGB32), blue(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        addPlant(d, 1, picture("r.png", red));
        addPlant(d, 2, picture("b.png", blue));
        d.open();
        // Searching for plant 2 shows the blue picture.
        d.dialogs.type("2");
        d.click("cmdSearch");
        QVERIFY(near(photoOf(*d.window).pixelColor(5, 5), Qt::blue));
        d.dialogs.type("9");
        d.click("cmdSearch");
        // A failed search leaves the found plant and its picture showing.
        QCOMPARE(d.dialogs.texts().last(), QStringLiteral("Record Not Found."));
        QVERIFY(near(photoOf(*d.window).pixelColor(5, 5), Qt::blue));
        d.click("cmdfirst");
        QVERIFY(near(photoOf(*d.window).pixelColor(5, 5), Qt::red));
    }

    void plantShowRowAtPositionReadsTheRowAnew() {
        RecordDesk d("plantfrm");
        addPlant(d, 1, QString());
        auto& w = static_cast<PlantWindow&>(d.open());
        d.box(1)->setText("typed over");
        // Whatever was typed over the boxes is dropped, and the stored row is shown again.
        w.showRowAtPosition();
        QCOMPARE(d.boxTexts(), sampleTexts(d.def(), 1));
    }

    void plantPriceIsAnAmount_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Each refusal message is only checked for how it starts, since it may go on.
        QTest::newRow("add, three decimals") << "cmdadd"
                                             << "1.999"
                                             << "Plant Price can have at most 2 decimals.";
        QTest::newRow("add, negative") << "cmdadd"
                                       << "-2"
                                       << "Plant Price must not be negative.";
        QTest::newRow("edit, three decimals") << "cmdedit"
                                              << "0.125"
                                              << "Plant Price can have at most 2 decimals.";
        QTest::newRow("edit, words") << "cmdedit"
                                     << "cheap"
                                     << "Plant Price must be an amount";
    }
    void plantPriceIsAnAmount() {
        QFETCH(QString, button);
        QFETCH(QString, price);
        QFETCH(QString, message);
        RecordDesk d("plantfrm");
        d.addRows({1});
        d.open();
        // The first click enters the add or edit; for an add, the boxes are filled from sample row
        // 2 before the price is overwritten.
        d.click(button);
        if (button == "cmdadd")
            d.typeIntoBoxes(sampleTexts(d.def(), 2));
        d.box(5)->setText(price);
        d.click(button);
        // Exactly one dialog: the price is refused before any confirmation is asked.
        QCOMPARE(d.dialogs.shown.size(), 1);
        QVERIFY2(d.dialogs.last().text.startsWith(message), qPrintable(d.dialogs.last().text));
        QCOMPARE(d.rows(), 1);
        // Row 1 is unchanged, and no row was added.
        QCOMPARE(d.storedBoxes(1), sampleTexts(d.def(), 1));
        // The button's caption is back to Add or Edit.
        QCOMPARE(d.button(button)->text(), button == "cmdadd" ? "Add" : "Edit");
        // A refused edit leaves the record as stored on screen; a refused add
        // keeps what was typed, to be put right.
        if (button == "cmdedit")
            QCOMPARE(d.boxTexts(), sampleTexts(d.def(), 1));
        else
            QCOMPARE(d.box(5)->text(), price);
    }

    // ---- Stock ----------------------------------------------------------

    void stockBoxesAreNeverDisabled() {
        RecordDesk d("stockfrm");
        d.addRows({1, 2});
        d.open();
        // Six trues: one for each box.
        const QList<bool> open = allFlags(6, true);
        d.click("cmdadd");
        // Five blanks, and the date box already filled in.
        QCOMPARE(d.boxTexts(), QStringList({" ", " ", " ", " ", " ", "05-07-2025"}));
        d.typeIntoBoxes(sampleTexts(d.def(), 2));
        // Row 2 already exists, so this add is refused as a duplicate.
        d.click("cmdadd"); // duplicate
        QCOMPARE(d.enabledFlags(), open);
        d.click("cmdadd");
        d.typeIntoBoxes(sampleTexts(d.def(), 3));
        // Answering No leaves the table at two rows.
        d.dialogs.no();
        d.click("cmdadd");
        QCOMPARE(d.enabledFlags(), open);
        d.click("cmdadd");
        d.typeIntoBoxes(sampleTexts(d.def(), 3));
        d.dialogs.yes();
        d.click("cmdadd");
        QCOMPARE(d.enabledFlags(), open);
        // The duplicate warning appears as the window spells it.
        QCOMPARE(d.dialogs.texts(),
                 QStringList({"Record Already Exits!", "Are you sure to Add this record?",
                              "Are you sure to Add this record?", "New Record Added!"}));
        QCOMPARE(d.rows(), 3);
    }

    void stockDeleteShowsTheFirstLot() {
        RecordDesk d("stockfrm");
        d.addRows({4, 5, 6});
        d.open();
        d.click("cmdlast");
        d.box(0)->setText("5"); // overtyped: that lot goes, not the shown one
        // One Yes for each of the three deletes.
        d.dialogs.yes().yes().yes();
        d.click("cmddelete");
        // Lot 5 is gone and the window shows the first remaining lot, 4.
        QVERIFY(d.storedBoxes(5).isEmpty());
        QCOMPARE(d.boxTexts(), sampleTexts(d.def(), 4));
        d.click("cmddelete");
        // Deleting lot 4 leaves lot 6 as the first.
        QCOMPARE(d.boxTexts(), sampleTexts(d.def(), 6));
        d.click("cmddelete");
        // With the table empty, the boxes hold empty strings, not blanks.
        QCOMPARE(d.boxTexts(), QStringList(6, QString()));
        QCOMPARE(d.rows(), 0);
        QCOMPARE(d.dialogs.texts().count("Record Deleted"), 3);
    }

    void stockNumbersMustBeWholeAndInRange_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        // 40000 is above 32767, the greatest 16-bit value.
        QTest::newRow("plant id too large") << 1 << "40000";
        QTest::newRow("plant id not whole") << 1 << "3.5";
        // -32769 is one below -32768, the least 16-bit value.
        QTest::newRow("quantity too small") << 3 << "-32769";
        // The blank that Add puts in the quantity box is not a whole number either.
        QTest::newRow("quantity untouched") << 3 << " ";
    }
    void stockNumbersMustBeWholeAndInRange() {
        QFETCH(int, box);
        QFETCH(QString, text);
        RecordDesk d("stockfrm");
        d.open();
        d.click("cmdadd");
        d.typeIntoBoxes(sampleTexts(d.def(), 1));
        d.box(box)->setText(text);
        d.click("cmdadd");
        // The refusal must name the label of the box that was wrong, and nothing may be stored.
        QVERIFY2(Says::matches(d.dialogs.texts(), {Says::naming(d.def().columns[box].label)}),
                 qPrintable(d.dialogs.texts().join(" | ")));
        QCOMPARE(d.rows(), 0);
    }

    // ---- Employee ---------------------------------------------------------

    void employeeNineBoxesFollowTheColumns() {
        RecordDesk d("empfrm");
        d.addRows({1});
        d.open();
        QCOMPARE(d.window->boxCount(), 9);
        // Sample texts read as the column's label followed by the id.
        QCOMPARE(d.box(4)->text(), QStringLiteral("Date of Birth 1"));
        QCOMPARE(d.box(5)->text(), QStringLiteral("Address 1"));
        QCOMPARE(d.box(8)->text(), QStringLiteral("Date of Joining 1"));
        d.click("cmdadd");
        QCOMPARE(d.box(4)->text(), QStringLiteral(" "));
        // Only the date of joining is filled in when Add starts; the date of birth is left blank.
        QCOMPARE(d.box(8)->text(), QStringLiteral("05-07-2025"));
        d.typeIntoBoxes(sampleTexts(d.def(), 2));
        // One empty box is enough to refuse the whole record with a single message.
        d.box(7)->setText(""); // Blood Group left empty
        d.click("cmdadd");
        QCOMPARE(d.dialogs.texts(), QStringList{"Fill all Fields"});
        d.click("cmdedit");
        // During an edit only boxes 3 and 5 may be changed.
        QCOMPARE(d.enabledFlags(),
                 QList<bool>({false, false, false, true, false, true, false, false, false}));
    }

    void dateHints_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("custfrm") << "custfrm" << QStringList{"lbldateformat"};
        QTest::newRow("plantfrm") << "plantfrm" << QStringList{};
        QTest::newRow("stockfrm") << "stockfrm" << QStringList{"lbldateformat"};
        // The employee window has two date hints, the plant window none.
        QTest::newRow("empfrm") << "empfrm" << QStringList{"lbldateformat", "lbldateformat2"};
    }
    void dateHints() {
        QFETCH(QString, window);
        QFETCH(QStringList, hints);
        RecordDesk d(window);
        d.open();
        QStringList found;
        for (QLabel* l : d.window->findChildren<QLabel*>())
            if (l->text() == "Date Format : (dd-mm-yyyy)")
                found << l->objectName();
        QCOMPARE(found, hints);
        // Only the plant window has a photo label.
        QCOMPARE(d.window->findChildren<QLabel*>("imgPLANT").size(), window == "plantfrm" ? 1 : 0);
    }

    // The window's dark look must not spill onto the boxes opened over it.
    void boxesOverTheWindowKeepTheStandardLook_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"custfrm", "plantfrm", "stockfrm", "empfrm"})
            QTest::newRow(w) << w;
    }
    void boxesOverTheWindowKeepTheStandardLook() {
        QFETCH(QString, window);
        RecordDesk d(window);
        d.open();
        // Each dialog and label is parented to the record window, so any style the window sets
        // could reach it.
        QMessageBox box(QMessageBox::Question, "ADD", "Are you sure to Add this record?",
                        QMessageBox::Yes | QMessageBox::No, d.window.get());
        QInputDialog input(d.window.get());
        input.setInputMode(QInputDialog::TextInput);
        input.setLabelText("Enter Plant Picture Absolute Address");
        QLabel plain(d.window.get());
        for (QWidget* w : QList<QWidget*>{&box, &input, &plain})
            w->ensurePolished(); // and its children
        const QPalette standard = QApplication::palette();
        // Every label inside the message box must keep the application's text colour.
        for (QLabel* l : box.findChildren<QLabel*>())
            QCOMPARE(l->palette().color(QPalette::WindowText),
                     standard.color(QPalette::WindowText));
        QCOMPARE(plain.palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));
        auto* line = input.findChild<QLineEdit*>();
        QVERIFY(line);
        // The input box's line edit must keep the standard base colour.
        QCOMPARE(line->palette().color(QPalette::Base), standard.color(QPalette::Base));
        // while the window's own boxes are white on black
        d.window->ensurePolished();
        // White text on black, unlike the dialogs opened over the window.
        QCOMPARE(d.box(0)->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(d.box(0)->palette().color(QPalette::Base), QColor(Qt::black));
    }

    void focusOrder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        const QStringList six = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
        // The customer and plant windows share one order.
        QTest::newRow("custfrm") << "custfrm"
                                 << six + QStringList{"cmdfirst", "cmdlast", "cmdprev",
                                                      "cmdnext",  "cmdedit", "cmdSearch",
                                                      "cmdadd",   "cmddel",  "cmdlist"};
        QTest::newRow("plantfrm") << "plantfrm"
                                  << six + QStringList{"cmdfirst", "cmdlast", "cmdprev",
                                                       "cmdnext",  "cmdedit", "cmdSearch",
                                                       "cmdadd",   "cmddel",  "cmdlist"};
        // The stock window has no Edit; it ends with Delete, Receive, Write Off, Journal and List.
        QTest::newRow("stockfrm") << "stockfrm"
                                  << six + QStringList{"cmdfirst",   "cmdlast",    "cmdprev",
                                                       "cmdnext",    "cmdSearch",  "cmdadd",
                                                       "cmddelete",  "cmdreceive", "cmdwriteoff",
                                                       "cmdjournal", "cmdlist"};
        // The employee window's three extra boxes come before its buttons, with Next before
        // Previous and Delete before Add.
        QTest::newRow("empfrm") << "empfrm"
                                << six + QStringList{"Text7",     "Text8",   "Text9",   "cmdfirst",
                                                     "cmdlast",   "cmdnext", "cmdprev", "cmdSearch",
                                                     "cmddelete", "cmdadd",  "cmdedit", "cmdlist"};
    }
    void focusOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        RecordDesk d(window);
        QCOMPARE(focusChain(d.open()), order);
    }
};

QTEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
