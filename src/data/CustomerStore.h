#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Database;

// A row of `cust` as the sale uses it.
struct Customer {
    std::int16_t id = 0;
    QString name;
    QString address;
    QString contact;
    QString mail;
    QString registered; // the registration date as typed
};

// Customers by key, typed. The customer window edits them as text through RecordStore.
class CustomerStore {
public:
    explicit CustomerStore(Database& db) : m_db(db) {}

    std::optional<Customer> find(std::int16_t id);

private:
    Database& m_db;
};
