#include "platform/db/Dialect.h"

#include "platform/db/UnicodeFold.h"

namespace qel::db {

bool isTextType(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

const Dialect& Dialect::sqlite()
{
    static const Dialect d = [] {
        Dialect s;
        s.name = QStringLiteral("SQLite");
        s.qtDriver = QStringLiteral("QSQLITE");
        s.autoIncrementColumn = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        s.int16Type = QStringLiteral("SMALLINT");
        s.int32Type = QStringLiteral("INTEGER");
        s.doubleType = QStringLiteral("DOUBLE PRECISION");
        s.moneyType = QStringLiteral("BIGINT");
        s.logicalType = QStringLiteral("INTEGER");
        s.dateType = QStringLiteral("VARCHAR(10)");
        s.timeType = QStringLiteral("VARCHAR(8)");
        s.textType = QStringLiteral("VARCHAR(%1)");
        s.memoType = QStringLiteral("TEXT");
        s.binaryType = QStringLiteral("BLOB");
        s.rowIdColumn = QStringLiteral("rowid");
        s.foldSuffix = QStringLiteral(" COLLATE ") + QLatin1String(UnicodeFoldCollation);
        s.loosePrefix = QLatin1String(UnicodeLooseFunction) + QLatin1Char('(');
        s.looseSuffix = QStringLiteral(")");
        s.orderedJoin = QStringLiteral("CROSS JOIN");
        s.wholeTableScan = QStringLiteral(" NOT INDEXED");  // row numbers still serve look-ups
        s.sensitiveMatch = QStringLiteral("%1 GLOB %2");
        s.sensitiveMatchIsGlob = true;
        s.insensitiveMatch = QLatin1String(UnicodeLowerFunction) + QStringLiteral("(%1) LIKE ")
                           + QLatin1String(UnicodeLowerFunction) + QStringLiteral("(%2) ESCAPE '\\'");
        // Take the write lock at the start: a read-then-write transaction that only asked for it
        // at its first write would fail at once (busy) when another connection wrote meanwhile,
        // instead of waiting.
        s.beginStatement = QStringLiteral("BEGIN IMMEDIATE");
        s.keySequenceReset = [](const QString& table, const QString&) {
            return Statement{QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table}};
        };
        s.engineTablePrefix = QStringLiteral("sqlite_");
        s.sameValue = [](const FieldDef&, const QString& a, const QString& b) { return a + QStringLiteral(" IS ") + b; };
        s.idListCondition = QStringLiteral("%1 IN (SELECT value FROM json_each(?))");
        s.positionFunction = QStringLiteral("instr(%1, %2)");
        s.monthDayBetween = QStringLiteral("(CAST(substr(%1, 6, 2) AS INTEGER) = ? AND "
                                           "CAST(substr(%1, 9, 2) AS INTEGER) BETWEEN ? AND ?)");
        s.tableExistsQuery = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        s.emptyTableStatement = QStringLiteral("DELETE FROM %1");
        s.reindexStatement = QStringLiteral("REINDEX %1");
        // SQLite drops deleted rows at once, so a pack has nothing to remove. VACUUM must not
        // stand in: it renumbers the row ids of tables without an INTEGER PRIMARY KEY across the
        // whole database, so every cursor open on them (here or in another program) would write
        // to the wrong rows.
        s.lockStrategy = LockStrategy::LockFiles;
        return s;
    }();
    return d;
}

const Dialect& Dialect::postgres()
{
    static const Dialect d = [] {
        Dialect p;
        p.name = QStringLiteral("PostgreSQL");
        p.qtDriver = QStringLiteral("QPSQL");
        p.autoIncrementColumn = QStringLiteral("SERIAL PRIMARY KEY");
        p.int16Type = QStringLiteral("SMALLINT");
        p.int32Type = QStringLiteral("INTEGER");
        p.doubleType = QStringLiteral("DOUBLE PRECISION");
        p.moneyType = QStringLiteral("BIGINT");
        p.logicalType = QStringLiteral("SMALLINT");
        p.dateType = QStringLiteral("VARCHAR(10)");
        p.timeType = QStringLiteral("VARCHAR(8)");
        p.textType = QStringLiteral("VARCHAR(%1)");
        p.memoType = QStringLiteral("TEXT");
        p.binaryType = QStringLiteral("BYTEA");
        p.rowIdColumn = QStringLiteral("qel_row");
        p.rowIdDefinition = QStringLiteral("qel_row BIGSERIAL UNIQUE");
        // lower() folds by the collation of its argument: ICU's root collation folds every letter
        // whatever locale the server was set up with (under "C" it folds A to Z only); the folded
        // text then sorts by code point, as the cursors compare in memory.
        p.foldPrefix = QStringLiteral("lower(");
        p.foldSuffix = QStringLiteral(" COLLATE \"und-x-icu\") COLLATE \"C\"");
        // LIKE 'x%' is narrowed by a B-tree only under "C" unless the key compares by code point.
        p.storedKeySuffix = QStringLiteral(" text_pattern_ops");
        // The loose text as a translation of the lower-cased letters, which the server needs no
        // function of ours for.
        const LooseTranslation& loose = looseTranslation();
        const auto literal = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
        p.loosePrefix = QStringLiteral("translate(lower(");
        p.looseSuffix = QStringLiteral(" COLLATE \"und-x-icu\"), %1, %2) COLLATE \"C\"").arg(literal(loose.from), literal(loose.to));
        p.orderedJoin = QStringLiteral("INNER JOIN");
        p.sensitiveMatch = QStringLiteral("%1 LIKE %2 ESCAPE '\\'");
        p.insensitiveMatch = QStringLiteral("lower(%1 COLLATE \"und-x-icu\") LIKE lower(%2 COLLATE \"und-x-icu\") ESCAPE '\\'");
        p.explicitNullOrder = true;
        p.insertReturning = true;
        p.streamsForwardOnly = true;
        p.maxIdentifierLength = 63;
        p.beginStatement = QStringLiteral("BEGIN");
        p.rowLockClause = QStringLiteral(" FOR UPDATE");
        p.keySequenceReset = [](const QString& table, const QString& column) {
            return Statement{QStringLiteral("SELECT setval(pg_get_serial_sequence(quote_ident(?), ?), 1, false)"),
                             {table, column}};
        };
        p.engineTablePrefix = QStringLiteral("pg_");
        // Never lowers the counter: a key once given out is not given again.
        p.keySequenceRaise = [](const QString& table, const QString& column) {
            return Statement{QStringLiteral("SELECT setval(s, GREATEST(COALESCE((SELECT MAX(%2) FROM %1), 0), "
                                            "COALESCE(pg_sequence_last_value(s), 0)) + 1, false) "
                                            "FROM (SELECT pg_get_serial_sequence(quote_ident(?), ?)::regclass AS s) q")
                                 .arg(quote(table), quote(column)),
                             {table, column}};
        };
        // IS NOT DISTINCT FROM would rule out hash joins: empty stands in for null instead. Text,
        // dates and times are never stored empty, and no number is stored as -(2^63 - 1).
        p.sameValue = [](const FieldDef& field, const QString& a, const QString& b) {
            QString empty;
            switch (field.type) {
            case FieldType::Text:
            case FieldType::Memo:
            case FieldType::Date:
            case FieldType::Time: empty = QStringLiteral("''"); break;
            case FieldType::AutoInc:
            case FieldType::Int16:
            case FieldType::Int32:
            case FieldType::Money:
            case FieldType::Logical: empty = QStringLiteral("-9223372036854775807"); break;
            default: return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(a, b);
            }
            return QStringLiteral("COALESCE(%1, %3) = COALESCE(%2, %3)").arg(a, b, empty);
        };
        p.idListCondition = QStringLiteral("%1 IN (SELECT CAST(jsonb_array_elements_text(CAST(? AS jsonb)) AS BIGINT))");
        p.positionFunction = QStringLiteral("strpos(%1, %2)");
        // Dates are ISO text "YYYY-MM-DD": the month and the day are read by position.
        p.monthDayBetween = QStringLiteral("(CAST(substring(%1 FROM 6 FOR 2) AS INTEGER) = CAST(? AS INTEGER) AND "
                                           "CAST(substring(%1 FROM 9 FOR 2) AS INTEGER) BETWEEN CAST(? AS INTEGER) "
                                           "AND CAST(? AS INTEGER))");
        // The catalogue, not information_schema: that shows a login only the tables it has a right
        // to, so a table a restricted login may not read would seem missing.
        p.tableExistsQuery = QStringLiteral(
            "SELECT 1 FROM pg_catalog.pg_class WHERE relnamespace = current_schema()::regnamespace "
            "AND relname = ? AND relkind IN ('r', 'p', 'v')");
        p.superuserLoginQuery = QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = current_user AND rolsuper");
        p.emptyTableStatement = QStringLiteral("DELETE FROM %1");
        p.reindexStatement = QStringLiteral("REINDEX TABLE %1");
        p.packStatement = QStringLiteral("VACUUM FULL %1");
        p.alterColumnType = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3");
        p.lockStrategy = LockStrategy::AdvisoryLocks;
        return p;
    }();
    return d;
}

QString Dialect::quote(const QString& identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString Dialect::countStatement(const QString& table, const QString& condition)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + quote(table);
    return condition == QLatin1String("1 = 1") ? count : count + QStringLiteral(" WHERE ") + condition;
}

QString Dialect::insertStatement(const QString& table, const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << quote(field);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quote(table), quoted.join(QLatin1String(", ")),
             QStringList(fields.size(), QStringLiteral("?")).join(QLatin1String(", ")));
}

