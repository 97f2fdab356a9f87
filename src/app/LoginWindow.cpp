#include "app/LoginWindow.h"
#include "ui/Typography.h"

#include "app/Backdrop.h"
#include "app/BackupNotices.h"
#include "app/LoginAccount.h"
#include "app/MainWindow.h"
#include "app/ScreenFill.h"
#include "core/Secret.h"
#include "data/AppSettings.h"
#include "data/Backup.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "ui/Artwork.h"
#include "ui/Dialogs.h"
#include "ui/FirstFrame.h"
#include "ui/HeadingLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* heading(const QString& name, const QString& text, qreal points, QWidget* parent) {
    auto* label = new HeadingLabel(text, parent);
    label->setObjectName(name);
    label->setFont(Typography::serifBold(points));
    label->setAlignment(Qt::AlignCenter);
    // The width follows the window (see fitHeading), never the other way round.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A soft shadow keeps white letters readable over the lighter leaves. The
// first frame has the plain dark ground and no leaves, so it comes with them.
void addShadow(QLabel* label) {
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 200));
    label->setGraphicsEffect(shadow);
}

// Design size of the square picture: 3495 twips at 15 twips a pixel.
constexpr int EmblemSide = 233;

const char* const Style = R"(
#loginfrm QLabel#Label1, #loginfrm QLabel#Label4 { color: white; }
#loginfrm QFrame#Frame1 { background: black; border: 1px solid #2d6a4f; border-radius: 10px; }
#loginfrm QFrame#Frame1 QLabel { color: white; }
#loginfrm QLineEdit {
    color: white; background: black;
    border: 1px solid #52b788; border-radius: 4px; padding: 4px 8px;
    selection-background-color: #2d6a4f; selection-color: white;
    lineedit-password-character: 42;
}
#loginfrm QLineEdit:focus { border: 2px solid #e2ae3f; padding: 3px 7px; }
#loginfrm QPushButton {
    color: white; background: #2d6a4f;
    border: 1px solid #52b788; border-radius: 5px; padding: 6px 22px;
}
#loginfrm QPushButton:hover { background: #40916c; }
#loginfrm QPushButton:pressed { background: #1b4332; }
#loginfrm QPushButton:disabled { color: #95b8a6; background: #1b4332; border-color: #2d6a4f; }
#loginfrm QPushButton:focus { border: 2px solid #e2ae3f; padding: 5px 21px; }
)";

constexpr qreal WelcomePoints = 27.75;
constexpr qreal NamePoints = 50.25;

// The headings keep their design size where it fits; on a narrow screen they
// shrink so the business name is never cut.
void fitHeading(QLabel* label, qreal designPoints, int width) {
    QFont f = Typography::serifBold(designPoints);
    const int textWidth = QFontMetrics(f).horizontalAdvance(label->text());
    const int room = width - 48;
    if (textWidth > room && textWidth > 0)
        f.setPointSizeF(std::max<qreal>(12, designPoints * room / textWidth));
    label->setFont(f);
}

} // namespace

