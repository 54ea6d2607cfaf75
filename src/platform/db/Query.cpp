/*
 * Runs a statement, or one built from a Select, and keeps its whole result as the rows a cursor
 * moves over. statement() wraps the text as a subquery aliased by ResultAlias and adds the master
 * link, the filter and the sort order to it; resolve() turns the names these use into columns of
 * that subquery. load() reads the rows either straight from the engine into stored_ (values
 * converted on each read) or through the driver into rows_ (converted once); direct_ says which
 * one rowValue() reads. Setters store their state and reload only while the query is open.
 */
#include "platform/db/Query.h"
#include "platform/db/IndexOrder.h"

#include "platform/db/Error.h"
#include "platform/db/FieldValue.h"
#include "platform/db/SqliteRows.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace qel::db {

namespace {

// Integers of every width come out as Int32, both float types as Double, and any other type, text
// included, as Memo.
FieldType typeOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::Int32;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Double;
    case QMetaType::Bool: return FieldType::Logical;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Binary;
    default: return FieldType::Memo;
    }
}

// Every column the filter, link and sort name is qualified with this alias, so they apply to the
// statement's result and not to its inner tables.
const QString ResultAlias = QStringLiteral("qel_q");

// Every row of a driver's query, each value as its field holds it.
std::vector<QVector<QVariant>> fieldRows(QSqlQuery& rows, const QList<FieldDef>& fields)
{
    // Each value goes through FieldValue::fromDatabase with its own field, so rows_ holds values
    // already in the field's type.
    std::vector<QVector<QVariant>> read;
    while (rows.next()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row[i] = FieldValue::fromDatabase(fields[i], rows.value(i));
        read.push_back(std::move(row));
    }
    return read;
}

} // namespace

Query::Query(Connection& connection, QObject* parent) : Dataset(parent), connection_(connection) {}

// Detaching the link stops the master from calling onMasterMoved on a query that is gone.
Query::~Query()
{
    connection_.unregisterDataset(this);
    link_.detach();
}

void Query::setSql(const QString& sql, const QVariantList& values)
{
    if (isOpen())
        throw UsageError(QStringLiteral("The statement of %1 is changed while it is closed.").arg(name()));
    // Clearing the fields makes the next ensureFields() or load() ask the new statement for them.
    sql_ = sql;
    values_ = values;
    select_.reset();
    setFields({}, 0);
}

void Query::setSelect(const Select& select)
{
    if (isOpen())
        throw UsageError(QStringLiteral("The statement of %1 is changed while it is closed.").arg(name()));
    // values_ is emptied so that it holds only the values the Select's statement binds.
    values_.clear();
    sql_ = select.statement(connection_.dialect(), values_);
    select_ = select;
    setFields({}, 0);
}

void Query::declareField(const FieldDef& field)
{
    // A second declaration of a name, whatever its case, replaces the first one.
    for (FieldDef& known : declared_)
        if (known.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            known = field;
            return;
        }
    declared_ << field;
}

FieldDef Query::typedField(const QString& column, const QString& driverTable, FieldType driverType) const
{
    // A field is typed by the first source that knows it: a declaration, then the Select's result
    // fields, then the driver's table in the catalogue, then the first catalogued table whose
    // quoted name appears in the statement, and last the driver's own type.
    for (const FieldDef& known : declared_)
        if (known.name.compare(column, Qt::CaseInsensitive) == 0)
            return FieldDef{column, known.type, known.width, known.required};
    if (select_) {
        for (int i = 0; i < select_->resultFields().size(); ++i)
            if (select_->resultFields()[i].name.compare(column, Qt::CaseInsensitive) == 0)
                return select_->resultFields()[i];
    }
    // The driver may know the column's table; otherwise the catalogued tables the statement names.
    auto fromTable = [&](const TableDef& table) -> std::optional<FieldDef> {
        if (const FieldDef* field = table.field(column)) {
            FieldDef typed = *field;
            typed.name = column;
            // A result column holds the counter as a plain number, so it is read as Int32.
            if (typed.type == FieldType::AutoInc)
                typed.type = FieldType::Int32;
            return typed;
        }
        return std::nullopt;
    };
    if (const TableDef* table = driverTable.isEmpty() ? nullptr : connection_.catalogueTable(driverTable))
        if (const auto field = fromTable(*table))
            return *field;
    for (const TableDef& table : connection_.catalogue())
        if (sql_.contains(Dialect::quote(table.name), Qt::CaseInsensitive))
            if (const auto field = fromTable(table))
                return *field;
    return FieldDef{column, driverType};
}

