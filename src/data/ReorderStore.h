#pragma once

#include "core/PackedTexts.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class Database;

// A plant whose stock is at or below its reorder level.
struct ReorderLine {
    int plantId = 0;
    QString name;
    std::int64_t stock = 0; // over all its lots, a lot below zero counted as empty
    int level = 0;
    // The date of its last bill: "dd-MM-yyyy" as the bill has it, or its date
    // text as stored when not in that form; empty when never sold.
    QString lastSale;
};

// The plants to reorder, in plant order. At full size the list holds tens of
// thousands of plants, and the reports window keeps it while it is shown: so
// each is a few numbers and its texts' bytes, made into a ReorderLine when asked.
class ReorderList {
public:
    qsizetype size() const { return m_entries.size(); }
    ReorderLine at(qsizetype i) const;
    void append(const ReorderLine& line);

private:
    struct Entry {
        std::int64_t stock;
        std::int32_t plantId;
        std::int32_t level;
        qsizetype texts; // where its name, then its last sale, begin in m_texts
    };
    QList<Entry> m_entries;
    PackedTexts m_texts;
};

// Reorder levels: the stock of a plant, over all its lots, at which the owner
// orders more. A plant has the usual level until the owner gives it one.
class ReorderStore {
public:
    // The level of a plant never given one: the login's low-stock alert
    // warns from below this quantity in a lot.
    static constexpr int DefaultLevel = 6;
    static constexpr int MaxLevel = 32767;

    explicit ReorderStore(Database& db) : m_db(db) {}

    // The plants on record whose stock is at or below their level, by id.
    // Each plant's stock is summed through stock by pid and its last bill is
    // found through billitem by pid; only the plants listed are read further.
    ReorderList plantsToReorder();

    // The plant's level; empty when the plant is not on record.
    std::optional<int> levelOf(int plantId);

    // Gives the plant its own level. Throws DbError (Invalid) for a level
    // outside 0..MaxLevel or a plant not on record.
    void setLevel(int plantId, int level);

private:
    Database& m_db;
};
