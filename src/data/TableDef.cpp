#include "data/TableDef.h"

#include <QStringList>

using Kind = ColumnDef::Kind;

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

const TableDef& TableDef::cust() {
    static const TableDef def{QStringLiteral("cust"),
                              {{"cid", "Customer ID", Kind::Int16},
                               {"cname", "Name", Kind::Text},
                               {"cadd", "Address", Kind::Text},
                               {"ccont", "Contact No.", Kind::Text},
                               {"cmail", "E-mail ID", Kind::Text},
                               {"regdate", "Registration Date", Kind::Text}},
                              6};
    return def;
}

const TableDef& TableDef::plant() {
    static const TableDef def{QStringLiteral("plant"),
                              {{"pid", "Plant ID", Kind::Int16},
                               {"pcnm", "Plant Common Name", Kind::Text},
                               {"psnm", "Plant Scientific Name", Kind::Text},
                               {"ptype", "Plant Type", Kind::Text},
                               {"Page", "Plant Age", Kind::Text},
                               {"pprice", "Plant Price", Kind::Money},
                               {"pphoto", "Plant Picture", Kind::Text}},
                              6};
    return def;
}

const TableDef& TableDef::stock() {
    static const TableDef def{QStringLiteral("stock"),
                              {{"sid", "Stock ID", Kind::Int16},
                               {"pid", "Plant ID", Kind::Int16},
                               {"stype", "Stock Type", Kind::Text},
                               {"squantity", "Stock Quantity", Kind::Int16},
                               {"sprice", "Stock Price", Kind::Text},
                               {"stockdate", "Stock Date", Kind::Text}},
                              6};
    return def;
}

const TableDef& TableDef::emp() {
    static const TableDef def{QStringLiteral("emp"),
                              {{"eid", "Employee ID", Kind::Int16},
                               {"enm", "Name", Kind::Text},
                               {"epost", "Post", Kind::Text},
                               {"econt", "Contact No.", Kind::Text},
                               {"edob", "Date of Birth", Kind::Text},
                               {"eadd", "Address", Kind::Text},
                               {"egen", "Gender", Kind::Text},
                               {"ebgrp", "Blood Group", Kind::Text},
                               {"edoj", "Date of Joining", Kind::Text}},
                              9};
    return def;
}
