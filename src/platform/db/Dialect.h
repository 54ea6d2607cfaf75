#pragma once

// What differs between the engines, as data. The rest of the layer builds its statements from
// these fields and never asks which engine it runs on.

#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qel::db {

enum class LockStrategy {
    LockFiles,      // flock on a file per table in the data folder
    AdvisoryLocks,  // the server's session advisory locks
};

// A statement and its bound values.
struct Statement {
    QString sql;
    QVariantList values;
};

struct Dialect {
    QString name;     // for messages: "SQLite", "PostgreSQL"
    QString qtDriver; // Qt SQL driver name

    // Column types
    QString autoIncrementColumn; // the whole column spelling after the name
    QString int16Type;
    QString int32Type;
    QString doubleType;
    QString moneyType;           // 64-bit integer of ten-thousandths
    QString logicalType;         // 0/1
    QString dateType;            // ISO text YYYY-MM-DD
    QString timeType;            // HH:MM:SS
    QString textType;            // %1 is the width
    QString memoType;
    QString binaryType;

    // The stable row identity the cursor keeps: an implicit column, or one this layer adds.
    QString rowIdColumn;
    QString rowIdDefinition; // extra column added to every table; empty when the engine has one

    // Case-insensitive comparison and sort of text keys: the expression is wrapped in prefix/suffix,
    // on both sides of a comparison, so that sort order and search use one collation. Every letter
    // is lower-cased, not only A to Z (UnicodeFold.h), as the cursors compare keys in memory.
    QString foldPrefix;
    QString foldSuffix;
    // After a text key of an index on the stored text: what lets the engine narrow a sensitive
    // starts-with match (sensitiveMatch) by it whatever collation the server sorts by.
    QString storedKeySuffix;
    // The same for the loose matches of name searches (looseText in UnicodeFold.h): beyond case,
    // accents and apostrophes are passed over. Compared by code point, as folded keys are.
    QString loosePrefix;
    QString looseSuffix;

    // Pattern matches for starts-with and contains; %1 the column, %2 the bound pattern.
    QString sensitiveMatch;
    bool sensitiveMatchIsGlob = false; // the pattern uses * rather than %
    QString insensitiveMatch;

    // Whether two columns of a field's type hold the same value, empty (null) matching empty, in a
    // form the engine still joins on fast.
    QString (*sameValue)(const FieldDef& field, const QString& a, const QString& b) = nullptr;

    // %1 holds one of the whole numbers of a bound JSON array text ("[1,2,3]").
    QString idListCondition;
    // The 1-based position of %2 in %1, 0 when absent.
    QString positionFunction;
    // A date column %1 falls in one month, on a range of its days, whatever the year: three bound
    // values follow, the month (1-12), the first and the last day. Empty dates never match.
    QString monthDayBetween;

    // The inner join that keeps the tables in the order written: for a small table that should
    // lead, where a planner without statistics would rather walk a large one by an index of its
    // sort. An engine that plans by statistics keeps the plain inner join.
    QString orderedJoin;
    // Written after the alias of a FROM table that a statement reads most of: the engine reads it
    // in its stored order and sorts the result once read, rather than walking an index of the sort
    // and reading each row, or probing another table, from a page of its own. Empty where the
    // planner weighs that itself.
    QString wholeTableScan;

    bool explicitNullOrder = false; // spell NULLS FIRST/LAST (engines whose default puts NULL last)
    bool insertReturning = false;   // new row ids come back through INSERT ... RETURNING
    // The client streams a forward-only result and drops its unread rows when another statement
    // runs: the statements kept prepared read their results whole there, so that a read may run
    // inside another one's loop.
    bool streamsForwardOnly = false;
    int maxIdentifierLength = 0;    // 0: no limit

    QString beginStatement;         // starts a transaction that may write
    // Appended to a SELECT inside a transaction: the rows read stay locked against other writers
    // until it ends. Empty where the transaction's start already excludes every other writer.
    QString rowLockClause;

    // The counter of `table`'s auto-increment `column`: back to the start after the table was
    // emptied, and past the highest key after rows were written with explicit keys (null where
    // the engine does that itself).
    Statement (*keySequenceReset)(const QString& table, const QString& column) = nullptr;
    Statement (*keySequenceRaise)(const QString& table, const QString& column) = nullptr;
    // How the engine's own tables begin (its key counters, its catalogue): only the engine, and
    // the counter statements above, write them.
    QString engineTablePrefix;
    bool isEngineTable(const QString& table) const
    {
        return table.startsWith(engineTablePrefix, Qt::CaseInsensitive);
    }

    QString tableExistsQuery;       // one bound value: the table name; a row when it exists
    // The name of the login the set is reached by, in a row only when that login may do anything on
    // its server; empty where the engine has no logins.
    QString superuserLoginQuery;
    QString emptyTableStatement;    // %1 is the quoted table
    QString reindexStatement;       // %1 is the quoted table
    QString packStatement;          // %1 is the quoted table; empty: the engine needs none
    // Gives a stored column a wider type: %1 the quoted table, %2 the quoted column, %3 the type.
    // Empty where the engine keeps no declared width or size (the layer cuts texts by the catalogue;
    // any integer fits an integer column).
    QString alterColumnType;

    LockStrategy lockStrategy = LockStrategy::LockFiles;

    static const Dialect& sqlite();
    static const Dialect& postgres();

    // "Last Name" with embedded quotes doubled.
    static QString quote(const QString& identifier);
    // INSERT INTO "table" ("field", ...) VALUES (?, ...), one bound value per field.
    static QString insertStatement(const QString& table, const QStringList& fields);
    // SELECT COUNT(*) FROM "table" of the rows where `condition` holds. Every row ("1 = 1") is
    // counted without a WHERE: SQLite then counts from the table's pages instead of row by row.
    static QString countStatement(const QString& table, const QString& condition);

    QString columnType(const FieldDef& field) const;
    // The expression a key field sorts and compares by: text keys folded, others as stored.
    QString keyExpression(const FieldDef& field) const;
    // The key of `field` in an index of `key`'s kind.
    QString indexKey(const FieldDef& field, IndexKey key) const;
    // The bound-parameter side of a comparison with keyExpression().
    QString keyParameter(const FieldDef& field) const;
    QString fold(const QString& expression) const { return foldPrefix + expression + foldSuffix; }
    QString loose(const QString& expression) const { return loosePrefix + expression + looseSuffix; }
    // A logical column or expression compared with true or false.
    QString logicalIs(const QString& expression, bool value) const
    {
        return expression + (value ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    }
    QString position(const QString& text, const QString& part) const { return positionFunction.arg(text, part); }
    // ORDER BY term for one key expression.
    QString orderTerm(const QString& expression, bool descending) const;
};

// Text and memo keys compare without regard to case.
bool isTextType(FieldType type);

} // namespace qel::db