LoginWindow::LoginWindow(Dialogs& dialogs, DatabaseOpener open, PrinterSource printers,
                         QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_open(std::move(open)),
      m_printers(std::move(printers)) {
    setObjectName(QStringLiteral("loginfrm"));
    setWindowTitle(QStringLiteral("Login"));
    setStyleSheet(QString::fromLatin1(Style));
    resize(1350, 729); // design size, for when the window is restored

    auto* Picture1 = new Backdrop(&Artwork::loginBackground, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Picture1);

    auto* Label1 =
        heading(QStringLiteral("Label1"), QStringLiteral("WELCOME TO"), WelcomePoints, Picture1);
    auto* Label4 = heading(QStringLiteral("Label4"), QStringLiteral("AMBERLEAF NURSERY"),
                           NamePoints, Picture1);
    m_welcome = Label1;
    m_name = Label4;

    auto* Frame1 = new QFrame(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);

    auto* Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(EmblemSide, EmblemSide);

    const QFont fieldFont = Typography::sans(15.75, QFont::Black);
    auto* Label2 = new QLabel(QStringLiteral("Username"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* Label3 = new QLabel(QStringLiteral("Password"), Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
        w->setFont(fieldFont);
    Label2->setBuddy(Text1);
    Label3->setBuddy(Text2);
    // A screen reader announces each box by its caption.
    Text1->setAccessibleName(Label2->text());
    Text2->setAccessibleName(Label3->text());
    Text1->setMinimumWidth(320);
    Text2->setMinimumWidth(320);

    const QFont buttonFont = Typography::sans(12, QFont::DemiBold);
    Command1 = new QPushButton(QStringLiteral("Login"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Reset"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {Command1, Command2}) {
        b->setFont(buttonFont);
        // Enter and Escape press nothing: the clerk logs in with the button only.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setCursor(Qt::PointingHandCursor);
    }

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(18);
    fields->setVerticalSpacing(22);
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Text2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    fields->addLayout(buttons, 2, 0, 1, 2);

    auto* panel = new QHBoxLayout(Frame1);
    panel->setContentsMargins(24, 24, 32, 24);
    panel->setSpacing(32);
    panel->addWidget(Image1, 0, Qt::AlignVCenter);
    panel->addLayout(fields);

    auto* page = new QVBoxLayout(Picture1);
    page->setContentsMargins(24, 24, 24, 24);
    page->addStretch(1);
    page->addWidget(Label1);
    page->addSpacing(6);
    page->addWidget(Label4);
    page->addStretch(3);
    page->addWidget(Frame1, 0, Qt::AlignHCenter);
    page->addStretch(2);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text2);
    Text1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &LoginWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LoginWindow::Command2_Click);

    // Drawn once the window is on screen, as its background is.
    FirstFrame::after(this, [Image1, Label1, Label4] {
        Image1->setPixmap(Artwork::plantEmblem(Image1->size()));
        addShadow(Label1);
        addShadow(Label4);
    });
}

LoginWindow::~LoginWindow() {
    // A check still running answers into a window that is gone: wait for it
    // (a stored hash can't ask for more than a couple of seconds).
    ++m_attempt;
    if (m_checker.joinable())
        m_checker.join();
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void LoginWindow::present() {
    fillScreen(this);
    showMaximized();
    raise();
    activateWindow();
    Text1->setFocus();
}

void LoginWindow::Command1_Click() {
    // One login at a time: a second click while the first is checked does nothing.
    if (m_checking)
        return;
    m_checking = true;
    const int attempt = ++m_attempt;
    const QString user = Text1->text();
    // The only copy of the password this code makes, wiped when the check ends.
    Secret password = Secret::fromText(Text2->text());
    showChecking(true);
    if (!m_main) {
        // The greyed button is on screen first; the main window is then made
        // while the password is checked, posted before the check can answer.
        Command1->repaint();
        QTimer::singleShot(0, this, &LoginWindow::prepareMainWindow);
    }
    if (m_checker.joinable())
        m_checker.join(); // the previous check has answered already
    m_checker = std::thread([this, attempt, user, password = std::move(password)] {
        const LoginAccount::Result result = LoginAccount().logIn(user, password);
        QMetaObject::invokeMethod(
            this,
            [this, attempt, outcome = int(result.outcome), problem = result.problem] {
                finishLogin(attempt, outcome, problem);
            },
            Qt::QueuedConnection);
    });
}

void LoginWindow::prepareMainWindow() {
    if (m_main || !m_checking)
        return;
    QString path = m_databasePath;
    try {
        if (path.isEmpty())
            path = AppSettings::databasePath();
    } catch (const DbError&) {
        return; // told when the login goes on
    }
    if (m_prepared && m_preparedPath == path)
        return;
    m_prepared = makeMainWindow(path);
    m_preparedPath = path;
    // Shown maximized on the same screen, it will most likely get this window's size.
    m_prepared->prepareFirstFrame(size());
}

void LoginWindow::finishLogin(int attempt, int outcome, const QString& problem) {
    if (attempt != m_attempt)
        return; // the window was closed meanwhile
    showChecking(false);
    switch (LoginAccount::Outcome(outcome)) {
    case LoginAccount::Outcome::Unreadable:
        m_dialogs.error(this, problem);
        break;
    case LoginAccount::Outcome::Refused:
        m_dialogs.warning(this, QStringLiteral(" Username or Password is incorrect "),
                          QStringLiteral("Warning!"));
        break;
    case LoginAccount::Outcome::Accepted:
        // Matched exactly: the box holds the account's name.
        m_account = Text1->text();
        Text1->clear();
        Text2->clear();
        if (!m_main && !createMainWindow()) {
            Text1->setFocus();
            break;
        }
        m_main->present();
        hide();
        break;
    }
    m_checking = false;
    if (LoginAccount::Outcome(outcome) == LoginAccount::Outcome::Accepted && m_main &&
        m_main->isVisible())
        emit loggedIn(m_main.get());
    emit loginFinished();
}

void LoginWindow::showChecking(bool on) {
    if (on) {
        m_focusBefore = QApplication::focusWidget();
        // Greyed while focused, "Login" would hand the focus on to "Reset".
        if (Command1->hasFocus())
            Command1->clearFocus();
    }
    Text1->setReadOnly(on);
    Text2->setReadOnly(on);
    Command1->setEnabled(!on);
    if (!on && m_focusBefore && isAncestorOf(m_focusBefore))
        m_focusBefore->setFocus();
    if (on != m_busyCursor) {
        if (on)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
        m_busyCursor = on;
    }
}

void LoginWindow::Command2_Click() {
    if (m_checking)
        return; // the boxes being checked stay as they were sent
    Text1->clear();
    Text2->clear();
}

void LoginWindow::useDatabase(const QString& databasePath, const QString& titleTag) {
    m_databasePath = databasePath;
    m_titleTag = titleTag;
    setWindowTitle(QStringLiteral("Login") + titleTag);
}

std::unique_ptr<MainWindow> LoginWindow::makeMainWindow(const QString& path) const {
    return std::make_unique<MainWindow>(
        m_dialogs,
        // Each connection works for the account logged in; stock movements name it.
        [this, open = m_open, path] {
            auto db = open(path);
            db->setAccount(m_account);
            return db;
        },
        m_printers);
}

bool LoginWindow::createMainWindow() {
    QString path = m_databasePath;
    try {
        if (path.isEmpty())
            path = AppSettings::databasePath();
        // A missing database that was there before is not replaced by an empty one.
        if (const Backup::Traces traces = Backup::tracesOfMissing(path); !traces.files.isEmpty()) {
            m_dialogs.error(this, BackupNotices::missingDatabaseText(path, traces));
            return false;
        }
        // Opened and brought up to date here, so a missing folder or a foreign
        // file is reported before any window depends on it.
        const std::unique_ptr<Database> db = m_open(path);
        Schema::ensure(*db);
        // A file the till cannot write to (read-only, locked) is reported now,
        // not when the first sale is made out.
        db->checkWritable();
    } catch (const DbError& e) {
        QString text = QStringLiteral("The shop's database could not be opened.\n\n") + e.message();
        const QString shown = QDir::toNativeSeparators(path);
        if (!shown.isEmpty() && !e.message().contains(shown))
            text += QStringLiteral("\n\nFile: ") + shown;
        m_dialogs.error(this, text);
        return false;
    }
    if (m_prepared && m_preparedPath == path)
        m_main = std::move(m_prepared);
    else
        m_main = makeMainWindow(path);
    m_prepared.reset();
    m_main->setWindowTitle(m_main->windowTitle() + m_titleTag);
    connect(m_main.get(), &MainWindow::loggedOut, this, &LoginWindow::present);
    // Closing the main window ends the run, even while this window is shown.
    connect(m_main.get(), &MainWindow::closed, this, &QWidget::close);
    return true;
}

void LoginWindow::closeEvent(QCloseEvent* event) {
    // Logged out, closing this window ends the run: a bill or a record left
    // half done in the hidden windows is not thrown away unasked.
    if (m_main && !m_main->mayClose(this)) {
        event->ignore();
        return;
    }
    // A check still running is forgotten; its answer finds no window to open.
    if (m_checking) {
        ++m_attempt;
        m_checking = false;
        showChecking(false);
    }
    // Logged out, the main window must not stay usable without a login.
    if (m_main && m_main->isVisible())
        m_main->close();
    QWidget::closeEvent(event);
}

void LoginWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeading(m_welcome, WelcomePoints, width());
    fitHeading(m_name, NamePoints, width());
}
