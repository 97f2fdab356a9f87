#pragma once

#include "data/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class Database;

// Finds records by the start of any word of their names, whatever the case
// and accents. Each name is folded (accents dropped, case folded) and split
// into words; the table findkey holds, per word, the folded text from that
// word on, so a prefix is one range of its index. The record stores keep it
// in the same transaction as the row.
//
// What is found: a customer by name or contact number, a plant by its common
// or scientific name or its type, a stock lot by its plant's names, an
// employee by name.
class FindIndex {
public:
    enum class Of { Customers, Plants, Lots, Employees };
    struct Found {
        std::int16_t id = 0;
        QString name;   // the record's main name
        QString detail; // lots: how many are left; else empty
    };

    explicit FindIndex(Database& db) : m_db(db) {}

    // The records whose words start with the words of `typed`, names that
    // start so first, then in the order of the matching text; at most `most`.
    QList<Found> find(Of of, const QString& typed, int most);

    // `text` as keys and typed words are compared: accents dropped, case
    // folded, words (letters and digits) separated by one blank.
    static QString fold(const QString& text);
    // The folded text a typed one is looked up by, cut as keys are; empty when
    // it holds no letter or digit.
    static QString prefixOf(const QString& typed);
    // The kind of the keys that find the records of `def` (a lot is found by
    // its plant's); 0 for a table that is not found by name.
    static int kindFinding(const TableDef& def);
    // The first text past every text that starts with `prefix`, compared
    // code point by code point; empty when there is none.
    static QString pastPrefix(const QString& prefix);

    // Replaces the keys of the row (the display texts of every column of
    // `def`, as RecordStore reads them). Tables without names do nothing.
    static void keep(Database& db, const TableDef& def, const QStringList& row);
    static void forget(Database& db, const TableDef& def, std::int16_t id);
    // Whether the keys of `def` are made from its column `column` (a name or a
    // contact number), so a change of it moves them.
    static bool madeOf(const TableDef& def, int column);
    // Makes the keys of every record stored (a migration to the version
    // that brought them).
    static void fillAll(Database& db);

    // The keys of one row as (lead, text) pairs; lead 0 starts the main name.
    struct Key {
        int lead = 1;
        QString text;
        bool operator==(const Key&) const = default;
    };
    static QList<Key> keysOf(const TableDef& def, const QStringList& row);

    static constexpr int KeyChars = 48; // a key is cut to this many characters

private:
    Database& m_db;
};
