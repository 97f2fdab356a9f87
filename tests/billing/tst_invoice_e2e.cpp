// A sale through the real program and the real message, input and file boxes,
// answered the way a clerk would: from the login to the printed invoice. The
// boxes are found as the active modal widget and their buttons pressed.

#include "BillingFixture.h"
#include "PdfText.h"
#include "Says.h"
#include "app/AppTestSupport.h"
#include "billing/InvoiceWindow.h"
#include "core/Business.h"
#include "core/Clock.h"
#include "ui/QtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Answers modal boxes in the order they appear, each with the next step.
class ModalScript : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
    };

    ModalScript() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::tick);
        m_timer.start();
    }

    ModalScript& type(const QString& text, std::function<void()> peek = {}) {
        m_steps.append([text, peek](QWidget* w) {
            auto* input = qobject_cast<QInputDialog*>(w);
            if (!input)
                return false;
            if (peek)
                peek();
            input->setTextValue(text);
            input->accept();
            return true;
        });
        return *this;
    }
    ModalScript& press(QMessageBox::StandardButton which) {
        m_steps.append([which](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->button(which))
                return false;
            box->button(which)->click();
            return true;
        });
        return *this;
    }
    ModalScript& saveAs(const QString& path) {
        m_steps.append([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return false;
            // selectFile leaves the name box alone once it has the focus,
            // and the focus comes when the window system gets to it: the
            // name is typed into the box as the clerk would.
            const QFileInfo file(path);
            dialog->setDirectory(file.absolutePath());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name)
                name->setText(file.fileName());
            else
                dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        });
        return *this;
    }

    QList<Seen> seen;
    QString failure;
    bool done() const { return m_steps.isEmpty(); }

private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("answered").toBool())
            return;
        w->setProperty("answered", true);
        QString text = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text = box->text();
        else if (auto* input = qobject_cast<QInputDialog*>(w))
            text = input->labelText();
        seen.append({w->windowTitle(), text});
        if (m_steps.isEmpty() || !m_steps.takeFirst()(w)) {
            failure += QStringLiteral("unexpected box \"%1\"; ").arg(text);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        }
    }

    QTimer m_timer;
    QList<std::function<bool(QWidget*)>> m_steps;
};

} // namespace

class TestInvoiceEndToEnd : public QObject {
    Q_OBJECT

    FixedClock m_clock{QDateTime(QDate(2025, 7, 5), QTime(14, 3, 9))};

private slots:
    void initTestCase() { Clock::setCurrent(&m_clock); }
    void cleanupTestCase() { Clock::setCurrent(nullptr); }

    void cleanup() {
        // A box left open by a failed step must not block the next test.
        while (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
            QApplication::processEvents();
        }
    }

    void saleFromLoginToPrintedPdf() {
        TempSettings settings;
        BillingShop shop;
        AppSettings::setDatabasePath(shop.path);
        LoginAccount().setPassword(QStringLiteral("24680"), PasswordHash::Least);
        QtDialogs dialogs;
        // As on a till with no printer.
        LoginWindow login(dialogs, Database::opener(), [] { return QString(); });
        login.present();
        QVERIFY(QTest::qWaitForWindowExposed(&login));

        ModalScript script;
        script.press(QMessageBox::Ok); // plant 4's lots are running low
        logIn(login);
        MainWindow* main = login.mainWindow();
        QVERIFY(main && main->isVisible());
        main->findChild<QAction*>(QStringLiteral("billfrm"))->trigger();
        auto* found =
            qobject_cast<InvoiceWindow*>(main->windows().existing(QStringLiteral("invoicefrm")));
        QVERIFY(found && found->isVisible());
        InvoiceWindow& window = *found;
        auto label = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
        auto press = [&](const char* name) {
            auto* b = window.findChild<QPushButton*>(name);
            QVERIFY2(b && b->isVisible(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        };

        script.type("3");
        press("AddCust_BTN");
        QCOMPARE(label("CustID_LB"), QStringLiteral("Anita Desai"));

        QString pending;
        script.type("4").type("3", [&] { pending = label("PID_LB1") + "|" + label("PNM_LB1"); });
        press("AddPlant_BTN");
        QCOMPARE(pending,
                 QStringLiteral("4|Hibiscus")); // the plant shows while its quantity is asked
        script.type("9").type("2");
        press("AddPlant_BTN");
        QCOMPARE(label("TAMT_LB"), QStringLiteral("937.5"));

        script.press(QMessageBox::Yes).press(QMessageBox::Ok);
        press("Purchase_BTN");

        const QString pdf = shop.dir.filePath("invoice-1.pdf");
        script.press(QMessageBox::Yes).saveAs(pdf).press(QMessageBox::Ok);
        press("Print_BTN");

        QVERIFY2(script.failure.isEmpty(), qPrintable(script.failure));
        QVERIFY(script.done());
        QCOMPARE(script.seen.first().title, QStringLiteral("ALERT!"));
        QStringList texts;
        for (const auto& s : script.seen.mid(1))
            texts << s.title + ": " + s.text;
        // The printer question and the saved-as notice are the program's own
        // words: checked for their box and for naming the file.
        const QString titled = Business::title() + ": ";
        QVERIFY2(Says::matches(texts, {titled + "Enter Customer ID", titled + "Enter Plant ID",
                                       "Quantity: Enter Quantity\nCurrent Quantity = 5",
                                       titled + "Enter Plant ID",
                                       "Quantity: Enter Quantity\nCurrent Quantity = 10",
                                       "PURCHASE: Really Wanna Made Purchase?",
                                       titled + "Purchase Successfull!", Says::naming("Print: "),
                                       "Save Invoice as PDF: Save Invoice as PDF",
                                       Says::naming(QDir::toNativeSeparators(pdf))}),
                 qPrintable(texts.join(" | ")));

        QCOMPARE(shop.rows("SELECT * FROM bill"), QStringList{"1|3|93750|05-07-2025|5"});
        QCOMPARE(shop.links(), (QList<QPair<int, int>>{{3, 4}, {3, 9}}));
        QCOMPARE(shop.lot(1) + shop.lot(2), 2);
        QCOMPARE(shop.lot(5), 8);
        QCOMPARE(pdfPageCount(pdf), 1);
        // The saved invoice is text: its number, customer, lines and total read back.
        const QString words = pdfWords(pdf);
        for (const char* pattern :
             {R"(INVOICE NUMBER : 1\b)", R"(CUSTOMER NAME : Anita Desai\b)",
              R"(PURCHASED ON : 05-07-2025\b)", R"(^ ?4 Hibiscus .* 3 \S+ *$)",
              R"(^ ?9 \S.* 2 \S+ *$)", R"(TOTAL \S+ 5 937\.5 *$)"})
            QVERIFY2(QRegularExpression(pattern, QRegularExpression::MultilineOption)
                         .match(words)
                         .hasMatch(),
                     qPrintable(QStringLiteral("%1 not in:\n%2").arg(pattern, words)));
    }
};

QTEST_MAIN(TestInvoiceEndToEnd)
#include "tst_invoice_e2e.moc"
