/*
 * Tests the login window, the account it checks against, and the command that sets a password from
 * standard input. Each test gets a new LoginFixture and an emptied StrictDialogs, which cleanup
 * verifies before the fixture is destroyed. Every message box the window raises is recorded in
 * dialogs.shown. The password is checked on a worker thread, so the tests either use the logIn and
 * waitForLogin helpers or inspect the window while isCheckingLogin is still true. damage breaks
 * the settings file in named ways, and stateOf captures the file, so a test can show that a
 * refused login or a failed command left it exactly as it was.
 */
#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "app/SetPasswordCommand.h"
#include "core/Business.h"
#include "core/PasswordHash.h"
#include "core/Secret.h"
#include "ui/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextStream>
#include <QTimer>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// The whole file, or an empty array when it cannot be opened, for example because it is missing or
// is a folder.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is truncated before writing. A failed check here returns from this helper only, so the
// calling test carries on to its own checks.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The file as it stands: its bytes, or that it is a folder.
QByteArray stateOf(const QString& path) {
    // A folder is represented by a fixed marker, so a file replaced by a folder compares equal to
    // itself before and after.
    return QFileInfo(path).isDir() ? QByteArray("(a folder)") : bytesOf(path);
}

// Ways a settings file can be damaged. The account in it has the password
// "tulip-7"; none of them may let the built-in one in, nor be rewritten.
void damage(const QString& kind, const QString& file) {
    // The file's current bytes, which the byte-level damages start from.
    const QByteArray good = bytesOf(file);
    QVERIFY(good.contains("passwordHash"));
    // Hash damages go through QSettings, so the file stays well formed and only the stored hash is
    // bad. sync writes the change out at once.
    const auto setHash = [&](const QString& hash) {
        QSettings().setValue(QLatin1String(LoginAccount::HashKey), hash);
        QSettings().sync();
    };
    if (kind == "random bytes before the content") {
        QByteArray noise(300, Qt::Uninitialized);
        // A fixed seed of 12 gives the same noise on every run.
        QRandomGenerator seeded(12);
        for (char& c : noise)
            c = char(seeded.bounded(256));
        writeBytes(file, noise + good);
    } else if (kind == "a section without its bracket") {
        // Removing the closing bracket of [account] breaks the section header.
        writeBytes(file, QByteArray(good).replace("[account]", "[account"));
    } else if (kind == "emptied") {
        writeBytes(file, {});
    } else if (kind == "cut in the middle") {
        // Keeps the file up to 20 characters past the start of the hash key, so it ends partway
        // through that line.
        writeBytes(file, good.left(good.indexOf("passwordHash") + 20));
    } else if (kind == "no account") {
        QSettings().remove(QLatin1String(LoginAccount::HashKey));
        QSettings().sync();
    } else if (kind == "hash of another kind") {
        setHash(QStringLiteral("$2y$10$abcdefghijklmnopqrstuu5Bw4c6SxlJHn5Ah0sHyhBCVQFj.Ek1W"));
    } else if (kind == "hash asking for 4 GiB") {
        // The hash of a fresh account, with its memory and time figures replaced by far larger
        // ones.
        setHash(QString(LoginAccount().storedHash()).replace("m=8,t=1", "m=4194304,t=2"));
    } else if (kind == "PBKDF2 of 100 million rounds") {
        setHash(QStringLiteral("pbkdf2-sha256$100000000$ykT8wytkM7qw9cJZwohW2g==$"
                               "YQsiWhDvizA0L6lGQ8f15UFdN2zIvb56WXiuN5wMe+8="));
    } else if (kind == "a folder in its place") {
        // A folder takes the settings file's place at the same path.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
    } else {
        QFAIL("unknown damage");
    }
}

// The damage kinds known to damage. Each one becomes a data row of damagedSettingsLetNobodyIn.
const QStringList damages{"random bytes before the content",
                          "a section without its bracket",
                          "emptied",
                          "cut in the middle",
                          "no account",
                          "hash of another kind",
                          "hash asking for 4 GiB",
                          "PBKDF2 of 100 million rounds",
                          "a folder in its place"};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<LoginFixture> fx;
    // Shared by all tests: init clears it, and cleanup calls verify on it before the fixture is
    // destroyed.
    StrictDialogs dialogs;

