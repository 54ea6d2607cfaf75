/*
 * Implements a table cursor that reads the ids and index keys of its visible rows into a window
 * (keys_, numbered from base_) and fetches whole rows into cache_ only as they are shown. The
 * master link, the range and the filter are joined into one WHERE condition by visibleCondition(),
 * which every read, count and search reuses with orderBy(). Changes of index, filter, range or
 * link first call prepareMove(), then reload(), then resetCursor(). Each cached row records the
 * event-loop turn it was read in, and arrive() reads a row again when that turn has ended.
 */
#include "platform/db/Table.h"
#include "platform/db/IndexOrder.h"

#include "platform/db/FieldValue.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/Transaction.h"
#include "platform/db/WithheldFields.h"

#include <QSqlQuery>
#include <QTimer>

namespace qel::db {

namespace {

// Jumps and reads that continue a scroll get different sizes. The scroll size doubles per
// continued read: 64, 128, 256, 512, then 1024 (64 << 4) for every read after that.
constexpr int JumpWindow = 8;    // after a jump: the row and a few below it (a typing search reads one)
constexpr int ScrollWindow = 64; // while scrolling on from cached rows
constexpr int ScrollGrowth = 4;  // a long scroll reads up to ScrollWindow << ScrollGrowth rows at once

} // namespace

// The field is found by name, then its value is taken from the row vector. QVector::value gives an
// empty QVariant for a position past the end.
QVariant CalcRow::value(const QString& fieldName) const
{
    return values_.value(table_.requireField(fieldName));
}

void CalcRow::setValue(const QString& fieldName, const QVariant& value)
{
    // Stored fields are refused here, so the handler can only fill in the calculated positions
    // that follow the stored ones.
    const int field = table_.requireField(fieldName);
    if (!table_.isCalculated(field))
        throw UsageError(QStringLiteral("\"%1\" is not a calculated field of %2.").arg(fieldName, table_.name()));
    // The value is converted to the field's in-memory form, as an edit would convert it.
    values_[field] = FieldValue::fromInput(table_.fields().at(field), value);
}

// The fields are registered with the stored count, so calculated fields added later are numbered
// after every stored field.
Table::Table(Connection& connection, const TableDef& definition, QObject* parent)
    : Dataset(parent), connection_(connection), def_(definition), indexName_(definition.openIndex)
{
    setFields(def_.fields, storedCount());
    // When several fields are AutoInc, the last one found is the one kept.
    for (int i = 0; i < def_.fields.size(); ++i)
        if (def_.fields[i].type == FieldType::AutoInc)
            autoIncField_ = i;
    if (!indexName_.isEmpty() && !def_.index(indexName_))
        throw UsageError(QStringLiteral("%1 has no index \"%2\".").arg(def_.name, indexName_));
    // A table missing from the connection's catalogue is declared from this definition.
    if (!connection_.catalogueTable(def_.name))
        connection_.declareTable(def_);
}

Table::~Table()
{
    // Unregistering first keeps the connection from reaching this cursor while it is being torn
    // down.
    connection_.unregisterDataset(this);
    link_.detach();
    if (isOpen()) {
        buffer_.clear();
        lock_.reset();
    }
}

void Table::addCalculatedField(const FieldDef& field)
{
    // Calculated fields change the field list, which must not change under open rows.
    if (isOpen())
        throw UsageError(QStringLiteral("Calculated fields are added to %1 while it is closed.").arg(name()));
    calculated_ << field;
    // The list is rebuilt as stored fields then calculated ones, so positions 0 to storedCount() -
    // 1 always stay the stored fields.
    setFields(def_.fields + calculated_, storedCount());
}

void Table::setExclusive(bool exclusive)
{
    if (isOpen())
        throw UsageError(QStringLiteral("%1 must be closed to change between shared and sole use.").arg(name()));
    exclusive_ = exclusive;
}

// ---- opening ---------------------------------------------------------------------------------

void Table::open()
{
    if (isOpen())
        return;
    // A server set that dropped its connection is connected again by database(). A local set that
    // is not open is refused.
    if (!connection_.isOpen()) {
        if (!connection_.openedOn().server)
            throw UsageError(QStringLiteral("%1 cannot open: the database is not connected.").arg(name()));
        connection_.database(); // a broken server connection: connected again, or told why not
    }
    if (const AccessPolicy* policy = connection_.accessPolicy()) {
        if (const auto refusal = policy->refuseOpen(def_.name))
            throw RightsError(*refusal);
    }
    // The existence check runs before the lock, so a missing table takes no lock.
    if (!connection_.tableExists(def_.name))
        throw DatabaseError(QStringLiteral("The table %1 does not exist.").arg(def_.name), QString());
    // Sole use is whole-table work, which waits its bound for a holder about to let go.
    lock_ = exclusive_ ? TableLock::acquire(connection_, def_.name, LockMode::Exclusive, LockWait::Bounded)
                       : TableLock::acquire(connection_, def_.name, LockMode::Shared);

    // One slot is kept per field. Calculated fields keep nullopt because only stored fields are
    // asked of the policy.
    readRefusals_.fill(std::nullopt, fields().size());
    if (const AccessPolicy* policy = connection_.accessPolicy())
        for (int i = 0; i < storedCount(); ++i)
            readRefusals_[i] = policy->refuseRead(def_.name, def_.fields[i].name);
    // If the first read fails, the lock and the key window are undone, so the table stays closed
    // with its state as before.
    try {
        reload();
    } catch (...) {
        lock_.reset();
        keys_.clear();
        base_ = visibleCount_ = 0;
        countPending_ = false;
        numbered_ = true;
        throw;
    }
    // The state becomes Browse before the dataset is registered and the cursor set, so the cursor
    // and receivers of afterOpen see an open table.
    setState(DatasetState::Browse);
    connection_.registerDataset(this);
    resetCursor(0, false);
    emit afterOpen();
    emit afterScroll();
}

void Table::close()
{
    if (!isOpen())
        return;
    // The teardown runs in the same order as the destructor: first unregister, then drop the
    // buffer, keys and cache, then release the lock.
    connection_.unregisterDataset(this);
    buffer_.clear();
    keys_.clear();
    base_ = visibleCount_ = 0;
    countPending_ = false;
    numbered_ = true;
    otherOrder_.reset();
    cache_.clear();
    lock_.reset();
    shownMasterValue_.reset();
    setState(DatasetState::Inactive);
    resetCursor(std::nullopt, false);
    emit afterClose();
}

void Table::refresh()
{
    // prepareMove() runs first, so a modified edit is posted before the rows are read again.
    prepareMove();
    const auto mark = bookmark();
    const auto before = position();
    reload();
    const auto kept = mark ? rowOfId(mark->id) : std::nullopt;
    // If the bookmarked row is gone, the cursor falls back to the old row number, and the flag is
    // passed as true only in that case.
    resetCursor(kept ? kept : before, !kept);
    resyncDetails(); // the rows shown with this one, as stored now too
}

void Table::resync()
{
    // Unlike refresh(), this skips prepareMove(), so an edit buffer is left as it is while the
    // rows are re-read.
    const auto mark = bookmark();
    const auto before = position();
    reload();
    const auto kept = mark ? rowOfId(mark->id) : std::nullopt;
    resetCursor(kept ? kept : before, !kept);
}

bool Table::readsTable(const QString& table) const
{
    // The name is compared without regard to case, as table names are compared elsewhere.
    return def_.name.compare(table, Qt::CaseInsensitive) == 0;
}

// ---- order, filter, range, link --------------------------------------------------------------

const IndexDef* Table::activeIndex() const
{
    return indexName_.isEmpty() ? nullptr : def_.index(indexName_);
}

QStringList Table::indexFields() const
{
    const IndexDef* index = activeIndex();
    return index ? index->fields : QStringList();
}

void Table::setIndexName(const QString& indexName)
{
    // An empty name selects the stored order, meaning no index; a name that is not empty must
    // match an index.
    const IndexDef* index = indexName.isEmpty() ? nullptr : def_.index(indexName);
    if (!indexName.isEmpty() && !index)
        throw UsageError(QStringLiteral("%1 has no index \"%2\".").arg(def_.name, indexName));
    if (!isOpen()) {
        // A closed table only records the index's own spelling of the name.
        indexName_ = index ? index->name : QString();
        return;
    }
    prepareMove();
    const auto mark = bookmark();
    const QString previous = indexName_;
    const QString wanted = index ? index->name : QString();
    // Asking for the current index again still reloads when a range is set, because the switch
    // drops the range.
    if (wanted == previous && !range_)
        return;
    const bool hadRange = range_.has_value();
    indexName_ = wanted;
    range_.reset(); // a range belongs to the keys of the index it was set on
    // A snapshot of the current order is taken before the new one is read. It either becomes
    // otherOrder_ or restores the state if the read throws.
    OtherOrder current{previous, std::move(keys_), base_, visibleCount_, countPending_, numbered_};
    // For example, switching names → ids → names reuses the names keys on the second switch
    // without reading.
    if (!hadRange && otherOrder_ && otherOrder_->indexName == wanted) {
        keys_ = std::move(otherOrder_->keys);
        base_ = otherOrder_->base;
        visibleCount_ = otherOrder_->count;
        countPending_ = otherOrder_->countPending;
        numbered_ = otherOrder_->numbered;
    } else {
        try {
            loadFirstPage();
        } catch (...) {
            indexName_ = previous;
            keys_ = std::move(current.keys);
            base_ = current.base;
            visibleCount_ = current.count;
            countPending_ = current.countPending;
            numbered_ = current.numbered;
            throw;
        }
        // The same rows in another order: the count taken in the last one holds.
        if (!hadRange && countPending_ && !current.countPending) {
            visibleCount_ = std::max(current.count, keys_.size());
            countPending_ = false;
        }
    }
    // Only the same rows in another order can be kept: none of a range.
    if (hadRange)
        otherOrder_.reset();
    else
        otherOrder_ = std::move(current);
    // The cursor goes back to the bookmarked row in its new place in the new order.
    resetCursor(mark ? rowOfId(mark->id) : std::nullopt, false);
}

void Table::setFilter(const Filter& filter)
{
    // Field names are checked even while closed or unfiltered, so a bad filter fails when it is
    // set.
    for (const QString& fieldName : filter.fieldNames())
        if (!def_.field(fieldName))
            throw UsageError(QStringLiteral("%1 has no field \"%2\" to filter on.").arg(def_.name, fieldName));
    // A filter that is not applied changes no visible rows, so nothing is posted or read.
    if (isOpen() && filtered_)
        prepareMove();
    filter_ = filter;
    if (isOpen() && filtered_) {
        reload();
        resetCursor(0, true);
    }
}

void Table::setFiltered(bool filtered)
{
    if (filtered == filtered_)
        return;
    if (isOpen())
        prepareMove();
    filtered_ = filtered;
    if (isOpen()) {
        reload();
        resetCursor(0, true);
    }
}

void Table::setRange(const QVariantList& low, const QVariantList& high)
{
    const QStringList keyFields = indexFields();
    if (keyFields.isEmpty())
        throw UsageError(QStringLiteral("%1 needs an index for a range.").arg(name()));
    // For example, on a two-field index, low {"A"} and high {"C"} are accepted. Three values, or
    // low and high of different lengths, are refused.
    if (low.isEmpty() || low.size() > keyFields.size() || high.size() != low.size())
        throw UsageError(QStringLiteral("The range of %1 needs as many start as end values, at most one per key field.")
                             .arg(name()));
    if (isOpen())
        prepareMove();
    range_ = Range{low, high};
    if (isOpen()) {
        reload();
        resetCursor(0, true);
    }
}

void Table::cancelRange()
{
    if (!range_)
        return;
    if (isOpen())
        prepareMove();
    range_.reset();
    if (isOpen()) {
        reload();
        resetCursor(0, true);
    }
}

void Table::setMasterLink(Dataset& master, const QString& masterField, const QString& detailField)
{
    const QString detailName = detailField.isEmpty() ? masterField : detailField;
    requireField(detailName);
    // The master's field is checked only when the master already knows its fields, so a closed
    // master without fields can be linked before it is set up.
    if (master.isOpen() || !master.fields().isEmpty())
        master.requireField(masterField);
    if (&master == this)
        throw UsageError(QStringLiteral("%1 cannot be its own master.").arg(name()));
    if (isOpen())
        prepareMove();
    // The master's moves come back through onMasterMoved(), which reads this table again only when
    // the master's value actually changed.
    link_.attach(*this, master, masterField, detailName, [this] { onMasterMoved(); });
    if (isOpen()) {
        reload();
        resetCursor(0, true);
    }
}

void Table::removeMasterLink()
{
    if (!link_.isAttached())
        return;
    if (isOpen())
        prepareMove();
    link_.detach();
    // The value is cleared so the next reload records it afresh.
    shownMasterValue_.reset();
    if (isOpen()) {
        reload();
        resetCursor(0, true);
    }
}

void Table::onMasterMoved()
{
    // Moves during this table's own post or delete are ignored, as the writing_ field describes.
    if (!isOpen() || writing_)
        return;
    const auto value = link_.masterValue();
    // The values are the same when both are absent, or when both are present and equal in value.
    const bool same = value.has_value() == shownMasterValue_.has_value()
                   && (!value || FieldValue::sameValue(*value, *shownMasterValue_));
    if (same)
        return;
    // checkBrowseMode() settles any edit of this table before its rows are replaced.
    checkBrowseMode();
    reload();
    resetCursor(0, true);
}

// Values are appended in the same order as the placeholders in the text, so the caller can bind
// `values` as they are.
QString Table::visibleCondition(QVariantList& values) const
{
    const Dialect& dialect = connection_.dialect();
    QStringList parts;
    if (link_.isAttached()) {
        const auto masterValue = link_.masterValue();
        // A linked detail with no master row matches nothing. The range and the filter then add no
        // values.
        if (!masterValue)
            return QStringLiteral("1 = 0");
        const FieldDef& field = *def_.field(link_.detailField());
        parts << Dialect::quote(field.name) + QStringLiteral(" = ?");
        values << FieldValue::toDatabase(field, FieldValue::fromInput(field, *masterValue));
    }
    if (range_) {
        const QStringList keyFields = indexFields();
        // For a descending index, "after" means a smaller key, so the strict comparison flips.
        const bool descending = sortsDescending(*activeIndex());
        // (k1..kn) at or after low and at or before high, in index order.
        auto tuple = [&](const QVariantList& bound, bool after) {
            QStringList alternatives;
            const QString strict = (after != descending) ? QStringLiteral(" > ") : QStringLiteral(" < ");
            // For bound {a, b} in ascending order with after=true, this yields (k1 > a) OR (k1 = a
            // AND k2 > b) OR (k1 = a AND k2 = b). The last term, from j == bound.size(), makes the
            // bound inclusive.
            for (int j = 0; j <= bound.size(); ++j) {
                QStringList terms;
                for (int i = 0; i < j && i < bound.size(); ++i) {
                    const FieldDef& field = *def_.field(keyFields[i]);
                    terms << dialect.keyExpression(field) + QStringLiteral(" = ") + dialect.keyParameter(field);
                    values << FieldValue::toDatabase(field, FieldValue::fromInput(field, bound[i]));
                }
                if (j < bound.size()) {
                    const FieldDef& field = *def_.field(keyFields[j]);
                    terms << dialect.keyExpression(field) + strict + dialect.keyParameter(field);
                    values << FieldValue::toDatabase(field, FieldValue::fromInput(field, bound[j]));
                }
                alternatives << QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            }
            return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        };
        // The first key field's plain bounds let the engine walk the index over the range alone.
        const FieldDef& lead = *def_.field(keyFields.first());
        const QString key = dialect.keyExpression(lead);
        const QString param = dialect.keyParameter(lead);
        // The lead bounds are inclusive. For a descending index, low is the larger end, so the
        // comparisons swap.
        parts << key + (descending ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + param;
        values << FieldValue::toDatabase(lead, FieldValue::fromInput(lead, range_->low.first()));
        parts << key + (descending ? QStringLiteral(" >= ") : QStringLiteral(" <= ")) + param;
        values << FieldValue::toDatabase(lead, FieldValue::fromInput(lead, range_->high.first()));
        if (range_->low.size() > 1) { // one key field: its plain bounds are the whole range
            parts << tuple(range_->low, true);
            parts << tuple(range_->high, false);
        }
    }
    if (filtered_ && !filter_.isEmpty())
        parts << QLatin1Char('(') + filter_.toSql(def_, dialect, values, connection_.accessPolicy()) + QLatin1Char(')');
    return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
}

QString Table::selectColumns() const
{
    // The row id is always column 0. ColumnValue::typed() therefore reads field i from column i +
    // 1.
    QStringList columns{connection_.dialect().rowIdColumn};
    for (const FieldDef& field : def_.fields)
        columns << readColumn(field);
    return columns.join(QStringLiteral(", "));
}

QString Table::readColumn(const FieldDef& field) const
{
    // The policy may withhold a field. This column expression is then what the SELECT reads in its
    // place.
    return readableColumn(connection_.accessPolicy(), connection_.dialect(), def_.name, field, Dialect::quote(field.name));
}

QString Table::orderBy(bool reverse) const
{
    const Dialect& dialect = connection_.dialect();
    const IndexDef* index = activeIndex();
    // For example, a descending index read with reverse=true sorts ascending, and no index with
    // reverse=true sorts descending.
    const bool descending = (index && sortsDescending(*index)) != reverse;
    QStringList terms;
    if (index)
        for (const QString& fieldName : index->fields)
            terms << dialect.orderTerm(dialect.keyExpression(*def_.field(fieldName)), descending);
    // The row id as the last term makes equal keys sort in a fixed order, which the key window and
    // searches rely on.
    terms << dialect.orderTerm(dialect.rowIdColumn, descending);
    return terms.join(QStringLiteral(", "));
}

void Table::reload()
{
    // The master value used is recorded, so onMasterMoved() can tell a real change from a repeated
    // move.
    shownMasterValue_ = link_.isAttached() ? link_.masterValue() : std::nullopt;
    if (link_.isAttached() && !shownMasterValue_) {
        // No master row (it closed, or has none): nothing to show, and nothing to ask the engine.
        keys_ = emptyKeys();
        base_ = visibleCount_ = 0;
        countPending_ = false;
        numbered_ = true;
    } else {
        loadFirstPage();
    }
    // Both the previous order and the cached rows describe the old rows, so both are dropped.
    otherOrder_.reset();
    cache_.clear();
}

// ---- reading rows ----------------------------------------------------------------------------

void Table::eachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(qint64 id, const ColumnValue& column)>& onRow) const
{
    // readDirect() gives rows straight from the engine when it can. Otherwise the statement runs
    // through the driver, with the same row id read from column 0.
    if (auto rows = connection_.readDirect(sql, values)) {
        const ColumnValue column(*rows);
        while (rows->next())
            onRow(rows->integer(0), column);
        return;
    }
    const CachedQuery query = connection_.run(sql, values);
    const ColumnValue column(*query);
    while (query->next())
        onRow(query->value(0).toLongLong(), column);
}

QVariant Table::ColumnValue::typed(const FieldDef& field, int column) const
{
    return rows_ ? FieldValue::fromEngine(field, *rows_, column + 1) : FieldValue::fromDatabase(field, query_->value(column + 1));
}

// The row holds every field. Calculated positions stay empty until calculate() fills them.
QVector<QVariant> Table::storedRow(const ColumnValue& column) const
{
    QVector<QVariant> row(fields().size());
    for (int i = 0; i < storedCount(); ++i)
        row[i] = column.typed(def_.fields[i], i);
    calculate(row);
    return row;
}

void Table::calculate(QVector<QVariant>& row) const
{
    // Without calculated fields or a handler, the calculated positions stay empty QVariants.
    if (calculated_.isEmpty() || !events_.onCalcFields)
        return;
    CalcRow calc(*this, row);
    events_.onCalcFields(calc);
}

QVector<QVariant> Table::rowValues(int row) const
{
    const auto shown = idAt(row);
    // A row number with no id gives an empty row of the full width, not an error.
    if (!shown)
        return QVector<QVariant>(fields().size());
    const qint64 id = *shown;
    auto it = cache_.constFind(id);
    if (it == cache_.constEnd()) {
        // fetchWindow() inserts an entry for every wanted id, even an empty one for a deleted row,
        // so the second lookup finds the row.
        fetchWindow(row);
        it = cache_.constFind(id);
    }
    // Unlike rowValue(), this does not mark the row as given out, so a later read may still
    // replace it.
    return it->values;
}

QVariant Table::rowValue(int row, int field) const
{
    const auto id = idAt(row);
    if (!id)
        return {};
    auto it = cache_.find(*id);
    if (it == cache_.end()) {
        fetchWindow(row);
        it = cache_.find(*id);
    }
    // Marking the row keeps non-replacing reads from overwriting these values, so an edit starts
    // from what was shown.
    it->givenOut = true;
    return it->values.value(field);
}

void Table::trimCache() const
{
    // Past CacheLimit, everything is dropped except the current row's entry, which keeps its
    // givenOut values.
    if (cache_.size() <= CacheLimit)
        return;
    const int at = currentRow() - base_;
    // When the current row is outside the window, id 0 is looked up. If that is not cached, the
    // whole cache is emptied.
    const qint64 current = at >= 0 && at < keys_.size() ? keys_.id(at) : 0;
    const auto kept = cache_.constFind(current);
    if (kept == cache_.constEnd()) {
        cache_.clear();
        return;
    }
    const CachedRow row = kept.value();
    cache_.clear();
    cache_.insert(current, row);
}

void Table::cacheRow(qint64 id, QVector<QVariant> row, bool replacing) const
{
    auto it = cache_.find(id);
    // A row already given out is overwritten only with `replacing`. Any overwrite resets givenOut
    // to false.
    if (it == cache_.end())
        cache_.insert(id, {std::move(row), false, readingTurn()});
    else if (replacing || !it->givenOut)
        *it = {std::move(row), false, readingTurn()};
}

quint64 Table::readingTurn() const
{
    // At most one timer is pending at a time. The turn advances once after the event loop next
    // runs, so all reads made before that share one turn.
    if (!turnEnding_) {
        turnEnding_ = true;
        QTimer::singleShot(0, this, [this] {
            ++turn_;
            turnEnding_ = false;
        });
    }
    return turn_;
}

int Table::arrive(int row)
{
    // A row outside the window is not cached by id here, so it is returned as it is and read when
    // shown.
    if (row < base_ || row >= windowEnd())
        return row; // not held: read when it is shown
    const qint64 id = keys_.id(row - base_);
    const auto cached = cache_.constFind(id);
    // A row not cached, or read in the current turn, needs no new read.
    if (cached == cache_.constEnd() || cached->turn == turn_)
        return row;
    // Read before the program last waited.
    return readAgain(row, id);
}

int Table::readAgain(int row, qint64 id)
{
    // One indexed read of the row by its key.
    const QVector<QVariant> before = cache_.value(id).values;
    // A row deleted elsewhere is cached as an empty row of the full width, with replacing set, so
    // given-out values are overwritten too.
    cacheRow(id, findRow(id).value_or(QVector<QVariant>(fields().size())), true);
    const QVector<QVariant>& now = cache_.constFind(id)->values;
    // Any field that differs makes the views hear of the change, and the row number comes back
    // from announceRowChanged().
    for (int i = 0; i < now.size(); ++i)
        if (!FieldValue::sameValue(before.value(i), now.at(i)))
            return announceRowChanged(row);
    return row;
}

void Table::fetchWindow(int row) const
{
    const int at = row - base_; // idAt() put the row in the window
    // The read counts as scrolling on when the row before it is cached, and as scrolling back when
    // only the row after it is.
    const bool scrollingOn = at > 0 && cache_.contains(keys_.id(at - 1));
    const bool scrollingBack = !scrollingOn && at + 1 < keys_.size() && cache_.contains(keys_.id(at + 1));
    trimCache(); // a scroll goes on reading as much as it read before
    // Each read that goes on from the one before reads twice as many rows, up to a limit: a long
    // scroll then costs a few statements (each its own read of the file), a look at one screen
    // no more than it did. No read holds the file between two of them.
    scrollReads_ = scrollingOn || scrollingBack ? scrollReads_ + 1 : 0;
    // For example, a third read in a row going on from the last gives scrollReads_ 3 and a span of
    // 64 << 2, which is 256.
    const int span = scrollReads_ == 0 ? JumpWindow : ScrollWindow << std::min(scrollReads_ - 1, ScrollGrowth);
    int from = at;
    int to = at + span;
    if (scrollingBack) {
        // Scrolling back reads the span ending at the asked row, so the rows above it come in too.
        from = at - span + 1;
        to = at + 1;
    }
    from = std::max(0, from);
    to = std::min(keys_.size(), to);
    QVariantList ids;
    ids.reserve(span);
    // The rows already cached are skipped. The asked row itself was not cached, so at least one id
    // is always listed.
    for (int r = from; r < to; ++r)
        if (!cache_.contains(keys_.id(r)))
            ids << keys_.id(r);
    // Only the first `wanted` ids are real; the rest are padding.
    const qsizetype wanted = ids.size();
    // One statement text a size of read: a short one repeats its first row, which the IN list reads once.
    while (ids.size() < span)
        ids << ids.front();
    QStringList marks(span, QStringLiteral("?"));
    const Dialect& dialect = connection_.dialect();
    // Rows come in with replacing set to false, so rows already given out keep their values.
    eachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                .arg(selectColumns(), Dialect::quote(def_.name), dialect.rowIdColumn, marks.join(QStringLiteral(", "))),
            ids, [this](qint64 id, const ColumnValue& column) { cacheRow(id, storedRow(column), false); });
    // A row another user deleted since the last reload reads as empty until the next refresh.
    for (qsizetype i = 0; i < wanted; ++i)
        if (!cache_.contains(ids[i].toLongLong()))
            cache_.insert(ids[i].toLongLong(), {QVector<QVariant>(fields().size()), false, readingTurn()});
}

