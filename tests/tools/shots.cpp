// Walks through the demo shop as a clerk would and saves a picture of the
// screen at each window: greenbook-shots OUTPUT_FOLDER
// Run it on a display of its own (xvfb-run) with HOME pointing at a scratch
// folder, so the demo shop is made fresh and no real settings are touched.
#include "app/DemoMode.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "demo/DemoShop.h"
#include "records/RecordForm.h"
#include "ui/Dialogs.h"
#include "ui/QtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <variant>

namespace {

// Real boxes, except that queued answers are given without showing the box
// and, while `quiet`, information boxes are only printed.
class ShotDialogs final : public Dialogs {
public:
    void information(QWidget* parent, const QString& text, const QString& title = {}) override {
        if (quiet) {
            std::printf("  box: %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"),
                                                                        QLatin1String(" / "))));
            return;
        }
        m_real.information(parent, text, title);
    }
    void warning(QWidget* parent, const QString& text, const QString& title = {}) override {
        m_real.warning(parent, text, title);
    }
    void error(QWidget* parent, const QString& text, const QString& title = {}) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        failed = true;
        if (!quiet)
            m_real.error(parent, text, title);
    }
    bool question(QWidget* parent, const QString& text, const QString& title) override {
        if (!m_answers.isEmpty())
            return std::get<bool>(m_answers.dequeue());
        return m_real.question(parent, text, title);
    }
    std::optional<QString> input(QWidget* parent, const QString& prompt,
                                 const QString& title = {}) override {
        if (!m_answers.isEmpty())
            return std::get<QString>(m_answers.dequeue());
        return m_real.input(parent, prompt, title);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override {
        return m_real.saveFileName(parent, caption, suggested, filter);
    }

    std::optional<QList<int>> counts(QWidget* parent, const QString& prompt,
                                     const QList<Count>& items,
                                     const QString& title = {}) override {
        return m_real.counts(parent, prompt, items, title);
    }

    void type(const QString& text) { m_answers.enqueue(text); }
    void yes() { m_answers.enqueue(true); }
    void no() { m_answers.enqueue(false); }

    bool quiet = false;
    bool failed = false;

private:
    QtDialogs m_real;
    QQueue<std::variant<bool, QString>> m_answers;
};

// Steps run one after another, each after a pause for the screen to settle.
class Walk {
public:
    void then(std::function<void()> step) { m_steps.enqueue(std::move(step)); }
    void start() {
        QTimer::singleShot(700, [this] { next(); });
    }

private:
    void next() {
        if (m_steps.isEmpty()) {
            QApplication::quit();
            return;
        }
        m_steps.dequeue()();
        QTimer::singleShot(700, [this] { next(); });
    }
    QQueue<std::function<void()>> m_steps;
};

} // namespace