std::optional<ColumnRef> Query::resolve(const QString& name) const
{
    // A result column by its name, or a Select's qualified column by the result column it feeds.
    QString column;
    if (const auto index = fieldIndex(name)) {
        column = fields().at(*index).name;
    } else if (select_) {
        // For a name such as "c.name" this finds the result column whose source SQL matches that
        // of c.name; if several match, the last one wins.
        const auto wanted = select_->source(name);
        for (int i = 0; wanted && i < select_->resultFields().size(); ++i) {
            const auto source = select_->resultSource(i);
            if (source && source->sql == wanted->sql)
                column = select_->resultFields()[i].name;
        }
    }
    if (column.isEmpty())
        return std::nullopt;
    // The result is qualified by the alias, e.g. qel_q."name", and carries the result column's
    // field.
    return ColumnRef{ResultAlias + QLatin1Char('.') + Dialect::quote(column), fields().at(*fieldIndex(column))};
}

QString Query::statement(QVariantList& values, const QString& columns) const
{
    values = values_;
    const bool filtering = filtered_ && !filter_.isEmpty();
    // With nothing to add and every column wanted, the statement runs exactly as written.
    if (!filtering && sortColumns_.isEmpty() && !link_.isAttached() && columns == QLatin1String("*"))
        return sql_;
    // The statement stays as written; filter, link and order apply to its result.
    const Dialect& dialect = connection_.dialect();
    QStringList conditions;
    if (link_.isAttached()) {
        const auto masterValue = link_.masterValue();
        const auto column = resolve(detailField_);
        // With no master value, or a detail column that does not resolve, "1 = 0" yields no rows
        // at all.
        if (!masterValue || !column) {
            conditions << QStringLiteral("1 = 0");
        } else {
            conditions << column->sql + QStringLiteral(" = ?");
            // The master's value is taken as input for the detail field and then converted to what
            // the database stores.
            values << FieldValue::toDatabase(column->field, FieldValue::fromInput(column->field, *masterValue));
        }
    }
    if (filtering) {
        const ColumnResolver columns = [this](const QString& name) { return resolve(name); };
        // The parentheses keep an OR inside the filter from escaping the AND that joins it to the
        // link.
        conditions << QLatin1Char('(') + filter_.toSql(columns, name(), dialect, values) + QLatin1Char(')');
    }
    // For example, with a filter and a sort this gives SELECT * FROM (text) qel_q WHERE (filter)
    // ORDER BY terms.
    QString sql = QStringLiteral("SELECT %1 FROM (%2) %3").arg(columns, sql_, ResultAlias);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!sortColumns_.isEmpty()) {
        QStringList terms;
        for (const QString& column : sortColumns_) {
            // setSortOrder resolved every column before storing it, so ref is set here.
            const auto ref = resolve(column);
            const QString key = isTextType(ref->field.type) ? dialect.fold(ref->sql) : ref->sql;
            terms << dialect.orderTerm(key, descending_);
        }
        sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    }
    return sql;
}

void Query::ensureFields()
{
    if (!fields().isEmpty())
        return;
    // "WHERE 1 = 0" returns the record's columns without reading any row; once fields are known
    // the call does nothing.
    const CachedQuery query =
        connection_.run(QStringLiteral("SELECT * FROM (%1) %2 WHERE 1 = 0").arg(sql_, ResultAlias), values_);
    const QSqlRecord record = query->record();
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i)
        fields << typedField(record.fieldName(i), record.field(i).tableName(), typeOf(record.field(i)));
    setFields(fields, int(fields.size()));
}

