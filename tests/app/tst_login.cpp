#include "AppTestSupport.h"
#include "app/SetPasswordCommand.h"
#include "core/PasswordHash.h"
#include "ui/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <memory>

using Kind = ScriptedDialogs::Kind;

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<LoginFixture> fx;
    ScriptedDialogs dialogs;

private slots:
    void init() {
        fx = std::make_unique<LoginFixture>();
        dialogs.clear();
    }
    void cleanup() { fx.reset(); }

    void windowCarriesItsNamesTextsAndFonts() {
        LoginWindow login(dialogs);
        login.present();
        QCOMPARE(login.objectName(), QStringLiteral("loginfrm"));
        QCOMPARE(login.windowTitle(), QStringLiteral("Login"));
        QVERIFY(login.isMaximized());
        for (const char* name : {"Picture1", "Label1", "Label4", "Frame1", "Image1", "Label2",
                                 "Label3", "Text1", "Text2", "Command1", "Command2"})
            QVERIFY2(login.findChild<QWidget*>(QLatin1String(name)), name);
        const auto text = [&](const char* name) {
            return login.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("Label1"), QStringLiteral("WELCOME TO"));
        QCOMPARE(text("Label4"), QStringLiteral("AMBERLEAF NURSERY"));
        QCOMPARE(text("Label2"), QStringLiteral("Username"));
        QCOMPARE(text("Label3"), QStringLiteral("Password"));
        QCOMPARE(button(login, "Command1")->text(), QStringLiteral("Login"));
        QCOMPARE(button(login, "Command2")->text(), QStringLiteral("Reset"));

        // The headings keep their design size where the window is wide enough,
        // and shrink so the business name fits a narrow screen.
        const auto* name = login.findChild<QLabel*>(QStringLiteral("Label4"));
        QVERIFY(QFontMetrics(name->font()).horizontalAdvance(name->text()) <= login.width());
        LoginWindow wide(dialogs);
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
        const QColor ground = shot.pixelColor(shot.width() - 6, shot.height() / 2);
        QVERIFY2(ground.lightness() < 30, qPrintable(ground.name()));
        const QWidget* image = login.findChild<QWidget*>(QStringLiteral("Image1"));
        QCOMPARE(image->width(), image->height());
    }

    void passwordBoxEchoesStars() {
        LoginWindow login(dialogs);
        login.present();
        QTest::keyClicks(box(login, "Text2"), QStringLiteral("24680"));
        QCOMPARE(box(login, "Text2")->echoMode(), QLineEdit::Password);
        QCOMPARE(box(login, "Text2")->displayText(), QStringLiteral("*****"));
        QCOMPARE(box(login, "Text2")->text(), QStringLiteral("24680"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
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
        QCOMPARE(QApplication::focusWidget(), box(login, "Text1"));
        const char* order[] = {"Command1", "Command2", "Text2"};
        for (const char* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
        for (const char* name : {"Command1", "Command2"}) {
            QVERIFY(!button(login, name)->isDefault());
            QVERIFY(!button(login, name)->autoDefault());
        }
    }

    void enterAndEscapePressNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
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

    void defaultPasswordIsKeptOnlyAsHash() {
        // A fresh install: no hash stored yet.
        QSettings().remove(QLatin1String(LoginAccount::HashKey));
        LoginWindow login(dialogs);
        login.present();
        logIn(login, QStringLiteral("clerk"), QStringLiteral("2468"));
        QCOMPARE(dialogs.shown.size(), 1);
        logIn(login);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(login.mainWindow());

        const QString stored = QSettings().value(QLatin1String(LoginAccount::HashKey)).toString();
        QVERIFY(stored.startsWith(
            QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHash::DefaultIterations)));
        QFile file(fx->settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("pbkdf2-sha256"));
        QVERIFY(!content.contains("24680"));
    }

    void accountComesFromSettings() {
        QSettings().setValue(QLatin1String(LoginAccount::UserKey), QStringLiteral("Meera K"));
        LoginAccount().setPassword(QStringLiteral(" sesame "), 1000);
        LoginWindow login(dialogs);
        login.present();
        logIn(login);
        logIn(login, QStringLiteral("Meera K"), QStringLiteral("sesame"));
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(!login.mainWindow());
        logIn(login, QStringLiteral("Meera K"), QStringLiteral(" sesame "));
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(login.mainWindow());
    }

    void databaseFailureKeepsLoginUsable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "missing/greenbook.db"
                                        << "does not exist";
        QTest::newRow("not a database") << "notes.db"
                                        << "not a database";
    }
    void databaseFailureKeepsLoginUsable() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const QString path = fx->settings.dir.filePath(file);
        QFile junk(fx->settings.dir.filePath(QStringLiteral("notes.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        AppSettings::setDatabasePath(path);

        LoginWindow login(dialogs);
        login.present();
        logIn(login);
        QCOMPARE(dialogs.shown.size(), 1);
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
        QCOMPARE(Schema::version(db), Schema::CurrentVersion);
    }

    void setPasswordCommand_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("valid");
        QTest::newRow("typed twice") << "n3w-pass\nn3w-pass\n" << 0 << "n3w-pass";
        QTest::newRow("blanks are kept") << " two words \n two words \n" << 0 << " two words ";
        QTest::newRow("CR LF line ends") << "w1nd0ws\r\nw1nd0ws\r\n" << 0 << "w1nd0ws";
        QTest::newRow("no final line end") << "abc\nabc" << 0 << "abc";
        QTest::newRow("mismatch") << "first-try\nfirst-trx\n" << 1 << "24680";
        QTest::newRow("empty") << "\n\n" << 1 << "24680";
        QTest::newRow("second line missing") << "lonely\n" << 1 << "24680";
        QTest::newRow("no input") << "" << 1 << "24680";
    }
    void setPasswordCommand() {
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(QString, valid);
        QString in = input, err;
        QTextStream inStream(&in), errStream(&err);
        LoginAccount account;
        QCOMPARE(::setPasswordCommand(inStream, errStream, account), exitCode);
        errStream.flush();
        QVERIFY(account.matches(QStringLiteral("clerk"), valid));
        if (exitCode == 0)
            QVERIFY(!account.matches(QStringLiteral("clerk"), QStringLiteral("24680")));
        // Nothing typed is echoed back.
        const QString typed = input.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!typed.isEmpty())
            QVERIFY2(!err.contains(typed), qPrintable(err));
        QFile file(fx->settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(valid.trimmed().toUtf8()));
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
