#include "data/TableDef.h"

#include "core/Money.h"

#include <QStringList>
#include <algorithm>

using Kind = ColumnDef::Kind;

namespace {

// No amount stored may pass the largest one the program computes with, so no
// sum of them wraps around; version 4 bounds them.
const QString MaxCents = QString::number(Money::MaxCents);

// A table of one row, `one` = 1, holding the last number given out in `last`.
TableDef counter(const QString& table, const QString& last, int since) {
    return TableDef{table,
                    {{.name = "one",
                      .kind = Kind::Int16,
                      .key = true,
                      .check = "one = 1",
                      .nullable = true,
                      .typeChecked = false},
                     {.name = last, .kind = Kind::Whole}},
                    0,
                    {},
                    since};
}

} // namespace

QString TableDef::selectList() const {
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

int TableDef::indexOf(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return i;
    return -1;
}

TableDef TableDef::asOf(int version) const {
    TableDef then = *this;
    then.columns.clear();
    for (const ColumnDef& c : columns)
        if (std::max(c.since, since) <= version) {
            then.columns << c;
            if (version < c.checkSince)
                then.columns.back().check = c.checkBefore;
        }
    then.indexes.clear();
    for (const IndexDef& i : indexes)
        if (std::max(i.since, since) <= version)
            then.indexes << i;
    then.bounds.clear();
    for (const BoundDef& b : bounds)
        if (std::max(b.since, since) <= version)
            then.bounds << b;
    return then;
}

const TableDef& TableDef::cust() {
    static const TableDef def{QStringLiteral("cust"),
                              {{"cid", "Customer ID", Kind::Int16, true},
                               {"cname", "Name", Kind::Text},
                               {"cadd", "Address", Kind::Text},
                               {"ccont", "Contact No.", Kind::Text},
                               {"cmail", "E-mail ID", Kind::Text},
                               {"regdate", "Registration Date", Kind::Text}},
                              6,
                              // The list of customers sorts by these, a page at a time.
                              {{.name = "cust_cname", .columns = {"cname", "cid"}, .since = 11},
                               {.name = "cust_ccont", .columns = {"ccont", "cid"}, .since = 11}}};
    return def;
}

const TableDef& TableDef::plant() {
    static const TableDef def{
        QStringLiteral("plant"),
        {{"pid", "Plant ID", Kind::Int16, true},
         {"pcnm", "Plant Common Name", Kind::Text},
         {"psnm", "Plant Scientific Name", Kind::Text},
         {"ptype", "Plant Type", Kind::Text},
         {"Page", "Plant Age", Kind::Text},
         {"pprice", "Plant Price", Kind::Money, false, "pprice >= 0"},
         // A file path as long as the system allows.
         {.name = "pphoto", .label = "Plant Picture", .kind = Kind::Text, .maxChars = 4096}},
        6,
        {{.name = "plant_pcnm", .columns = {"pcnm", "pid"}, .since = 11},
         {.name = "plant_psnm", .columns = {"psnm", "pid"}, .since = 11},
         {.name = "plant_ptype", .columns = {"ptype", "pid"}, .since = 11},
         {.name = "plant_pprice", .columns = {"pprice", "pid"}, .since = 11}},
        1,
        {{"plant_price_limit", {"pprice"}, "pprice <= " + MaxCents, 4}}};
    return def;
}

const TableDef& TableDef::stock() {
    static const TableDef def{QStringLiteral("stock"),
                              {{"sid", "Stock ID", Kind::Int16, true},
                               {"pid", "Plant ID", Kind::Int16},
                               {"stype", "Stock Type", Kind::Text},
                               {"squantity", "Stock Quantity", Kind::Int16},
                               {"sprice", "Stock Price", Kind::Text},
                               {"stockdate", "Stock Date", Kind::Text}},
                              6,
                              {{"stock_pid", {"pid", "sid"}},
                               {"stock_squantity", {"squantity", "sid"}},
                               {.name = "stock_stype", .columns = {"stype", "sid"}, .since = 11}}};
    return def;
}

const TableDef& TableDef::emp() {
    static const TableDef def{QStringLiteral("emp"),
                              {{"eid", "Employee ID", Kind::Int16, true},
                               {"enm", "Name", Kind::Text},
                               {"epost", "Post", Kind::Text},
                               {"econt", "Contact No.", Kind::Text},
                               {"edob", "Date of Birth", Kind::Text},
                               {"eadd", "Address", Kind::Text},
                               {"egen", "Gender", Kind::Text},
                               {"ebgrp", "Blood Group", Kind::Text},
                               {"edoj", "Date of Joining", Kind::Text}},
                              9,
                              {{.name = "emp_enm", .columns = {"enm", "eid"}, .since = 11},
                               {.name = "emp_epost", .columns = {"epost", "eid"}, .since = 11}}};
    return def;
}

// Which customer bought which plant, one row per bill line, numbered in the
// order they were stored.
const TableDef& TableDef::custplant() {
    static const TableDef def{
        QStringLiteral("custplant"),
        {{"cid", {}, Kind::Int16}, {"pid", {}, Kind::Int16}, {"cpid", {}, Kind::Serial, true}},
        0,
        {{"custplant_cid", {"cid", "cpid"}}}};
    return def;
}

const TableDef& TableDef::bill() {
    static const TableDef def{
        QStringLiteral("bill"),
        {{.name = "bid", .kind = Kind::Whole, .key = true, .check = "bid >= 1", .nullable = true},
         {"cid", {}, Kind::Int16},
         {"amount", {}, Kind::Money},
         {"purdate", {}, Kind::Text},
         {"purquantity", {}, Kind::Whole}},
        0,
        {{"bill_cid", {"cid", "bid"}}},
        1,
        {{"bill_amount_limit", {"amount"}, "amount BETWEEN 0 AND " + MaxCents, 4}}};
    return def;
}

// Bills keep their own lines, so a recalled bill shows what was sold on it.
const TableDef& TableDef::billitem() {
    static const TableDef def{
        QStringLiteral("billitem"),
        {{.name = "bid", .kind = Kind::Whole, .key = true, .typeChecked = false},
         {.name = "line",
          .kind = Kind::Int16,
          .key = true,
          .check = "line BETWEEN 1 AND 7",
          .typeChecked = false},
         {.name = "pid", .kind = Kind::Int16},
         {.name = "pname", .kind = Kind::Text},
         {.name = "unitcost", .kind = Kind::Money, .check = "unitcost >= 0"},
         {.name = "qty", .kind = Kind::Whole, .check = "qty >= 1"},
         {.name = "amount", .kind = Kind::Money}},
        0,
        {{.name = "billitem_pid", .columns = {"pid", "bid"}, .since = 6}},
        2,
        // A line's amount is its price times its quantity, within the limit.
        {{"billitem_amount_limit",
          {"unitcost", "qty", "amount"},
          QStringLiteral("unitcost <= %1 AND amount BETWEEN 0 AND %1 AND amount = unitcost * qty")
              .arg(MaxCents),
          4}}};
    return def;
}

// The bill counter row: a commit takes it before choosing the bill's number,
// so two tills committing at once number their bills in turn.
const TableDef& TableDef::billcounter() {
    static const TableDef def =
        counter(QStringLiteral("billcounter"), QStringLiteral("lastbid"), 3);
    return def;
}

// The identity a till gave each bill when it was made out, stored with the
// bill: a purchase whose outcome was not known is looked up by it, and a bill
// is never stored twice under it. Bills stored before have none.
const TableDef& TableDef::billtoken() {
    static const TableDef def{
        QStringLiteral("billtoken"),
        {{.name = "token", .kind = Kind::Text, .key = true, .check = "token IS NOT NULL"},
         {.name = "bid", .kind = Kind::Whole}},
        0,
        {},
        5};
    return def;
}

// The bill's purchase date ("dd-MM-yyyy" text in `bill`) as "yyyy-MM-dd", which
// sorts as dates do, so a day or a range of days is one index range. Written
// with the bill; the bill table itself keeps its columns.
const TableDef& TableDef::billday() {
    static const TableDef def{
        QStringLiteral("billday"),
        {{.name = "bid", .kind = Kind::Whole, .key = true, .typeChecked = false},
         {.name = "day", .kind = Kind::Text, .check = "day IS NOT NULL AND day LIKE '____-__-__'"}},
        0,
        {{.name = "billday_day", .columns = {"day", "bid"}}},
        6};
    return def;
}

// Every record that can be found by name has a row here for each word of its
// names, holding the folded text from that word to the end (see FindIndex).
// `lead` is 0 for the key that starts the record's main name, so names that
// begin with the typed text come before names that merely contain a word so.
const TableDef& TableDef::findkey() {
    static const TableDef def{
        QStringLiteral("findkey"),
        {{.name = "kind", .kind = Kind::Int16},
         {.name = "id", .kind = Kind::Int16},
         {.name = "lead", .kind = Kind::Int16, .check = "lead IN (0, 1)"},
         {.name = "word", .kind = Kind::Text, .check = "word IS NOT NULL", .bytewise = true}},
        0,
        {{"findkey_word", {"kind", "lead", "word", "id"}}, {"findkey_id", {"kind", "id"}}},
        7};
    return def;
}

const TableDef& TableDef::shopsetting() {
    static const TableDef def{
        QStringLiteral("shopsetting"),
        {{.name = "name", .kind = Kind::Text, .key = true, .check = "name IS NOT NULL"},
         {.name = "value", .kind = Kind::Text}},
        0,
        {},
        7};
    return def;
}

// One row per change of a lot's quantity, written in the transaction that
// makes the change: a lot's quantity is the sum of its rows. Rows are never
// changed or removed; a lot deleted keeps its rows, the last one taking it to
// nothing. `bid` names the bill of a sale or a void, `rid` the return that
// put plants back.
const TableDef& TableDef::stockjournal() {
    static const TableDef def{
        QStringLiteral("stockjournal"),
        {{.name = "jid", .kind = Kind::Serial, .key = true},
         {.name = "movedat", .kind = Kind::Text},
         {.name = "sid", .kind = Kind::Int16},
         {.name = "pid", .kind = Kind::Int16},
         {.name = "delta", .kind = Kind::Whole},
         {.name = "kind",
          .kind = Kind::Text,
          .check = "kind IN ('opening', 'added', 'deleted', 'sale', 'void', 'receipt', "
                   "'writeoff', 'corrected', 'return')",
          .checkSince = 12,
          .checkBefore = "kind IN ('opening', 'added', 'deleted', 'sale', 'void', 'receipt', "
                         "'writeoff', 'corrected')"},
         {.name = "bid",
          .kind = Kind::Whole,
          .check = "bid IS NULL OR bid >= 1",
          .nullable = true,
          .typeChecked = false},
         {.name = "reason", .kind = Kind::Text},
         {.name = "account", .kind = Kind::Text},
         {.name = "rid",
          .kind = Kind::Whole,
          .check = "rid IS NULL OR rid >= 1",
          .since = 12,
          .nullable = true,
          .typeChecked = false}},
        0,
        // A lot's or a plant's movements newest first, a bill's and a return's.
        {{"stockjournal_sid", {"sid", "jid"}},
         {"stockjournal_pid", {"pid", "jid"}},
         {"stockjournal_bid", {"bid"}},
         {.name = "stockjournal_rid", .columns = {"rid"}, .since = 12}},
        8};
    return def;
}

// A plant's own reorder level, set by the owner; a plant without a row here
// has the usual one. Kept by plant id, as the plant's lots and bill lines are,
// so it stays with the id when the plant record is removed.
const TableDef& TableDef::reorderlevel() {
    static const TableDef def{
        QStringLiteral("reorderlevel"),
        {{.name = "pid", .kind = Kind::Int16, .key = true},
         {.name = "level", .kind = Kind::Int16, .check = "level BETWEEN 0 AND 32767"}},
        0,
        {},
        9};
    return def;
}

// A bill voided keeps its row, its lines and its number; this row says it is
// void. One per bill, so no bill is voided twice.
const TableDef& TableDef::billvoid() {
    static const TableDef def{
        QStringLiteral("billvoid"),
        {{.name = "bid", .kind = Kind::Whole, .key = true, .check = "bid >= 1"},
         {.name = "voidedat", .kind = Kind::Text},
         {.name = "reason", .kind = Kind::Text},
         {.name = "account", .kind = Kind::Text}},
        0,
        {},
        10};
    return def;
}

// A return of part of a bill: its own number, the bill, when and by whom, and
// whether the plants went back to their lots (1) or were written off (0).
const TableDef& TableDef::billreturn() {
    static const TableDef def{
        QStringLiteral("billreturn"),
        {{.name = "rid", .kind = Kind::Whole, .key = true, .check = "rid >= 1"},
         {.name = "bid", .kind = Kind::Whole, .check = "bid >= 1"},
         {.name = "returnedat", .kind = Kind::Text},
         {.name = "account", .kind = Kind::Text},
         {.name = "restocked", .kind = Kind::Int16, .check = "restocked IN (0, 1)"}},
        0,
        // A bill's returns, when it is recalled, voided or returned again.
        {{"billreturn_bid", {"bid", "rid"}}},
        12};
    return def;
}

// The lines of a return: which line of the bill, its plant, how many and the
// amount refunded (the line's price times the quantity).
const TableDef& TableDef::billreturnitem() {
    static const TableDef def{
        QStringLiteral("billreturnitem"),
        {{.name = "rid", .kind = Kind::Whole, .key = true, .typeChecked = false},
         {.name = "line",
          .kind = Kind::Int16,
          .key = true,
          .check = "line BETWEEN 1 AND 7",
          .typeChecked = false},
         {.name = "pid", .kind = Kind::Int16},
         {.name = "qty", .kind = Kind::Whole, .check = "qty >= 1"},
         {.name = "amount", .kind = Kind::Money, .check = "amount BETWEEN 0 AND " + MaxCents}},
        0,
        {},
        12};
    return def;
}

// Numbers returns as billcounter numbers bills: the row is held while a
// return is stored, and a number once given is never given again.
const TableDef& TableDef::returncounter() {
    static const TableDef def =
        counter(QStringLiteral("returncounter"), QStringLiteral("lastrid"), 12);
    return def;
}