bool Query::loadDirect(const QString& sql, const QVariantList& values)
{
    if (!select_)
        return false;
    // A server set answers nothing here, before any statement for the fields goes to it.
    auto rows = connection_.readDirect(sql, values);
    if (!rows)
        return false;
    ensureFields();
    const QList<FieldDef> fields = this->fields();
    const auto typedBySelect = [this](const FieldDef& field) {
        return std::any_of(select_->resultFields().begin(), select_->resultFields().end(),
                           [&](const FieldDef& known) { return known.name.compare(field.name, Qt::CaseInsensitive) == 0; });
    };
    // Rows read straight from the engine are converted only on each read, through the fields; when
    // any field is typed from somewhere other than the Select, the driver is used instead.
    if (!std::all_of(fields.begin(), fields.end(), typedBySelect))
        return false;
    StoredRows read;
    // stored_ and direct_ change only after every check has passed; a false return leaves the
    // earlier rows in place.
    read.readAll(*rows, int(fields.size()));
    stored_ = std::move(read);
    rows_.clear();
    direct_ = true;
    return true;
}

void Query::load()
{
    // A plain statement runs as written and needs no resolved columns, so its fields are not asked
    // for first.
    const bool plain = (!filtered_ || filter_.isEmpty()) && sortColumns_.isEmpty() && !link_.isAttached();
    if (!plain)
        ensureFields();
    QVariantList values;
    const QString sql = statement(values);
    if (loadDirect(sql, values)) {
        // The master's value is kept so that onMasterMoved can skip a reload when the master has
        // not really moved.
        shownMasterValue_ = link_.isAttached() ? link_.masterValue() : std::nullopt;
        keyColumn_ = keyColumn();
        return;
    }
    const CachedQuery query = connection_.run(sql, values);
    const QSqlRecord record = query->record();
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i)
        fields << typedField(record.fieldName(i), record.field(i).tableName(), typeOf(record.field(i)));
    std::vector<QVector<QVariant>> rows = fieldRows(*query, fields);
    setFields(fields, int(fields.size()));
    rows_ = std::move(rows);
    stored_.clear();
    direct_ = false;
    shownMasterValue_ = link_.isAttached() ? link_.masterValue() : std::nullopt;
    // keyColumn() looks result columns up by name, so it runs only once the fields are set.
    keyColumn_ = keyColumn();
}

std::optional<int> Query::keyColumn() const
{
    if (!select_)
        return std::nullopt;
    const QList<FieldDef>& from = select_->fromTable().fields;
    // The first counter field of the Select's main table is the key, matched to the result column
    // its alias-qualified name feeds.
    const auto key = std::find_if(from.begin(), from.end(), [](const FieldDef& field) { return field.type == FieldType::AutoInc; });
    if (key == from.end())
        return std::nullopt;
    const auto wanted = select_->source(select_->fromAlias() + QLatin1Char('.') + key->name);
    for (int i = 0; wanted && i < select_->resultFields().size(); ++i) {
        const auto source = select_->resultSource(i);
        if (source && source->sql == wanted->sql)
            return fieldIndex(select_->resultFields()[i].name);
    }
    return std::nullopt;
}

qint64 Query::bookmarkOf(int row) const
{
    // Without a key column the bookmark is the row number, which holds only until the rows are
    // read again.
    return keyColumn_ ? rowValue(row, *keyColumn_).toLongLong() : row;
}

void Query::readRows(const QStringList& columns, const std::function<void(const QVariantList& values)>& row,
                     std::optional<qint64> limit)
{
    if (sql_.isEmpty())
        throw UsageError(QStringLiteral("%1 has no statement to read.").arg(name()));
    ensureFields();
    QList<ColumnRef> read;
    QStringList wanted;
    for (const QString& column : columns) {
        const auto ref = resolve(column);
        if (!ref)
            throw UsageError(QStringLiteral("%1 has no column \"%2\" to read.").arg(name(), column));
        read << *ref;
        wanted << ref->sql;
    }
    QVariantList values;
    // Only the requested columns are selected, but the link and filter still apply.
    QString sql = statement(values, wanted.join(QStringLiteral(", ")));
    if (limit) {
        // The limit is bound as a value and not written into the text.
        sql += QStringLiteral(" LIMIT ?");
        values << *limit;
    }
    // One list is refilled for every row and passed by const reference, so a callback that keeps a
    // row must copy it.
    QVariantList out(read.size());
    // Generic, so that the engine's direct rows and the driver's query are read in the same way
    // through value(i).
    const auto give = [&](const auto& rows) {
        for (int i = 0; i < read.size(); ++i)
            out[i] = FieldValue::fromDatabase(read[i].field, rows.value(i));
        row(out);
    };
    if (auto rows = connection_.readDirect(sql, values)) {
        while (rows->next())
            give(*rows);
        return;
    }
    const CachedQuery rows = connection_.run(sql, values);
    while (rows->next())
        give(*rows);
}

