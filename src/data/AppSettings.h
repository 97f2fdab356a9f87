#pragma once

#include <QString>

// The per-user settings file. It names the database and holds the login
// account; it never holds a password in clear.
namespace AppSettings {

// The database in use. With "database/engine=postgresql" the shop server
// named by database/host, database/port, database/name (default greenbook),
// database/user and database/options (libpq settings such as
// "sslmode=verify-full"), as a postgresql:// URI without a password; throws
// DbError naming the setting and the file when one of them cannot be used.
// Otherwise the file of the "database/path" setting, or greenbook.db in the
// per-user data folder (created when missing).
QString databasePath();
void setDatabasePath(const QString& path);

// The folder that holds the default database and its backups (private to
// its owner, made when missing).
QString dataFolder();

// The "backup/secondFolder" setting: a folder on another disk (a USB disk, a
// network share) that gets the daily copy too; empty when not set.
QString secondBackupFolder();

// How Print lays out a bill: the invoice as on screen on an A4 page, or a
// narrow receipt for an 80 mm roll printer ("print/layout=receipt80").
enum class PrintLayout { A4, Receipt80 };
PrintLayout printLayout();

// The "money/symbol" setting: the currency symbol of receipts and reports,
// "Rs." when not set; an empty value prints amounts without one.
QString currencySymbol();

// The settings file (when there is one) and its folder are made private to
// their owner; QSettings keeps the mode of the file it rewrites.
void protectFile();

} // namespace AppSettings
