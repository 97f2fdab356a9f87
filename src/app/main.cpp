#include "AppSettings.h"
#include "Database.h"
#include "Schema.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Amberleaf"));
    QApplication::setApplicationName(QStringLiteral("greenbook"));
    Database db(AppSettings::databasePath());
    Schema::ensure(db);
    QLabel label(QStringLiteral("Amberleaf Nursery"));
    label.setWindowTitle(QStringLiteral("Login"));
    label.show();
    return app.exec();
}