void Query::open()
{
    if (isOpen())
        return;
    if (sql_.isEmpty())
        throw UsageError(QStringLiteral("%1 has no statement to open.").arg(name()));
    // The rows are loaded before the state changes, so a statement that fails leaves the query
    // closed and unregistered.
    load();
    setState(DatasetState::Browse);
    connection_.registerDataset(this);
    resetCursor(0, false);
    emit afterOpen();
    emit afterScroll();
}

void Query::close()
{
    if (!isOpen())
        return;
    connection_.unregisterDataset(this);
    rows_.clear();
    stored_.clear();
    direct_ = false;
    setState(DatasetState::Inactive);
    resetCursor(std::nullopt, false);
    emit afterClose();
}

void Query::refresh()
{
    checkOpen();
    const auto row = position();
    // The cursor goes back to the row number it had, not to the same record.
    load();
    resetCursor(row, true);
}

void Query::resync()
{
    refresh();
}

bool Query::readsTable(const QString& table) const
{
    // Without a Select this is a text search for the quoted table name in the statement.
    if (select_)
        return select_->tables().contains(table, Qt::CaseInsensitive);
    return sql_.contains(Dialect::quote(table), Qt::CaseInsensitive);
}

void Query::reopenAtFirst()
{
    // On a closed query the setters only store their state, which open() then applies.
    if (!isOpen())
        return;
    load();
    resetCursor(0, true);
}

void Query::setFilter(const Filter& filter)
{
    filter_ = filter;
    // A new filter reloads only while filtering is turned on; turning filtering on or off reloads
    // every time.
    if (filtered_)
        reopenAtFirst();
}

void Query::setFiltered(bool filtered)
{
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    reopenAtFirst();
}

void Query::setSortOrder(const QStringList& columns, bool descending)
{
    // Result columns have to be known before resolve() can check the names.
    if (!columns.isEmpty())
        ensureFields();
    // Every name is checked before anything is stored, so an unknown column leaves the old order
    // in place.
    for (const QString& column : columns)
        if (!resolve(column))
            throw UsageError(QStringLiteral("%1 has no column \"%2\" to sort by.").arg(name(), column));
    sortColumns_ = columns;
    descending_ = descending;
    // setIndexName sets the name again once this returns, because this clears it.
    indexName_.clear();
    reopenAtFirst();
}

QStringList Query::sortFields() const
{
    QStringList names;
    for (const QString& column : sortColumns_)
        if (const auto ref = resolve(column))
            names << ref->field.name;
    return names;
}

void Query::setIndexName(const QString& indexName)
{
    if (indexName.isEmpty()) {
        setSortOrder({});
        return;
    }
    if (!select_)
        throw UsageError(QStringLiteral("%1 sorts by an index only over a Select.").arg(name()));
    const IndexDef* index = select_->fromTable().index(indexName);
    if (!index)
        throw UsageError(QStringLiteral("%1 has no index \"%2\".").arg(select_->fromTable().name, indexName));
    QStringList columns;
    // Index fields are qualified with the main table's alias, so resolve() maps them to the result
    // columns they feed.
    for (const QString& field : index->fields)
        columns << select_->fromAlias() + QLatin1Char('.') + field;
    setSortOrder(columns, sortsDescending(*index));
    indexName_ = index->name;
}

void Query::setMasterLink(Dataset& master, const QString& masterField, const QString& detailField)
{
    // An empty detail field means the detail column has the master field's name.
    detailField_ = detailField.isEmpty() ? masterField : detailField;
    ensureFields();
    if (!resolve(detailField_))
        throw UsageError(QStringLiteral("%1 has no column \"%2\" to link.").arg(name(), detailField_));
    link_.attach(*this, master, masterField, detailField_, [this] { onMasterMoved(); });
    reopenAtFirst();
}

