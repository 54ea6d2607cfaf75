#pragma once

// A Select made into its statement once, at its first run, and run again with new values, kept
// prepared by its connection: the read a long run repeats for each key or batch of keys.
//
//     const SelectStatement visits([&] {
//         Select s(connection, "Visits");
//         return s.column("Visit Date").where(Filter::where("Indiv ID Num", Op::Equal, 0));
//     });
//     for (const qint32 id : people) {
//         const CachedQuery rows = visits.run({id});
//         ...
//     }
//
// Build the Select with values of the kind it runs with (a key where a key goes): a filter's form
// may depend on its value (an empty text also matches a null field).

#include "platform/db/StatementCache.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace qel::db {

class Connection;
class Select;

class SelectStatement {
public:
    explicit SelectStatement(std::function<Select()> build) : build_(std::move(build)) {}

    // The rows with `values` bound in place of the ones the Select was built with: as many, in
    // the order of its ? marks. Throws UsageError when their number differs.
    CachedQuery run(const QVariantList& values) const;
    // The statement's text (made now if it was not yet).
    const QString& sql() const;

private:
    void make() const;

    std::function<Select()> build_;
    mutable const Connection* connection_ = nullptr;
    mutable QString table_;
    mutable QString sql_;
    mutable qsizetype valueCount_ = 0;
};

} // namespace qel::db