QString Dialect::columnType(const FieldDef& field) const
{
    switch (field.type) {
    case FieldType::AutoInc: return autoIncrementColumn;
    case FieldType::Int16: return int16Type;
    case FieldType::Int32: return int32Type;
    case FieldType::Double: return doubleType;
    case FieldType::Money: return moneyType;
    case FieldType::Logical: return logicalType;
    case FieldType::Date: return dateType;
    case FieldType::Time: return timeType;
    case FieldType::Text: return textType.arg(field.width > 0 ? field.width : 1);
    case FieldType::Memo: return memoType;
    case FieldType::Binary: return binaryType;
    }
    return memoType;
}

QString Dialect::keyExpression(const FieldDef& field) const
{
    const QString column = quote(field.name);
    return isTextType(field.type) ? fold(column) : column;
}

QString Dialect::indexKey(const FieldDef& field, IndexKey key) const
{
    if (key == IndexKey::Folded)
        return keyExpression(field);
    return isTextType(field.type) && key == IndexKey::Stored ? quote(field.name) + storedKeySuffix : quote(field.name);
}

QString Dialect::keyParameter(const FieldDef& field) const
{
    return isTextType(field.type) ? fold(QStringLiteral("?")) : QStringLiteral("?");
}

QString Dialect::orderTerm(const QString& expression, bool descending) const
{
    QString term = expression + (descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    if (explicitNullOrder)
        term += descending ? QLatin1String(" NULLS LAST") : QLatin1String(" NULLS FIRST");
    return term;
}

} // namespace qel::db
