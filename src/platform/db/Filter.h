#pragma once

// A structured row filter: conditions on fields joined with and/or/not. It becomes a WHERE clause
// whose values are always bound; there is no way to put free SQL text into it.
//
//     Filter f = Filter::where("Env Num", Op::Greater, 0) && Filter::where("Deposit", Op::Equal, deposit);

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace qel::db {

class AccessPolicy;

enum class Op {
    Equal,          // an empty text also matches a null field
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    StartsWith,     // text
    Contains,       // text
    IsEmpty,        // null, or empty text
    IsNotEmpty,
    InList,         // the value is a list of whole numbers (keys), of any length
};

// How texts compare: as stored, without regard to case, loosely as name searches do (without
// regard to case, accents or apostrophes: looseText in UnicodeFold.h), or as typed keys do
// (without regard to case or to white space at either end, a missing text as an empty one).
enum class TextCase { Sensitive, Insensitive, Loose, Trimmed };

// A column a filter can name: its SQL expression (quoted, maybe qualified) and its catalogue type.
struct ColumnRef {
    QString sql;
    FieldDef field;
};
// Finds the column of a name; nothing when there is none.
using ColumnResolver = std::function<std::optional<ColumnRef>(const QString& name)>;

class Filter {
public:
    Filter() = default; // no condition: every row passes

    static Filter where(const QString& field, Op op, const QVariant& value = {},
                        TextCase textCase = TextCase::Sensitive);
    // "There is a row of `table` (the filtered table itself, or another) whose `sameFields` hold
    // this row's values, whose `lowerField`, when named, is below this row's, and that passes
    // `otherWhere` (on `table`'s fields)." Both tables have the named fields. Empty values match
    // each other; text compares as `textCase` says, whatever order the tables' indexes keep.
    // Negate it for "no such row": orphans, gifts without splits. No cursor's filter or link
    // plays a part.
    static Filter exists(const TableDef& table, const QStringList& sameFields, const QString& lowerField = {},
                         TextCase textCase = TextCase::Sensitive, const Filter& otherWhere = {});

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;
    Filter operator!() const;

    bool isEmpty() const { return !node_; }
    // Field names the conditions use.
    QStringList fieldNames() const;

    // The condition over `table`'s fields; appends the bound values in order. Throws UsageError
    // for a field the table does not have. A field `policy` withholds reads as empty.
    QString toSql(const TableDef& table, const Dialect& dialect, QVariantList& values,
                  const AccessPolicy* policy = nullptr) const;
    // The same over the columns of a query; `what` names it in the message of an unknown field.
    QString toSql(const ColumnResolver& columns, const QString& what, const Dialect& dialect, QVariantList& values) const;

    struct Node;

private:
    explicit Filter(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

} // namespace qel::db
