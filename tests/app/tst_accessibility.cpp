// What a screen reader hears: every text box is named by its label, buttons
// by their captions, and the invoice's value labels by their captions.
#include "AppTestSupport.h"
#include "StrictDialogs.h"
#include "billing/InvoiceWindow.h"
#include "records/CustomerWindow.h"
#include "records/EmployeeWindow.h"
#include "records/PlantWindow.h"
#include "records/StockWindow.h"
#include "ui/ScriptedDialogs.h"

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <memory>

namespace {

// Asks through the accessibility interface, as a screen reader would, rather than reading the
// property. It returns an empty string when no interface exists, so the comparison fails instead
// of crashing.
QString spokenName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The label that names `box`: the one whose buddy it is.
QLabel* labelOf(QWidget& window, QWidget* box) {
    // The first label whose buddy is the box wins. Null means no label names it, which the caller
    // reports with the box's name.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == box)
            return label;
    return nullptr;
}

} // namespace

// This class adds no engine rows, so TestEngine::onServer() keeps its false default and every
// TempShop here is a SQLite file in a temporary folder.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TempShop> shop;
    // One StrictDialogs serves every window made in a test. It is cleared in init() and checked
    // with verify() in cleanup().
    StrictDialogs dialogs;

    // Maps the window name in a data row to a new window. The record windows get a connector to
    // this test's shop. Any other name, including "loginfrm", gives a LoginWindow, which takes no
    // database; the objectName check in everyBoxIsNamedByItsLabel catches a row naming some other
    // window.
    std::unique_ptr<QWidget> make(const QString& name) {
        if (name == QLatin1String("custfrm"))
            return std::make_unique<CustomerWindow>(dialogs, Database::connector(shop->path));
        if (name == QLatin1String("plantfrm"))
            return std::make_unique<PlantWindow>(dialogs, Database::connector(shop->path));
        if (name == QLatin1String("stockfrm"))
            return std::make_unique<StockWindow>(dialogs, Database::connector(shop->path));
        if (name == QLatin1String("empfrm"))
            return std::make_unique<EmployeeWindow>(dialogs, Database::connector(shop->path));
        return std::make_unique<LoginWindow>(dialogs);
    }

private slots:
    // A new shop for each test, so no test sees rows another one left.
    void init() {
        shop = std::make_unique<TempShop>();
        dialogs.clear();
    }
    // Dialogs are verified while the shop still exists, then the shop's folder goes away.
    void cleanup() {
        dialogs.verify();
        shop.reset();
    }

    // Qt Test does not run slots ending in _data as tests, so this one only serves as the shared
    // row source for the two slots below.
    void windows_data() {
        QTest::addColumn<QString>("window");
        // The exact number of text boxes in the window; for the employee window, for example, 9.
        QTest::addColumn<int>("boxes");
        QTest::newRow("customers") << "custfrm" << 6;
        QTest::newRow("plants") << "plantfrm" << 6;
        QTest::newRow("stock") << "stockfrm" << 6;
        QTest::newRow("employees") << "empfrm" << 9;
        QTest::newRow("login") << "loginfrm" << 2;
    }

    void everyBoxIsNamedByItsLabel_data() { windows_data(); }
    void everyBoxIsNamedByItsLabel() {
        QFETCH(QString, window);
        QFETCH(int, boxes);
        const auto w = make(window);
        QCOMPARE(w->objectName(), window);
        const QList<QLineEdit*> found = w->findChildren<QLineEdit*>();
        // Pinning the count means a box added to a window without being checked here makes the
        // test fail.
        QCOMPARE(int(found.size()), boxes);
        QSet<QString> names;
        for (QLineEdit* box : found) {
            const QString what = window + QLatin1Char('/') + box->objectName();
            QLabel* label = labelOf(*w, box);
            QVERIFY2(label, qPrintable(what + " has no label"));
            const QString caption =
                label->text().remove(QRegularExpression(QStringLiteral("\\s*:\\s*$")));
            QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(what));
            QCOMPARE(box->accessibleName(), caption);
            QVERIFY2(!box->accessibleName().contains(QLatin1Char(':')), qPrintable(what));
            QCOMPARE(spokenName(box), caption);
            names.insert(caption);
        }
        // No two boxes of one window sound the same.
        QCOMPARE(int(names.size()), boxes);
    }

    // The login boxes are held to fixed words, apart from whatever their labels say.
    void loginBoxesByName() {
        LoginWindow login(dialogs);
        QCOMPARE(box(login, "Text1")->accessibleName(), QStringLiteral("Username"));
        QCOMPARE(box(login, "Text2")->accessibleName(), QStringLiteral("Password"));
    }

    void buttonsAreReadByTheirCaptions_data() { windows_data(); }
    void buttonsAreReadByTheirCaptions() {
        QFETCH(QString, window);
        const auto w = make(window);
        const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QPushButton* b : buttons) {
            // A button without a caption fails first, named by its object name, since it would
            // have nothing to speak.
            QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));
            QCOMPARE(spokenName(b), b->text());
        }
    }

    void invoiceValuesAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("number") << "BILLNO_LB"
                                << "Invoice number";
        QTest::newRow("customer") << "CustID_LB"
                                  << "Customer name";
        QTest::newRow("address") << "CustADD_LB"
                                 << "Customer address";
        QTest::newRow("contact") << "CustNUM_LB"
                                 << "Customer contact";
        QTest::newRow("date") << "PURDATE_LB"
                              << "Purchased on";
        // Only the first and last of the repeated line labels are named here;
        // everyInvoiceValueHasAName covers the rest.
        QTest::newRow("first plant") << "PID_LB1"
                                     << "Plant ID line 1";
        QTest::newRow("last amount") << "PAMT_LB7"
                                     << "Amount line 7";
        QTest::newRow("total") << "TAMT_LB"
                               << "Total amount";
    }
    void invoiceValuesAreNamedByTheirCaptions() {
        QFETCH(QString, label);
        QFETCH(QString, name);
        InvoiceWindow invoice(dialogs, Database::connector(shop->path), [] { return QString(); });
        auto* l = invoice.findChild<QLabel*>(label);
        QVERIFY(l);
        QCOMPARE(l->accessibleName(), name);
    }

    void everyInvoiceValueHasAName() {
        InvoiceWindow invoice(dialogs, Database::connector(shop->path), [] { return QString(); });
        // Matches object names ending in _LB and at most one digit, such as "TAMT_LB" or
        // "PID_LB1", but not "PID_LB10".
        const QRegularExpression value(QStringLiteral("_LB\\d?$"));
        QSet<QString> names;
        int labels = 0;
        for (QLabel* l : invoice.findChildren<QLabel*>()) {
            // NurseryAddress_LB matches the pattern but is left out of the count.
            if (!value.match(l->objectName()).hasMatch() ||
                l->objectName() == QLatin1String("NurseryAddress_LB"))
                continue;
            ++labels;
            QVERIFY2(!l->accessibleName().isEmpty(), qPrintable(l->objectName()));
            names.insert(l->accessibleName());
        }
        // Customer, number and date, five columns of seven lines, three totals.
        QCOMPARE(labels, 5 + 5 * 7 + 3);
        // As many distinct names as labels means no two values sound the same.
        QCOMPARE(int(names.size()), labels);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