QVector<QVariant> Table::readRow(qint64 id) const
{
    if (auto row = findRow(id))
        return *std::move(row);
    // This is the throwing form of findRow(), for callers that need the row to exist.
    throw DatabaseError(QStringLiteral("The record was deleted by another user."), QString());
}

std::optional<QVector<QVariant>> Table::findRow(qint64 id) const
{
    // The row is read by id with the same columns, policy expressions included, as window reads.
    const CachedQuery query = connection_.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                  .arg(selectColumns(), Dialect::quote(def_.name),
                                                       connection_.dialect().rowIdColumn),
                                              {id});
    if (!query->next())
        return std::nullopt;
    return storedRow(ColumnValue(*query));
}

std::optional<QString> Table::readRefusal(int field) const
{
    // An index past the table's fields, as before open() sizes the list, reads as not refused.
    return field < readRefusals_.size() ? readRefusals_[field] : std::nullopt;
}

QVector<QVariant> Table::keyValuesOf(const QVector<QVariant>& row) const
{
    QVector<QVariant> keys;
    // The values follow the order of the window's key fields, so they can be compared with held
    // keys.
    for (const FieldDef& field : keys_.keyFields())
        keys << row.value(requireField(field.name));
    return keys;
}

// ---- searching -------------------------------------------------------------------------------