void Query::removeMasterLink()
{
    link_.detach();
    shownMasterValue_.reset();
    reopenAtFirst();
}

void Query::onMasterMoved()
{
    if (!isOpen())
        return;
    const auto value = link_.masterValue();
    // Values count as the same only when both are present or both absent, equal in nullness and
    // equal in value.
    const bool same = value.has_value() == shownMasterValue_.has_value()
                   && (!value || (value->isNull() == shownMasterValue_->isNull() && *value == *shownMasterValue_));
    if (!same)
        reopenAtFirst();
}

// Binary search over the loaded rows, which must already be in the sort order; only the leading
// key parts given are compared, and a descending order flips each result. For example, with names
// A, B, B, C and key B, the answer is 1; with key D it is rowCount().
int Query::lowerBound(const QVariantList& key) const
{
    const Dialect& dialect = connection_.dialect();
    QList<int> columns;
    for (const QString& column : sortColumns_)
        columns << *fieldIndex(resolve(column)->field.name);
    auto compare = [&](int row) {
        int c = 0;
        for (int i = 0; i < key.size() && i < columns.size() && c == 0; ++i)
            c = FieldValue::compareKeys(fields().at(columns[i]), rowValue(row, columns[i]), key[i], dialect);
        return descending_ ? -c : c;
    };
    int low = 0, high = rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compare(mid) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

QVariantList Query::searchKey(const QVariantList& values) const
{
    if (sortColumns_.isEmpty())
        throw UsageError(QStringLiteral("%1 has no sort order to search.").arg(name()));
    QVariantList key;
    // Values beyond the number of sort columns are dropped, and each value is read as input for
    // its column.
    for (int i = 0; i < values.size() && i < sortColumns_.size(); ++i)
        key << FieldValue::fromInput(resolve(sortColumns_[i])->field, values[i]);
    return key;
}

bool Query::findKey(const QVariantList& values)
{
    prepareMove();
    const auto row = keyRow(values);
    if (!row)
        return false;
    scrollTo(*row);
    return true;
}

std::optional<int> Query::keyRow(const QVariantList& values) const
{
    const QVariantList key = searchKey(values);
    const int row = lowerBound(key);
    if (row >= rowCount())
        return std::nullopt;
    // lowerBound gives only the first row not before the key; the row is a match only when every
    // given part equals that row's value.
    for (int i = 0; i < key.size(); ++i) {
        const FieldDef& field = resolve(sortColumns_[i])->field;
        if (!FieldValue::keysEqual(field, rowValue(row, *fieldIndex(field.name)), key[i], connection_.dialect()))
            return std::nullopt;
    }
    return row;
}

bool Query::findNearest(const QVariantList& values)
{
    prepareMove();
    const QVariantList key = searchKey(values);
    // standNearest gets the first row at or after the key, which is rowCount() when no row is.
    return standNearest(lowerBound(key));
}

QVector<QVariant> Query::rowValues(int row) const
{
    // The driver's rows already hold converted values; direct rows are converted field by field.
    if (!direct_)
        return rows_[size_t(row)];
    QVector<QVariant> values(fields().size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = rowValue(row, i);
    return values;
}

QVariant Query::rowValue(int row, int field) const
{
    if (!direct_)
        return rows_[size_t(row)].value(field);
    // A field number out of range yields an empty value in either mode.
    if (field < 0 || field >= fields().size())
        return {};
    return FieldValue::fromDatabase(fields().at(field), stored_.value(size_t(row), field));
}

std::optional<int> Query::rowOfBookmark(qint64 id) const
{
    // With a key column this looks through every row for the bookmark, so it takes time in
    // proportion to the row count.
    if (keyColumn_) {
        for (int row = 0; row < rowCount(); ++row)
            if (bookmarkOf(row) == id)
                return row;
        return std::nullopt;
    }
    if (id < 0 || id >= qint64(rowCount()))
        return std::nullopt;
    return int(id);
}

} // namespace qel::db