int main(int argc, char* argv[]) {
    // The same names as the program, so the demo shop is where --demo puts it.
    QCoreApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QCoreApplication::setApplicationName(QStringLiteral("greenbook"));
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: greenbook-shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(app.arguments().at(1));
    QDir().mkpath(out.path());
    bool ok = true;
    const auto shoot = [&](const QString& name) {
        QApplication::processEvents();
        const QString file = out.filePath(name + QStringLiteral(".png"));
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (screen.isNull() || !screen.save(file)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
            ok = false;
            return;
        }
        std::printf("%s\n", qPrintable(file));
    };

    ShotDialogs dialogs;
    LoginWindow login(dialogs);
    if (!DemoMode::start(login, dialogs, DemoShop::defaultFolder()))
        return 1;
    login.present();

    const auto menu = [&](const char* entry) {
        login.mainWindow()->findChild<QAction*>(QLatin1String(entry))->trigger();
    };
    const auto press = [&](const char* window, const char* button) {
        QWidget* w = login.mainWindow()->windows().window(QLatin1String(window));
        w->findChild<QPushButton*>(QLatin1String(button))->click();
    };

    Walk walk;
    walk.then([&] {
        login.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("clerk"));
        auto* password = login.findChild<QLineEdit*>(QStringLiteral("Text2"));
        password->setText(QStringLiteral("24680"));
        password->setFocus();
        QTimer::singleShot(300, [&] { shoot(QStringLiteral("login")); });
    });
    walk.then([&] {
        // The low-stock alert is a real box over the main window: take it, then close it.
        QTimer::singleShot(900, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                std::fprintf(stderr, "the low-stock alert did not show\n");
                ok = false;
                return;
            }
            std::printf("  alert: %s\n", qPrintable(box->text()));
            shoot(QStringLiteral("main"));
            box->accept();
        });
        login.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // The password is checked on a thread of its own; the alert comes after.
        while (login.isCheckingLogin())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        dialogs.quiet = true;
    });
    walk.then([&] { menu("customer"); });
    walk.then([&] { shoot(QStringLiteral("customers")); });
    walk.then([&] {
        menu("plants");
        // The ficus bonsai makes the best picture of the plant window.
        dialogs.type(QStringLiteral("6"));
        press("plantfrm", "cmdSearch");
    });
    walk.then([&] { shoot(QStringLiteral("plants")); });
    walk.then([&] {
        menu("stock");
        // One of the lots the alert names.
        dialogs.type(QStringLiteral("4"));
        press("stockfrm", "cmdSearch");
    });
    walk.then([&] { shoot(QStringLiteral("stock")); });
    walk.then([&] { menu("employee"); });
    walk.then([&] { shoot(QStringLiteral("employees")); });
    walk.then([&] {
        menu("billfrm");
        dialogs.type(QStringLiteral("3"));
        press("invoicefrm", "AddCust_BTN");
        const std::pair<const char*, const char*> lines[] = {
            {"5", "3"}, {"9", "2"}, {"10", "1"}, {"14", "4"}, {"12", "6"}};
        for (const auto& [plant, quantity] : lines) {
            dialogs.type(QLatin1String(plant));
            dialogs.type(QLatin1String(quantity));
            press("invoicefrm", "AddPlant_BTN");
        }
    });
    walk.then([&] { shoot(QStringLiteral("invoice")); });
    walk.then([&] {
        // A stored bill recalled, and two plants of its second line returned to stock.
        dialogs.yes(); // the composed bill is dropped
        press("invoicefrm", "NewBill_BTN");
        dialogs.type(QStringLiteral("1"));
        dialogs.type(QStringLiteral("2"));
        press("invoicefrm", "cmdSearch");
    });
    walk.then([&] {
        QTimer::singleShot(900, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* second = box ? box->findChild<QSpinBox*>(QStringLiteral("count2")) : nullptr;
            if (!second) {
                std::fprintf(stderr, "the return's box of counts did not show\n");
                ok = false;
                if (box)
                    box->reject();
                return;
            }
            second->setValue(2);
            second->setFocus();
            shoot(QStringLiteral("invoice-return"));
            box->accept();
        });
        dialogs.yes(); // back to stock
        dialogs.no();  // no credit note printed
        press("invoicefrm", "ReturnLines_BTN");
    });
    walk.then([&] { shoot(QStringLiteral("invoice-returned")); });
    walk.then([&] {
        // Every plant's picture, as the demo drew them, on one sheet.
        const auto& plants = DemoShop::plants();
        const int columns = 7, tile = 170, gap = 10, caption = 24;
        const int rows = int((plants.size() + columns - 1) / columns);
        QImage sheet(gap + columns * (tile + gap), gap + rows * (tile + caption + gap),
                     QImage::Format_RGB32);
        sheet.fill(QColor(0xf4, 0xf6, 0xf1));
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font = QApplication::font();
        font.setPointSizeF(9);
        p.setFont(font);
        p.setPen(QColor(0x2b, 0x38, 0x2b));
        for (int i = 0; i < plants.size(); ++i) {
            const QRect cell(gap + (i % columns) * (tile + gap),
                             gap + (i / columns) * (tile + caption + gap), tile, tile);
            const QImage photo(DemoShop::photoFile(DemoShop::defaultFolder(), plants[i]));
            p.drawImage(cell, photo);
            p.drawText(QRect(cell.left(), cell.bottom() + 2, tile, caption),
                       Qt::AlignHCenter | Qt::AlignVCenter, plants[i].common);
        }
        p.end();
        const QString file = out.filePath(QStringLiteral("plant-pictures.png"));
        if (!sheet.save(file))
            ok = false;
        std::printf("%s\n", qPrintable(file));
    });
    walk.start();
    const int code = app.exec();
    return ok && !dialogs.failed ? code : 1;
}