QVariantList Table::searchKey(const QVariantList& values) const
{
    if (keys_.keyCount() == 0)
        throw UsageError(QStringLiteral("%1 has no index to search.").arg(name()));
    QVariantList key;
    // Values beyond the index's key fields are dropped. Each kept value is converted to its key
    // field's form.
    for (int i = 0; i < values.size() && i < keys_.keyCount(); ++i)
        key << FieldValue::fromInput(keys_.keyFields()[i], values[i]);
    return key;
}

bool Table::findKey(const QVariantList& values)
{
    prepareMove();
    const QVariantList key = searchKey(values);
    // rowAtOrAfter() gives the first row at or after the key, with the window on it. The prefix
    // check then confirms the leading keys are equal.
    const int row = rowAtOrAfter(key, true);
    if (!keys_.prefixEquals(row - base_, key))
        return false;
    scrollTo(row);
    return true;
}

bool Table::findNearest(const QVariantList& values)
{
    prepareMove();
    // With matching false, a key past every row gives recordCount(), and standNearest() is left to
    // handle it.
    return standNearest(rowAtOrAfter(searchKey(values), false));
}

std::optional<int> Table::locateRow(const QList<int>& fieldIndexes, const QVariantList& values, LocateOptions options)
{
    Filter wanted;
    for (int i = 0; i < fieldIndexes.size(); ++i) {
        // The engine cannot see a calculated field, so any search on one goes to the base class's
        // search over rows in memory.
        if (isCalculated(fieldIndexes[i]))
            return Dataset::locateRow(fieldIndexes, values, options);
        const FieldDef& field = fields().at(fieldIndexes[i]);
        const bool text = isTextType(field.type);
        // A prefix search is used only for a text field with partialKey set and a value that is
        // not empty. Any other case needs an equal value.
        const Op op = text && options.partialKey && !values[i].toString().isEmpty() ? Op::StartsWith : Op::Equal;
        wanted = wanted && Filter::where(field.name, op, values[i],
                                         options.caseInsensitive ? TextCase::Insensitive : TextCase::Sensitive);
    }
    return rowPassing(wanted);
}

