#pragma once

// Shared fixtures: a fresh shop database in a temporary folder.

#include "Database.h"
#include "Schema.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

struct TempShop {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;

    TempShop() {
        QStandardPaths::setTestModeEnabled(true);
        path = dir.filePath(QStringLiteral("greenbook.db"));
        db = std::make_unique<Database>(path);
        Schema::ensure(*db);
    }

    int count(const QString& table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
};
