/*
 * Builds and reads the findkey table, so that records can be found by the start of any word of
 * their names. keysOf turns a row into folded keys through fold, addKeys and cut. keep replaces
 * one record's keys by calling forget and then inserting the new set, and fillAll runs keep over
 * every customer, plant and employee row. find folds the typed text into a prefix, bounds it above
 * with pastPrefix and reads main-name keys (lead 0) before the others, dropping repeated ids.
 * Kinds 1, 2 and 4 tie keys to the cust, plant and emp tables; stock lots are found through kind
 * 2.
 */
#include "data/FindIndex.h"

#include "data/Database.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The kind each table's keys are stored under; 0 for a table without names.
int kindOf(const TableDef& def) {
    if (def.table == TableDef::cust().table)
        return 1;
    if (def.table == TableDef::plant().table)
        return 2;
    if (def.table == TableDef::emp().table)
        return 4;
    return 0;
}

// The columns each kind of keys is made of, the main name first.
QStringList columnsOf(int kind) {
    switch (kind) {
    case 1:
        return {QStringLiteral("cname"), QStringLiteral("ccont")};
    case 2:
        return {QStringLiteral("pcnm"), QStringLiteral("psnm"), QStringLiteral("ptype")};
    case 4:
        return {QStringLiteral("enm")};
    default:
        return {};
    }
}

// Past this many words a name adds no more keys: nobody types the 17th word.
constexpr int MostWordsPerField = 16;

// Cuts to KeyChars UTF-16 units. If the cut lands between the halves of a surrogate pair, the lone
// high surrogate is dropped, so a 48-unit cut ending in one becomes 47 units.
QString cut(QString text) {
    if (text.size() > FindIndex::KeyChars) {
        text.truncate(FindIndex::KeyChars);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

// The keys of one field: the folded text from each word on.
void addKeys(QList<FindIndex::Key>* keys, const QString& field, bool main, bool digitsToo) {
    // Each word starts a key that runs to the end of the field, so "Red Maple Tree" gives "red
    // maple tree", "maple tree" and "tree". Only the first key of the main name gets lead 0.
    const QStringList words = FindIndex::fold(field).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size() && i < MostWordsPerField; ++i)
        keys->append({main && i == 0 ? 0 : 1, cut(words.mid(i).join(QLatin1Char(' ')))});
    // A number typed without its spaces or dashes still finds it.
    if (digitsToo && words.size() > 1) {
        QString digits;
        for (QChar c : field)
            if (c.isDigit())
                digits += c;
        if (!digits.isEmpty())
            keys->append({1, cut(digits)});
    }
}

} // namespace

QString FindIndex::fold(const QString& text) {
    // Compatibility decomposition splits an accented letter into its base letter plus combining
    // marks, which the loop below drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    bool gap = false;
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed[i];
        char32_t code = c.unicode();
        qsizetype width = 1;
        // A surrogate pair is read as one code point, so that its category and letter test are
        // right; width 2 then skips both halves.
        if (c.isHighSurrogate() && i + 1 < decomposed.size() &&
            decomposed[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, decomposed[i + 1]);
            width = 2;
        }
        const auto category = QChar::category(code);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing) {
            i += width - 1;
            continue; // the accent of a letter before it
        }
        // Any run of non-letters becomes one blank, and only between words, because the blank is
        // written just before a following letter. " O'Brien, Ann " gives "O Brien Ann", then "o
        // brien ann".
        if (QChar::isLetterOrNumber(code)) {
            if (gap && !out.isEmpty())
                out += QLatin1Char(' ');
            gap = false;
            out += decomposed.mid(i, width);
        } else {
            gap = true;
        }
        i += width - 1;
    }
    return out.toCaseFolded();
}

QString FindIndex::prefixOf(const QString& typed) {
    return cut(fold(typed));
}

int FindIndex::kindFinding(const TableDef& def) {
    // A stock lot has no names of its own and is found by its plant's keys.
    return def.table == TableDef::stock().table ? kindOf(TableDef::plant()) : kindOf(def);
}

QString FindIndex::pastPrefix(const QString& prefix) {
    QList<uint> codes = prefix.toUcs4();
    while (!codes.isEmpty()) {
        // Bumps the last code point, skipping the surrogate range. A last code point of 0x10FFFF
        // is dropped and the one before it bumped instead, so "abc" gives "abd", and a text made
        // only of 0x10FFFF gives empty.
        uint last = codes.takeLast() + 1;
        if (last >= 0xD800 && last <= 0xDFFF)
            last = 0xE000;
        if (last <= 0x10FFFF) {
            codes << last;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()),
                                     codes.size());
        }
    }
    return {};
}

bool FindIndex::madeOf(const TableDef& def, int column) {
    // An index outside the table's columns, or a table of kind 0, yields false.
    return column >= 0 && column < def.columns.size() &&
           columnsOf(kindOf(def)).contains(def.columns[column].name);
}