private slots:
    void init() {
        fx = std::make_unique<LoginFixture>();
        dialogs.clear();
    }
    void cleanup() {
        dialogs.verify();
        fx.reset();
    }

    void windowCarriesItsNamesTextsAndFonts() {
        LoginWindow login(dialogs);
        login.present();
        QCOMPARE(login.objectName(), QStringLiteral("loginfrm"));
        QCOMPARE(login.windowTitle(), QStringLiteral("Login"));
        QVERIFY(login.isMaximized());
        // Every widget in this list must be present under its object name.
        for (const char* name : {"Picture1", "Label1", "Label4", "Frame1", "Image1", "Label2",
                                 "Label3", "Text1", "Text2", "Command1", "Command2"})
            QVERIFY2(login.findChild<QWidget*>(QLatin1String(name)), name);
        const auto text = [&](const char* name) {
            return login.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("Label1"), QStringLiteral("WELCOME TO"));
        QCOMPARE(text("Label4"), Business::name());
        QCOMPARE(text("Label2"), QStringLiteral("Username"));
        QCOMPARE(text("Label3"), QStringLiteral("Password"));
        QCOMPARE(button(login, "Command1")->text(), QStringLiteral("Login"));
        QCOMPARE(button(login, "Command2")->text(), QStringLiteral("Reset"));

        // The headings keep their design size where the window is wide enough,
        // and shrink so the business name fits a narrow screen.
        const auto* name = login.findChild<QLabel*>(QStringLiteral("Label4"));
        // At the maximised size from present, the business name fits within the window's width.
        QVERIFY(QFontMetrics(name->font()).horizontalAdvance(name->text()) <= login.width());
        LoginWindow wide(dialogs);
        // 1600 by 900 is wide enough for the headings to keep their design sizes.
        wide.resize(1600, 900);
        wide.show();
        const QFont big = wide.findChild<QLabel*>(QStringLiteral("Label4"))->font();
        QCOMPARE(big.pointSizeF(), 50.25);
        QVERIFY(big.bold());
        QCOMPARE(big.styleHint(), QFont::Serif);
        QCOMPARE(wide.findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF(), 27.75);
        QCOMPARE(box(login, "Text1")->font().pointSizeF(), 15.75);
        QVERIFY(box(login, "Text1")->font().weight() >= QFont::Bold);
        QCOMPARE(button(login, "Command1")->font().pointSizeF(), 12.0);
        QCOMPARE(button(login, "Command1")->font().weight(), QFont::DemiBold);

        // White on black boxes, on a black panel.
        QWidget* Text1 = box(login, "Text1");
        const QImage shot = Text1->grab().toImage();
        // A pixel 6 from the box's right edge, at mid-height, lies in its background. A lightness
        // under 30 counts as black.
        const QColor ground = shot.pixelColor(shot.width() - 6, shot.height() / 2);
        QVERIFY2(ground.lightness() < 30, qPrintable(ground.name()));
        const QWidget* image = login.findChild<QWidget*>(QStringLiteral("Image1"));
        // The emblem area is square.
        QCOMPARE(image->width(), image->height());
    }

    // The emblem and the headings' shadows take longer to draw than the
    // window takes to appear: they follow its first frame.
    void emblemAndShadowsFollowTheFirstFrame() {
        LoginWindow login(dialogs);
        auto* emblem = login.findChild<QLabel*>(QStringLiteral("Image1"));
        auto* name = login.findChild<QLabel*>(QStringLiteral("Label4"));
        // Before present there is no emblem pixmap and no shadow effect.
        QVERIFY(emblem->pixmap().isNull());
        QVERIFY(!name->graphicsEffect());
        login.present();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        // QTRY_VERIFY polls, allowing the emblem to arrive some time after the window is exposed.
        QTRY_VERIFY(!emblem->pixmap().isNull());
        // The emblem is drawn at exactly the label's size.
        QCOMPARE(emblem->pixmap().size(), emblem->size());
        QVERIFY(name->graphicsEffect());
        QVERIFY(login.findChild<QLabel*>(QStringLiteral("Label1"))->graphicsEffect());
    }

    void passwordBoxEchoesStars() {
        LoginWindow login(dialogs);
        login.present();
        // Five keystrokes show as five stars, while text() keeps the digits.
        QTest::keyClicks(box(login, "Text2"), QStringLiteral("24680"));
        QCOMPARE(box(login, "Text2")->echoMode(), QLineEdit::Password);
        QCOMPARE(box(login, "Text2")->displayText(), QStringLiteral("*****"));
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("24680"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The user name is matched case-sensitively, and blanks are not trimmed from either box.
        QTest::newRow("user in capitals") << "CLERK"
                                          << "24680";
        QTest::newRow("user capitalised") << "Clerk"
                                          << "24680";
        QTest::newRow("blank before user") << " clerk"
                                           << "24680";
        QTest::newRow("blank after user") << "clerk "
                                          << "24680";
        QTest::newRow("blank before password") << "clerk"
                                               << " 24680";
        QTest::newRow("blank after password") << "clerk"
                                              << "24680 ";
        QTest::newRow("both empty") << ""
                                    << "";
        QTest::newRow("empty user") << ""
                                    << "24680";
        QTest::newRow("empty password") << "clerk"
                                        << "";
        QTest::newRow("wrong password") << "clerk"
                                        << "24681";
        // The password is compared as text: 024680 and +24680 are not 24680.
        QTest::newRow("leading zero") << "clerk"
                                      << "024680";
        QTest::newRow("with sign") << "clerk"
                                   << "+24680";
        QTest::newRow("user and password swapped") << "24680"
                                                   << "clerk";
    }
    void refusals() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        LoginWindow login(dialogs);
        login.present();
        logIn(login, user, password);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().kind, Kind::Warning);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning!"));
        // The exact message, including its leading and trailing blanks.
        QCOMPARE(dialogs.last().text, QStringLiteral(" Username or Password is incorrect "));
        // Nothing else changes: both boxes keep what was typed.
        QCOMPARE(box(login, "Text1")->text(), user);
        QCOMPARE(box(login, "Text2")->text(), password);
        QVERIFY(!login.mainWindow());
        QVERIFY(login.isVisible());
    }

    void resetEmptiesBothBoxes() {
        LoginWindow login(dialogs);
        login.present();
        // A refusal comes first, so Reset is shown to clear boxes that the refusal left filled.
        logIn(login, QStringLiteral("clerk"), QStringLiteral("wrong"));
        QTest::mouseClick(button(login, "Command2"), Qt::LeftButton);
        QCOMPARE(box(login, "Text1")->text(), QString());
        QCOMPARE(box(login, "Text2")->text(), QString());
        QCOMPARE(dialogs.shown.size(), 1); // the refusal only; Reset says nothing
    }

    void successEmptiesBoxesAndHandsOver() {
        LoginWindow login(dialogs);
        login.present();
        logIn(login);
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(login.mainWindow());
        QVERIFY(login.mainWindow()->isVisible());
        // The main window is visible and loaded, and the login window has hidden itself.
        QVERIFY(login.mainWindow()->isLoaded());
        QVERIFY(!login.isVisible());
        QCOMPARE(box(login, "Text1")->text(), QString());
        QCOMPARE(box(login, "Text2")->text(), QString());
    }

    void focusOrderAndNoDefaultButton() {
        LoginWindow login(dialogs);
        login.present();
        QApplication::setActiveWindow(&login);
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // The user box holds the focus once the window is active.
        QCOMPARE(QApplication::focusWidget(), box(login, "Text1"));
        // Tab moves from the user box to Login, then Reset, then the password box.
        const char* order[] = {"Command1", "Command2", "Text2"};
        for (const char* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
        for (const char* name : {"Command1", "Command2"}) {
            // Neither button is default or auto-default, so Enter in a box presses neither.
            QVERIFY(!button(login, name)->isDefault());
            QVERIFY(!button(login, name)->autoDefault());
        }
    }

    void enterAndEscapePressNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Return and keypad Enter submit nothing from a box or a button, and Escape neither resets
        // nor closes.
        QTest::newRow("Enter in the password box") << "Text2" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the user box") << "Text1" << int(Qt::Key_Enter);
        QTest::newRow("Enter on the Login button") << "Command1" << int(Qt::Key_Return);
        QTest::newRow("Escape on the Reset button") << "Command2" << int(Qt::Key_Escape);
        QTest::newRow("Escape in the password box") << "Text2" << int(Qt::Key_Escape);
    }
    void enterAndEscapePressNothing() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        LoginWindow login(dialogs);
        login.present();
        box(login, "Text1")->setText(QStringLiteral("clerk"));
        box(login, "Text2")->setText(QStringLiteral("24680"));
        QWidget* target = login.findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!login.mainWindow());
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(box(login, "Text1")->text(), QStringLiteral("clerk"));
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("24680"));
    }

    // The password is checked on a thread of its own: the click returns at
    // once, the window shows it is busy and keeps handling events, and the
    // outcome follows.
    void loginIsCheckedOffTheWindowsThread_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("right") << "24680";
        QTest::newRow("wrong") << "13579";
    }
    void loginIsCheckedOffTheWindowsThread() {
        QFETCH(QString, password);
        // Only 24680 is right, so the wrong row expects a refusal when the check ends.
        const bool right = password == "24680";
        // A full-cost hash, so the check is not over before anyone looks.
        QCOMPARE(LoginAccount().setPassword(QStringLiteral("24680")), QString());
        LoginWindow login(dialogs);
        login.present();
        QApplication::setActiveWindow(&login);
        QVERIFY(QTest::qWaitForWindowActive(&login));
        box(login, "Text1")->setText(QStringLiteral("clerk"));
        box(login, "Text2")->setText(password);
        bool timerRan = false;
        // Runs on the first pass of the event loop after the click. Finding isCheckingLogin still
        // true there shows the window handled events while the check was running.
        QTimer::singleShot(0, &login, [&] {
            timerRan = true;
            QVERIFY(login.isCheckingLogin());
            QVERIFY(!login.mainWindow());
        });
        QTest::mouseClick(button(login, "Command1"), Qt::LeftButton);

        // Straight after the click returns, the check is still running and nothing has been
        // decided.
        QVERIFY(login.isCheckingLogin());
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!login.mainWindow());
        // While busy, Login is disabled, both boxes are read-only and a busy cursor is set.
        QVERIFY(!button(login, "Command1")->isEnabled());
        QVERIFY(box(login, "Text1")->isReadOnly());
        QVERIFY(box(login, "Text2")->isReadOnly());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The greyed button does not hand the focus on to "Reset".
        QVERIFY(QApplication::focusWidget() != button(login, "Command2"));

        // waitForLogin returns once the check has finished and its outcome has been applied.
        waitForLogin(login);
        QVERIFY(timerRan);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(button(login, "Command1")->isEnabled());
        QVERIFY(!box(login, "Text2")->isReadOnly());
        // Only the right password opens a main window, and only the wrong one shows a dialog.
        QCOMPARE(bool(login.mainWindow()), right);
        QCOMPARE(dialogs.shown.size(), right ? 0 : 1);
        if (!right) // back where the clerk left it
            QCOMPARE(QApplication::focusWidget(), button(login, "Command1"));
    }

    // A second click while the first is checked starts no second login.
    void secondClickStartsNoSecondLogin() {
        LoginWindow login(dialogs);
        login.present();
        box(login, "Text1")->setText(QStringLiteral("clerk"));
        box(login, "Text2")->setText(QStringLiteral("13579"));
        // Counts the answers. Exactly one answer shows that the extra clicks and the direct call
        // were ignored.
        QSignalSpy finished(&login, &LoginWindow::loginFinished);
        QTest::mouseClick(button(login, "Command1"), Qt::LeftButton);
        QTest::mouseClick(button(login, "Command1"), Qt::LeftButton);
        login.Command1_Click(); // even past the greyed button
        // Reset waits too: the boxes stay as they were sent.
        QTest::mouseClick(button(login, "Command2"), Qt::LeftButton);
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("13579"));
        waitForLogin(login);
        QTest::qWait(50); // room for any further answer to arrive
        // One finished signal and a single refusal, whatever was clicked while the check ran.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialogs.texts(), QStringList{" Username or Password is incorrect "});
    }

    // Closed while the password is checked: the late answer opens nothing.
    void closedWhileCheckingOpensNothing_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("right") << "24680";
        QTest::newRow("wrong") << "13579";
    }
    void closedWhileCheckingOpensNothing() {
        QFETCH(QString, password);
        fx->addLot(7, 2); // a main window would show its alert
        auto login = std::make_unique<LoginWindow>(dialogs);
        login->present();
        box(*login, "Text1")->setText(QStringLiteral("clerk"));
        box(*login, "Text2")->setText(password);
        QTest::mouseClick(button(*login, "Command1"), Qt::LeftButton);
        // Closing the window ends the busy state and the override cursor at once, before the
        // check's answer arrives.
        login->close();
        QVERIFY(!login->isCheckingLogin());
        QVERIFY(!QApplication::overrideCursor());
        QCoreApplication::processEvents();
        login.reset(); // waits for the check to end
        QCoreApplication::processEvents();
        // Nothing was shown: neither a refusal nor the alert a main window would raise for lot 7.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(" / ")));
    }

    // First start: no settings file yet. Only then does the built-in password
    // let the clerk in, and it is stored as a hash from then on.
    void firstStartLetsTheBuiltInPasswordIn() {
        // Deleting the settings file is what makes this a first start.
        QVERIFY(QFile::remove(fx->settings.fileName()));
        LoginWindow login(dialogs);
        login.useDatabase(fx->shop.path, {});
        login.present();
        // Even on a first start, 2468 is refused, so only the built-in password matches.
        logIn(login, QStringLiteral("clerk"), QStringLiteral("2468"));
        QCOMPARE(dialogs.shown.size(), 1);
        logIn(login);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(login.mainWindow());

        const QString stored = QSettings().value(QLatin1String(LoginAccount::HashKey)).toString();
        // The stored hash is Argon2id, with the cost figures given in this prefix.
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")),
                 qPrintable(stored));
        const QByteArray content = bytesOf(fx->settings.fileName());
        QVERIFY(content.contains("argon2id"));
        // The file holds the hash and not the password itself.
        QVERIFY(!content.contains("24680"));
    }

    // A settings file that exists but whose account can't be read lets nobody
    // in: not the built-in password, not the one it held. The clerk is told
    // which file, and the file is left as it was.
    void damagedSettingsLetNobodyIn_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : damages)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void damagedSettingsLetNobodyIn() {
        QFETCH(QString, kind);
        // The Least cost keeps setup quick. The file then holds the tulip-7 account before it is
        // damaged.
        QCOMPARE(LoginAccount().setPassword(QStringLiteral("tulip-7"), PasswordHash::Least),
                 QString());
        const QString file = fx->settings.fileName();
        damage(kind, file);
        // The damaged state that must survive both login attempts.
        const QByteArray damaged = stateOf(file);

        LoginWindow login(dialogs);
        login.useDatabase(fx->shop.path, {});
        login.present();
        // Neither the built-in password nor the password the file held gets in.
        for (const char* password : {"24680", "tulip-7"}) {
            dialogs.clear();
            logIn(login, QStringLiteral("clerk"), QLatin1String(password));
            QCOMPARE(dialogs.shown.size(), 1);
            // Each attempt shows an error naming the settings file, rather than the wrong-password
            // warning, and the password box keeps what was typed.
            QCOMPARE(dialogs.last().kind, Kind::Error);
            QVERIFY2(dialogs.last().text.contains(QDir::toNativeSeparators(file)),
                     qPrintable(dialogs.last().text));
            QVERIFY(!login.mainWindow());
            QCOMPARE(box(login, "Text2")->text(), QLatin1String(password));
        }
        // Hashes whose cost is too high are refused with a message about the time limit.
        if (kind.contains("GiB") || kind.contains("rounds"))
            QVERIFY2(dialogs.last().text.contains("a login may take at most"),
                     qPrintable(dialogs.last().text));
        // The file, or the folder in its place, is exactly as damage left it.
        QCOMPARE(stateOf(file), damaged);
    }

    // With no room for the private copy the account is read from, the file
    // is read in place: the clerk still logs in, and nothing is written.
    void fullTemporaryFolderLocksNobodyOut() {
        // A plain file set as TMPDIR, so that no temporary file can be made inside it.
        const QString blocker = fx->settings.dir.filePath(QStringLiteral("not-a-folder"));
        writeBytes(blocker, "x");
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", blocker.toLocal8Bit());
        const QByteArray before = bytesOf(fx->settings.fileName());
        LoginWindow login(dialogs);
        login.present();
        // A wrong try first, then the right one.
        logIn(login, QStringLiteral("clerk"), QStringLiteral("24681"));
        logIn(login);
        // TMPDIR is put back before any check that could return early: unset if it was unset,
        // otherwise its saved value.
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
        QCOMPARE(dialogs.texts(), QStringList{" Username or Password is incorrect "});
        QVERIFY(login.mainWindow());
        QCOMPARE(bytesOf(fx->settings.fileName()), before); // the cheaper hash stays for now
    }

    // A hash of the earlier form, or below today's cost, logs in once and is
    // replaced by a standard Argon2id one at that login.
    void olderHashIsReplacedAtLogin_data() {
        QTest::addColumn<QString>("stored");
        // Written by the version before Argon2id (PBKDF2, 200 000 rounds).
        QTest::newRow("PBKDF2 of the earlier version")
            << "pbkdf2-sha256$200000$zNlUShhraSA9zDFP71nLjQ==$"
               "RkBtF+RMwpG3jn6FkqwruRNC5Nr8e1Rh8xI2nexH41o=";
        // An Argon2id hash of 24680 made at the Least cost.
        QTest::newRow("Argon2id below the standard cost")
            << PasswordHash::make(Secret::fromText(u"24680"), PasswordHash::Least);
    }
    void olderHashIsReplacedAtLogin() {
        QFETCH(QString, stored);
        // The hash is stored through QSettings and synced, so the window reads it from the file.
        QSettings().setValue(QLatin1String(LoginAccount::HashKey), stored);
        QSettings().sync();
        LoginWindow login(dialogs);
        login.present();
        logIn(login, QStringLiteral("clerk"), QStringLiteral("24681"));
        QCOMPARE(LoginAccount().storedHash(), stored); // a refusal changes nothing
        logIn(login);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(login.mainWindow());
        const QString now = LoginAccount().storedHash();
        // The replacement is a standard-cost Argon2id hash.
        QVERIFY2(now.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")),
                 qPrintable(now));
        // The old hash text no longer appears in the file.
        QVERIFY(!bytesOf(fx->settings.fileName()).contains(stored.toLatin1()));
        QVERIFY(LoginAccount().matches(QStringLiteral("clerk"), QStringLiteral("24680")));
        QCOMPARE(LoginAccount().storedHash(), now); // not made again
    }

    void accountComesFromSettings() {
        // A user name from the settings replaces the default, and the password has blanks around
        // it.
        QSettings().setValue(QLatin1String(LoginAccount::UserKey), QStringLiteral("Meera K"));
        LoginAccount().setPassword(QStringLiteral(" sesame "), PasswordHash::Least);
        LoginWindow login(dialogs);
        login.present();
        // The default login is refused now.
        logIn(login);
        // The password without its blanks is refused too, because the blanks are part of it.
        logIn(login, QStringLiteral("Meera K"), QStringLiteral("sesame"));
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(!login.mainWindow());
        // Only the exact text, blanks included, gets in.
        logIn(login, QStringLiteral("Meera K"), QStringLiteral(" sesame "));
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(login.mainWindow());
    }

    void databaseFailureKeepsLoginUsable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // The first row's folder is never made. The second row points at the junk file written
        // below.
        QTest::newRow("folder missing") << "missing/greenbook.db"
                                        << "does not exist";
        QTest::newRow("not a database") << "notes.db"
                                        << "not a database";
    }
    void databaseFailureKeepsLoginUsable() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const QString path = fx->settings.dir.filePath(file);
        // notes.db is 4096 bytes of 'x': a file that exists but is not a database.
        QFile junk(fx->settings.dir.filePath(QStringLiteral("notes.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        AppSettings::setDatabasePath(path);

        LoginWindow login(dialogs);
        login.present();
        logIn(login);
        QCOMPARE(dialogs.shown.size(), 1);
        // A single error naming the path and the reason, with the window still visible and
        // enabled.
        QCOMPARE(dialogs.last().kind, Kind::Error);
        QVERIFY2(dialogs.last().text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(dialogs.last().text));
        QVERIFY2(dialogs.last().text.contains(reason, Qt::CaseInsensitive),
                 qPrintable(dialogs.last().text));
        QVERIFY(!login.mainWindow());
        QVERIFY(login.isVisible());
        QVERIFY(login.isEnabled());
        // The account was right, so the boxes were emptied as on any good login.
        QCOMPARE(box(login, "Text1")->text(), QString());
        QCOMPARE(box(login, "Text2")->text(), QString());

        // Once the setting names a usable file, the same window logs in.
        AppSettings::setDatabasePath(fx->shop.path);
        logIn(login);
        // No second dialog appears: the earlier error is still the only one shown.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(login.mainWindow());
        QVERIFY(!login.isVisible());
    }

    void loginCreatesAMissingDatabase() {
        const QString path = fx->settings.dir.filePath(QStringLiteral("new.db"));
        AppSettings::setDatabasePath(path);
        LoginWindow login(dialogs);
        login.present();
        logIn(login);
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(login.mainWindow());
        Database db(path);
        // Logging in with a path that has no file creates the database at the current schema
        // version.
        QCOMPARE(Schema::version(db), Schema::CurrentVersion);
    }

    void setPasswordCommand_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("valid");
        // Each row gives the text typed on stdin, the exit code, and the password that must match
        // afterwards.
        QTest::newRow("typed twice") << "n3w-pass\nn3w-pass\n" << 0 << "n3w-pass";
        QTest::newRow("blanks are kept") << " two words \n two words \n" << 0 << " two words ";
        // CR LF line ends are stripped, and a last line without a line end still counts.
        QTest::newRow("CR LF line ends") << "w1nd0ws\r\nw1nd0ws\r\n" << 0 << "w1nd0ws";
        QTest::newRow("no final line end") << "abc\nabc" << 0 << "abc";
        // On failure the password set before the call, 24680, still matches, and the stored hash
        // is unchanged.
        QTest::newRow("mismatch") << "first-try\nfirst-trx\n" << 1 << "24680";
        QTest::newRow("empty") << "\n\n" << 1 << "24680";
        QTest::newRow("second line missing") << "lonely\n" << 1 << "24680";
        QTest::newRow("no input") << "" << 1 << "24680";
    }
    void setPasswordCommand() {
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(QString, valid);
        // The stored hash before the call, which every failing row must leave in place.
        const QString before = LoginAccount().storedHash();
        QString in = input, err;
        QTextStream inStream(&in), errStream(&err);
        LoginAccount account;
        // The leading :: reaches the free function, which the test slot of the same name would
        // otherwise hide.
        QCOMPARE(::setPasswordCommand(inStream, errStream, account), exitCode);
        errStream.flush();
        if (exitCode == 0)
            QVERIFY2(LoginAccount().storedHash().startsWith(
                         QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$")),
                     qPrintable(LoginAccount().storedHash()));
        else
            QCOMPARE(LoginAccount().storedHash(), before);
        // The account object passed to the command matches the expected password.
        QVERIFY(account.matches(QStringLiteral("clerk"), valid));
        if (exitCode == 0)
            QVERIFY(!account.matches(QStringLiteral("clerk"), QStringLiteral("24680")));
        // Nothing typed is echoed back.
        const QString typed = input.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!typed.isEmpty())
            QVERIFY2(!err.contains(typed), qPrintable(err));
        QFile file(fx->settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The settings file must not hold the password as text.
        QVERIFY(!file.readAll().contains(valid.trimmed().toUtf8()));
    }

    // A password that did not reach the file is reported, with the file's
    // name, and the command fails; a damaged file is left as it was.
    void setPasswordSaysWhenNothingWasWritten_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("its folder can't be made") << "folder";
        // Two damage kinds from the shared list are reused here.
        for (const QString& kind : {QStringLiteral("a section without its bracket"),
                                    QStringLiteral("a folder in its place")})
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void setPasswordSaysWhenNothingWasWritten() {
        QFETCH(QString, kind);
        QString file = fx->settings.fileName();
        if (kind == "folder") {
            // A file where the settings folder would have to be.
            const QString blocker = fx->settings.dir.filePath(QStringLiteral("blocker"));
            writeBytes(blocker, "x");
            // Pointing both settings formats at a plain file makes the folder they need impossible
            // to create.
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker);
            // The file name QSettings now uses, which lies under the blocker.
            file = QSettings().fileName();
        } else {
            damage(kind, file);
        }
        const QByteArray before = stateOf(file);
        QString in = QStringLiteral("n3w-pass\nn3w-pass\n"), err;
        QTextStream inStream(&in), errStream(&err);
        LoginAccount account;
        QCOMPARE(::setPasswordCommand(inStream, errStream, account), 1);
        errStream.flush();
        // The message names the file and does not claim that anything was changed.
        QVERIFY2(err.contains(QDir::toNativeSeparators(file)), qPrintable(err));
        QVERIFY2(!err.contains("was changed"), qPrintable(err));
        // Whatever stood at the path before is left exactly as it was.
        QCOMPARE(stateOf(file), before);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
