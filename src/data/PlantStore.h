#pragma once

#include "core/Money.h"

#include <QString>
#include <cstdint>
#include <optional>

class Database;

// A row of `plant` as the sale uses it.
struct Plant {
    std::int16_t id = 0;
    QString commonName;
    QString scientificName;
    QString type;
    QString age;
    Money price;
    QString photo; // the picture's file, as typed
};

// Plants by key, typed. The plant window edits them as text through RecordStore.
class PlantStore {
public:
    explicit PlantStore(Database& db) : m_db(db) {}

    std::optional<Plant> find(std::int16_t id);

private:
    Database& m_db;
};