bool Table::locate(const Filter& wanted)
{
    prepareMove();
    const auto row = rowPassing(wanted);
    if (!row)
        return false;
    scrollTo(*row);
    return true;
}

bool Table::locateLoosely(const QList<LooseBeginning>& wanted)
{
    Filter all;
    for (const LooseBeginning& beginning : wanted) {
        Filter any;
        for (const QString& field : beginning.fields) {
            const Filter begins = Filter::where(field, Op::StartsWith, beginning.text, TextCase::Loose);
            // Within one beginning, any of its fields may match. Across beginnings, every one must
            // match.
            any = any.isEmpty() ? begins : any || begins;
        }
        all = all && any;
    }
    return locate(all);
}

std::optional<int> Table::rowPassing(const Filter& wanted)
{
    QVariantList bound;
    // `bound` receives the visible condition's values first and the match's values after them, in
    // placeholder order.
    const QString visible = visibleCondition(bound);
    const QString match = wanted.toSql(def_, connection_.dialect(), bound, connection_.accessPolicy());
    const QVariant id = connection_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND (%4) ORDER BY %5 LIMIT 1")
                                               .arg(connection_.dialect().rowIdColumn, Dialect::quote(def_.name),
                                                    visible, match, orderBy()),
                                           bound);
    if (id.isNull())
        return std::nullopt;
    const qint64 found = id.toLongLong();
    // The engine matched on stored values, so a cached copy is read again. The views then hear of
    // any difference from what they show.
    if (const auto row = rowOfId(found)) {
        // Matched on the stored values: a copy held is read again, and a view hears of a change.
        return cache_.contains(found) ? readAgain(*row, found) : *row;
    }
    // Another writer added the row, or moved it into view, since the rows were read.
    const auto mark = bookmark();
    // A match outside the held rows means the rows changed since they were read. They are read
    // again, the bookmark is kept, and then the row is looked up.
    reload();
    resetCursor(mark ? rowOfId(mark->id) : std::nullopt, false);
    return rowOfId(found);
}

RowSet Table::visibleRows() const
{
    QVariantList values;
    const QString condition = visibleCondition(values);
    // The RowSet gets the same condition and values that the cursor reads with.
    return RowSet(connection_, def_, Statement{condition, values});
}

int Table::totalRecordCount() const
{
    // The count is over the whole table, with no link, range or filter applied.
    return connection_.scalar(Dialect::countStatement(def_.name, QStringLiteral("1 = 1"))).toInt();
}

} // namespace qel::db
