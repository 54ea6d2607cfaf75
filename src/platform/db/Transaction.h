#pragma once

// Scope guard of one unit of work: begun on construction, rolled back on destruction unless
// commit() ran. Guards nest; an inner guard is a savepoint of the outer one.
//
//     Transaction work(connection);
//     ... several statements ...
//     work.commit();

namespace qel::db {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    Connection& connection_;
    bool active_ = true;
};

} // namespace qel::db