QList<FindIndex::Key> FindIndex::keysOf(const TableDef& def, const QStringList& row) {
    QList<Key> keys;
    const int kind = kindOf(def);
    const QStringList columns = columnsOf(kind);
    for (qsizetype i = 0; i < columns.size(); ++i)
        // The main name leads; a customer's contact number is found by its digits too.
        addKeys(&keys, row.value(def.indexOf(columns[i])), i == 0, kind == 1 && i == 1);
    // One row per text: the main name's own key wins over the same text elsewhere.
    QList<Key> out;
    QSet<QString> seen;
    // Two passes: a text that is both a lead 0 key and a lead 1 key keeps only its lead 0 row, so
    // a plant named "Rose" of type "rose" stores "rose" once.
    for (const Key& k : keys)
        if (k.lead == 0 && !seen.contains(k.text)) {
            seen.insert(k.text);
            out << k;
        }
    for (const Key& k : keys)
        if (!seen.contains(k.text)) {
            seen.insert(k.text);
            out << k;
        }
    return out;
}

void FindIndex::keep(Database& db, const TableDef& def, const QStringList& row) {
    const int kind = kindOf(def);
    if (kind == 0 || row.isEmpty())
        return;
    // The first display column holds the id. The old keys are cleared first, so a renamed record
    // keeps no stale words.
    const int id = row.first().toInt();
    forget(db, def, std::int16_t(id));
    for (const Key& k : keysOf(def, row))
        db.query(QStringLiteral("INSERT INTO findkey (kind, id, lead, word) VALUES (?, ?, ?, ?)"),
                 {kind, id, k.lead, k.text});
}

void FindIndex::forget(Database& db, const TableDef& def, std::int16_t id) {
    const int kind = kindOf(def);
    if (kind == 0)
        return;
    db.query(QStringLiteral("DELETE FROM findkey WHERE kind = ? AND id = ?"), {kind, int(id)});
}

void FindIndex::fillAll(Database& db) {
    for (const TableDef* def : {&TableDef::cust(), &TableDef::plant(), &TableDef::emp()}) {
        // Every row is read before keep starts writing findkey rows.
        QList<QStringList> rows;
        QSqlQuery q =
            db.run(QStringLiteral("SELECT %1 FROM %2").arg(def->selectList(), def->table));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < def->columns.size(); ++i)
                row << q.value(i).toString();
            rows << row;
        }
        for (const QStringList& row : rows)
            keep(db, *def, row);
    }
}

QList<FindIndex::Found> FindIndex::find(Of of, const QString& typed, int most) {
    const QString low = prefixOf(typed);
    // Text with no letter or digit, or a most of zero or less, returns nothing without running a
    // query.
    if (low.isEmpty() || most <= 0)
        return {};
    const QString high = pastPrefix(low);
    QString sql;
    int kind = 0;
    switch (of) {
    case Of::Customers:
        kind = 1;
        sql = QStringLiteral("SELECT k.id, c.cname, '' FROM findkey k JOIN cust c ON c.cid = k.id");
        break;
    case Of::Plants:
        kind = 2;
        sql = QStringLiteral("SELECT k.id, p.pcnm, '' FROM findkey k JOIN plant p ON p.pid = k.id");
        break;
    case Of::Employees:
        kind = 4;
        sql = QStringLiteral("SELECT k.id, e.enm, '' FROM findkey k JOIN emp e ON e.eid = k.id");
        break;
    case Of::Lots:
        kind = 2;
        sql = QStringLiteral("SELECT s.sid, p.pcnm, s.squantity FROM findkey k JOIN plant p ON "
                             "p.pid = k.id JOIN stock s ON s.pid = k.id");
        break;
    }
    sql += QStringLiteral(" WHERE k.kind = ? AND k.lead = ? AND k.word >= ?");
    // With no text past the prefix, the range is left open above.
    if (!high.isEmpty())
        sql += QStringLiteral(" AND k.word < ?");
    sql += of == Of::Lots ? QStringLiteral(" ORDER BY k.word, k.id, s.sid LIMIT ?")
                          : QStringLiteral(" ORDER BY k.word, k.id LIMIT ?");

    QList<Found> out;
    QSet<int> seen;
    // A record may match by several of its words: ask for a few more rows.
    const int asked = most * 2 + 4;
    // The lead 0 pass runs first, so records whose main name starts with the text come first. seen
    // spans both passes, so a record is never listed twice.
    for (int lead : {0, 1}) {
        QVariantList values{kind, lead, low};
        if (!high.isEmpty())
            values << high;
        values << asked;
        // Kept prepared: the same few texts come at every keystroke.
        Database::Statement q = m_db.query(sql, values);
        while (q.next() && out.size() < most) {
            const int id = q.value(0).toInt();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            Found f{std::int16_t(id), q.value(1).toString(), {}};
            if (of == Of::Lots)
                f.detail = QStringLiteral("%1 left").arg(q.value(2).toLongLong());
            out << f;
        }
        if (out.size() >= most)
            break;
    }
    return out;
}
