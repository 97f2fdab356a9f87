// The password is never kept in clear: not in the settings file, not in the
// database, not in anything the program writes to its logs or stderr.

#include "ReliabilityKit.h"
#include "StrictDialogs.h"
#include "app/LoginAccount.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/SetPasswordCommand.h"
#include "billing/InvoiceWindow.h"
#include "data/AppSettings.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <functional>

namespace {

QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    captured << message;
}

// Every form a clear password could take in a file.
QList<QByteArray> forms(const QString& password) {
    QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    return {password.toUtf8(), utf16, password.toUtf8().toBase64(), password.toUtf8().toHex()};
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings file and the database with its journal files.
QStringList filesToSearch(const QString& dbPath) {
    return {QSettings().fileName(), dbPath, dbPath + "-wal", dbPath + "-shm"};
}

// Sends stderr to a file for the life of the object.
class StderrCapture {
public:
    explicit StderrCapture(const QString& path) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

} // namespace

class TestSecrets : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString dbPath;
    StrictDialogs dialogs;

    void expectNowhere(const QString& password) {
        for (const QString& file : filesToSearch(dbPath)) {
            const QByteArray bytes = bytesOf(file);
            for (const QByteArray& form : forms(password))
                QVERIFY2(!bytes.contains(form), qPrintable(file + " holds " + form));
        }
    }

    // Logs in, sells one plant from the invoice window and logs out, with
    // every message of the program and its stderr captured.
    QStringList session(const QString& password, const std::function<void()>& alsoDo = {}) {
        const QString errFile = dir->filePath("stderr.txt");
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        {
            StderrCapture redirect(errFile);
            if (alsoDo)
                alsoDo();
            LoginWindow login(dialogs);
            // The shop comes from here, not the settings: a first start has none.
            login.useDatabase(dbPath, {});
            login.present();
            login.findChild<QLineEdit*>("Text1")->setText("clerk");
            login.findChild<QLineEdit*>("Text2")->setText(password);
            login.Command1_Click();
            if (!QTest::qWaitFor([&] { return !login.isCheckingLogin(); }, 60000))
                captured << QStringLiteral("(the login was never decided)");
            if (MainWindow* main = login.mainWindow()) {
                main->findChild<QAction*>("billfrm")->trigger();
                auto* invoice = main->findChild<InvoiceWindow*>();
                dialogs.type("1").type("1").type("2").yes();
                for (const char* b : {"AddCust_BTN", "AddPlant_BTN", "Purchase_BTN"})
                    invoice->findChild<QPushButton*>(b)->click();
                main->findChild<QAction*>("logout")->trigger();
                main->close();
            }
        }
        qInstallMessageHandler(previous);
        QStringList out = captured;
        const QByteArray err = bytesOf(errFile);
        if (!err.isEmpty())
            out << QString::fromUtf8(err);
        return out;
    }

private slots:
    // The capture itself sees both ways out.
    void captureSeesMessagesAndStderr() {
        const QStringList seen = session(QStringLiteral("no such password"), [] {
            qWarning("a message");
            std::fprintf(stderr, "a line on stderr\n");
        });
        QVERIFY2(seen.contains("a message"), qPrintable(seen.join(" | ")));
        QVERIFY2(seen.last().contains("a line on stderr"), qPrintable(seen.join(" | ")));
    }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
        QCoreApplication::setApplicationName(QStringLiteral("greenbook-secrets"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir->filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->filePath("settings"));
        dbPath = dir->filePath("greenbook.db");
        rel::seedShop(dbPath);
        dialogs.clear();
    }
    void cleanup() {
        dialogs.verify();
        dir.reset();
    }

    void defaultPasswordIsNotInClear() {
        // A first start: no settings file yet, so the default lets the clerk in
        // and is stored as a hash.
        QVERIFY(!QFileInfo::exists(QSettings().fileName()) ||
                LoginAccount().storedHash().isEmpty());
        const QStringList said = session(QStringLiteral("24680"));
        QVERIFY(LoginAccount().storedHash().startsWith("$argon2id$"));
        QCOMPARE(dialogs.texts().mid(3),
                 QStringList({"Really Wanna Made Purchase?", "Purchase Successfull!"}));
        {
            Database db(dbPath);
            QCOMPARE(db.scalar("SELECT count(*) FROM bill").toInt(), 1);
        }
        expectNowhere(QStringLiteral("24680"));
        for (const QString& line : said)
            QVERIFY2(!line.contains("24680"), qPrintable(line));
    }

    void newPasswordIsNotInClear() {
        const QString password = QStringLiteral("Tulsi-Rose-93!");
        QString typed = password + "\n" + password + "\n";
        QTextStream in(&typed);
        QString said;
        QTextStream err(&said);
        LoginAccount account;
        QCOMPARE(setPasswordCommand(in, err, account), 0);
        QVERIFY(!said.contains(password));
        expectNowhere(password);
        expectNowhere(QStringLiteral("24680"));

        const QStringList logged = session(password);
        QVERIFY2(dialogs.texts().contains("Purchase Successfull!"),
                 qPrintable(dialogs.texts().join(" / ")));
        expectNowhere(password);
        for (const QString& line : logged)
            QVERIFY2(!line.contains(password), qPrintable(line));
        // Nothing at all is logged, but what the headless test platform says
        // about itself (a desktop session has no such notices).
        QStringList own;
        for (const QString& line : logged)
            if (!line.startsWith("This plugin does not support"))
                own << line;
        QVERIFY2(own.isEmpty(), qPrintable(own.join("\n")));

        // A refused login logs nothing either.
        dialogs.clear();
        const QStringList refused = session(QStringLiteral("wrong-") + password);
        QCOMPARE(dialogs.texts(), QStringList{" Username or Password is incorrect "});
        for (const QString& line : refused)
            QVERIFY2(line.startsWith("This plugin does not support"), qPrintable(line));
    }

    // The running program can't leave a core file with a password in it, nor
    // have its memory read by another process of the same user. Seen from
    // outside while it waits for a password to be typed.
    void programRunsWithoutCoreDumps() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir->path());
        env.insert("XDG_CONFIG_HOME", dir->filePath("config"));
        env.insert("XDG_DATA_HOME", dir->filePath("data"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(GREENBOOK_EXE), {QStringLiteral("--set-password")});
        QVERIFY(program.waitForStarted());
        program.setReadChannel(QProcess::StandardError);
        QVERIFY(program.waitForReadyRead(30000)); // the prompt: main has run
        const QString proc = QStringLiteral("/proc/%1/").arg(program.processId());
        const QByteArray limits = bytesOf(proc + "limits");
        const qsizetype at = limits.indexOf("Max core file size");
        QVERIFY2(at >= 0, limits.constData());
        const QList<QByteArray> fields =
            limits.mid(at, limits.indexOf('\n', at) - at).simplified().split(' ');
        QCOMPARE(fields.value(4), QByteArray("0")); // soft limit
        QCOMPARE(fields.value(5), QByteArray("0")); // hard limit
        // Not dumpable: the kernel hands the process's /proc files to root.
        if (::getuid() != 0)
            QCOMPARE(QFileInfo(proc + "environ").ownerId(), 0u);
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 1); // nothing typed, nothing changed
    }
};

QTEST_MAIN(TestSecrets)
#include "tst_secrets.moc"
