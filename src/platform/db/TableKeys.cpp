// Table: the window of keys the cursor holds, read next to the rows shown by seeks on the active
// index, so that no change of order, range or filter and no jump reads the whole set.

#include "platform/db/Table.h"
#include "platform/db/IndexOrder.h"

#include "platform/db/FieldValue.h"
#include "platform/db/SqliteRows.h"

#include <QSqlQuery>

#include <algorithm>

namespace qel::db {

namespace {

constexpr int PageRows = 256;    // one read of keys: a few screens of a grid
constexpr int CountCap = 512;    // a row this near the end is numbered by counting the rows after it
constexpr int PlaceRows = 64;    // a window put on one row

// The keys of one read next to the window: a page, or less when the cursor holds fewer keys.
int readRows()
{
    return std::min(PageRows, keyListLimit() / 2);
}

// Rows this near an end are numbered by counting; at least two reads of keys.
int countCap()
{
    return std::min(CountCap, keyListLimit());
}

// The keys read where a search or a post puts the cursor: its row and a screen below it. The
// rows around it come as the grid scrolls.
int placeRows()
{
    return std::min(PlaceRows, readRows());
}

} // namespace

KeyList Table::emptyKeys() const
{
    QList<FieldDef> keyFields;
    const IndexDef* index = activeIndex();
    if (index)
        for (const QString& fieldName : index->fields)
            keyFields << *def_.field(fieldName);
    KeyList keys;
    keys.configure(keyFields, index && sortsDescending(*index), connection_.dialect());
    return keys;
}

QList<Table::Stretch> Table::stretchesBeyond(const Anchor& anchor, bool forward, bool inclusive) const
{
    const Dialect& dialect = connection_.dialect();
    const IndexDef* index = activeIndex();
    // Toward larger values; NULL is below every value on both engines (see Dialect::orderTerm).
    const bool greater = forward != (index && sortsDescending(*index));
    QStringList expressions, parameters;
    QVariantList values = anchor.key;
    for (int i = 0; i < anchor.key.size(); ++i) {
        const FieldDef& field = *def_.field(index->fields[i]);
        expressions << dialect.keyExpression(field);
        parameters << dialect.keyParameter(field);
    }
    if (anchor.id) {
        expressions << dialect.rowIdColumn;
        parameters << QStringLiteral("?");
        values << *anchor.id;
    }
    // Level j: the parts before j equal the anchor's, part j lies beyond it. The deepest level is
    // nearest the anchor, so the stretches come in scan order, each a plain seek of the index.
    QList<Stretch> stretches;
    for (int j = int(expressions.size()) - 1; j >= 0; --j) {
        QStringList equal;
        QVariantList equalValues;
        for (int i = 0; i < j; ++i) {
            if (values[i].isNull()) {
                equal << expressions[i] + QStringLiteral(" IS NULL");
            } else {
                equal << expressions[i] + QStringLiteral(" = ") + parameters[i];
                equalValues << values[i];
            }
        }
        const bool orEqual = inclusive && j == expressions.size() - 1;
        auto add = [&](const QString& term, const QVariantList& termValues) {
            QStringList terms = equal;
            if (!term.isEmpty())
                terms << term;
            stretches << Stretch{terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND ")),
                                 equalValues + termValues};
        };
        const QString& expression = expressions[j];
        if (values[j].isNull()) {
            if (greater)
                add(orEqual ? QString() : expression + QStringLiteral(" IS NOT NULL"), {});
            else if (orEqual)
                add(expression + QStringLiteral(" IS NULL"), {});
            continue;
        }
        const QString op = greater ? (orEqual ? QStringLiteral(" >= ") : QStringLiteral(" > "))
                                   : (orEqual ? QStringLiteral(" <= ") : QStringLiteral(" < "));
        add(expression + op + parameters[j], {values[j]});
        if (!greater && j < anchor.key.size())
            add(expression + QStringLiteral(" IS NULL"), {}); // below every value: met last
    }
    return stretches;
}

void Table::readKeys(KeyList& into, const std::optional<Anchor>& anchor, bool forward, bool inclusive, int limit,
                     int offset, bool withRows) const
{
    const Dialect& dialect = connection_.dialect();
    QVariantList visibleValues;
    const QString visible = visibleCondition(visibleValues);
    // With whole rows the keys come out of them; else the key columns alone (the index covers them).
    QStringList columns{dialect.rowIdColumn};
    QList<int> keyFields;
    for (const FieldDef& field : into.keyFields()) {
        keyFields << requireField(field.name);
        if (!withRows)
            columns << readColumn(field);
    }
    if (withRows) {
        trimCache();
        for (const FieldDef& field : def_.fields)
            columns << readColumn(field);
    }
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(columns.join(QStringLiteral(", ")), Dialect::quote(def_.name), visible);
    const QString order = QStringLiteral(" ORDER BY ") + orderBy(!forward);
    QVector<QVariant> keys(into.keyCount());
    // The limits are bound too, so that each statement keeps one text (and stays prepared).
    auto run = [&](const QString& sql, const QVariantList& values) {
        eachRow(sql, values, [&](qint64 id, const ColumnValue& column) {
            if (withRows) {
                QVector<QVariant> row = storedRow(column);
                for (int i = 0; i < keys.size(); ++i)
                    keys[i] = row[keyFields[i]];
                cacheRow(id, std::move(row), false);
            } else {
                for (int i = 0; i < keys.size(); ++i)
                    keys[i] = FieldValue::fromDatabase(into.keyFields()[i], column(i));
            }
            into.append(id, keys);
            --limit;
        });
    };
    if (!anchor) {
        QString sql = select + order;
        QVariantList values = visibleValues;
        if (limit < std::numeric_limits<int>::max()) {
            sql += QStringLiteral(" LIMIT ?");
            values << limit;
        }
        if (offset > 0) {
            sql += QStringLiteral(" OFFSET ?");
            values << offset;
        }
        // Keys alone from an end of the order (a first page, a whole order): many rows in one
        // read, straight from the engine where it can.
        if (!withRows) {
            if (auto rows = connection_.readDirect(sql, values)) {
                struct Keys : StoredKeyRow {
                    const SqliteRows& rows;
                    explicit Keys(const SqliteRows& r) : rows(r) {}
                    std::optional<QByteArrayView> storedText(int part) const override { return rows.text(part + 1); }
                    QVariant storedValue(int part) const override { return rows.value(part + 1); }
                } stored(*rows);
                while (rows->next())
                    into.appendStored(rows->integer(0), stored);
                return;
            }
        }
        run(sql, values);
        return;
    }
    for (const Stretch& stretch : stretchesBeyond(*anchor, forward, inclusive)) {
        if (limit <= 0)
            break;
        run(select + QStringLiteral(" AND (") + stretch.condition + QLatin1Char(')') + order + QStringLiteral(" LIMIT ?"),
            visibleValues + stretch.values + QVariantList{limit});
    }
}

int Table::countBeyond(const Anchor& anchor, bool forward, bool inclusive, std::optional<int> cap) const
{
    QVariantList visibleValues;
    const QString visible = visibleCondition(visibleValues);
    const QList<Stretch> stretches = stretchesBeyond(anchor, forward, inclusive);
    if (cap) {
        // Every stretch counted up to the cap in one statement: only a count below it is exact.
        QStringList counts;
        QVariantList values;
        for (const Stretch& stretch : stretches) {
            counts << QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 AND (%3) LIMIT ?) AS counted)")
                          .arg(Dialect::quote(def_.name), visible, stretch.condition);
            values << visibleValues << stretch.values << *cap;
        }
        if (counts.isEmpty())
            return 0;
        return std::min(*cap, connection_.scalar(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), values).toInt());
    }
    int count = 0;
    for (const Stretch& stretch : stretches)
        count += connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 AND (%3)) AS counted")
                                        .arg(Dialect::quote(def_.name), visible, stretch.condition),
                                    visibleValues + stretch.values)
                     .toInt();
    return count;
}

std::optional<Table::Anchor> Table::storedAnchor(qint64 id, bool visibleOnly) const
{
    const Dialect& dialect = connection_.dialect();
    QStringList columns{dialect.rowIdColumn};
    const KeyList shape = emptyKeys();
    for (const FieldDef& field : shape.keyFields())
        columns << readColumn(field);
    QVariantList values;
    const QString visible = visibleOnly ? visibleCondition(values) : QStringLiteral("1 = 1");
    values << id;
    const CachedQuery query = connection_.run(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4 = ?")
                                                  .arg(columns.join(QStringLiteral(", ")), Dialect::quote(def_.name),
                                                       visible, dialect.rowIdColumn),
                                              values);
    if (!query->next())
        return std::nullopt;
    Anchor anchor{{}, id};
    for (int i = 0; i < shape.keyCount(); ++i)
        anchor.key << query->value(i + 1);
    return anchor;
}

Table::Anchor Table::anchorAt(int windowRow) const
{
    const qint64 id = keys_.id(windowRow);
    if (auto stored = storedAnchor(id, false))
        return *stored;
    // Removed by another program since it was read: the keys held stand in for it.
    Anchor anchor{{}, id};
    for (int i = 0; i < keys_.keyCount(); ++i)
        anchor.key << FieldValue::toDatabase(keys_.keyFields()[i], keys_.key(windowRow, i));
    return anchor;
}

std::optional<int> Table::rowsBeforeNearEnd(const Anchor& anchor) const
{
    const int after = countBeyond(anchor, true, true, countCap());
    if (after < countCap())
        return std::max(0, visibleCount_ - after);
    const int before = countBeyond(anchor, false, false, countCap());
    if (before < countCap())
        return before;
    return std::nullopt;
}

int Table::rowsBefore(const Anchor& anchor, bool afterWindow) const
{
    // Counted from an end it is near, when it is; else toward the end on its side of the window.
    if (const auto near = rowsBeforeNearEnd(anchor))
        return *near;
    if (afterWindow)
        return std::max(0, visibleCount_ - countBeyond(anchor, true, true, std::nullopt));
    return countBeyond(anchor, false, false, std::nullopt);
}

int Table::anchorWindow(const Anchor& anchor, std::optional<int> row, int guess) const
{
    KeyList window = emptyKeys();
    readKeys(window, anchor, true, true, placeRows());
    return placeWindow(std::move(window), anchor, row, guess, placeRows());
}

int Table::placeWindow(KeyList window, const Anchor& anchor, std::optional<int> row, int guess, int asked) const
{
    // A read that came back short reached the end: the rows from the anchor on are all it read.
    if (!row && window.size() < asked)
        row = std::max(0, visibleCount_ - window.size());
    if (!row)
        row = rowsBeforeNearEnd(anchor);
    keys_ = std::move(window);
    numbered_ = row.has_value();
    // Provisional: at least countCap() rows lie on either side, so the numbers stay clear of the ends.
    base_ = row ? *row : std::clamp(guess, countCap(), std::max(countCap(), visibleCount_ - countCap()));
    if (numbered_ && keys_.size() < asked && windowEnd() != visibleCount_)
        rowsVanished(windowEnd()); // the window reaches the end: that is the count
    return base_;
}

void Table::settleRowNumbers() const
{
    if (numbered_)
        return;
    numbered_ = true;
    const int exact = keys_.size() > 0 ? rowsBefore(anchorAt(0), base_ > visibleCount_ / 2) : base_;
    shiftRow(exact - base_);
    base_ = exact;
}

bool Table::dropRowNumbers()
{
    if (numbered_)
        return false;
    keys_.clear();
    base_ = 0;
    numbered_ = true;
    return true;
}

void Table::rowsVanished(int count) const
{
    if (count == visibleCount_)
        return;
    visibleCount_ = count;
    QMetaObject::invokeMethod(const_cast<Table*>(this), &Dataset::rowsReset, Qt::QueuedConnection);
}

void Table::readWholeKeys() const
{
    KeyList whole = emptyKeys();
    whole.reserve(visibleCount_);
    readKeys(whole, std::nullopt, true, false, std::numeric_limits<int>::max());
    keys_ = std::move(whole);
    base_ = 0;
    numbered_ = true;
    rowsVanished(keys_.size());
}

void Table::loadFirstPage()
{
    // The first row and a screen below it, as a grid shows them first; the rest comes as it scrolls.
    KeyList page = emptyKeys();
    const int rows = placeRows();
    readKeys(page, std::nullopt, true, false, rows);
    int count = page.size();
    if (count == rows) {
        QVariantList values;
        const QString condition = visibleCondition(values);
        count = connection_.scalar(Dialect::countStatement(def_.name, condition), values).toInt();
    }
    keys_ = std::move(page);
    base_ = 0;
    numbered_ = true;
    visibleCount_ = std::max(count, keys_.size());
}

std::optional<qint64> Table::idAt(int row) const
{
    if (!holdsRow(row)) {
        // Beyond the rows numbered provisionally: `row` counts in those numbers.
        const int before = base_;
        settleRowNumbers();
        row += base_ - before;
    }
    if (!ensureRow(row))
        return std::nullopt;
    return keys_.id(row - base_);
}

std::optional<int> Table::windowRowOf(qint64 id) const
{
    // The keys of a row read whole are at hand: a binary search finds it where they still sort it.
    // A row changed since its keys were read (or never read) is looked for id by id.
    const auto row = cache_.constFind(id);
    if (keys_.keyCount() == 0 || row != cache_.constEnd()) {
        const int at = keys_.insertionPoint(id, keys_.keyCount() == 0 ? QVector<QVariant>() : keyValuesOf(row->values));
        if (at < keys_.size() && keys_.id(at) == id)
            return at;
    }
    return keys_.rowOf(id);
}

std::optional<int> Table::rowOfId(qint64 id) const
{
    if (const auto row = windowRowOf(id))
        return base_ + *row;
    if (base_ == 0 && keys_.size() == visibleCount_)
        return std::nullopt;
    if (visibleCount_ <= keyListLimit()) {
        readWholeKeys();
        return windowRowOf(id);
    }
    const auto anchor = storedAnchor(id, true);
    if (!anchor)
        return std::nullopt;
    const int row = anchorWindow(*anchor, rowsBefore(*anchor, false));
    return windowRowOf(id) ? std::optional(row) : std::nullopt;
}

int Table::rowAtOrAfter(const QVariantList& key, bool matching) const
{
    const int at = keys_.lowerBound(key);
    // In the window unless it may lie before its first row or after its last.
    if ((at > 0 || base_ == 0) && (at < keys_.size() || windowEnd() >= visibleCount_))
        return base_ + at;
    if (visibleCount_ <= keyListLimit()) {
        readWholeKeys();
        return keys_.lowerBound(key);
    }
    Anchor anchor;
    for (int i = 0; i < key.size(); ++i)
        anchor.key << FieldValue::toDatabase(keys_.keyFields()[i], key[i]);
    KeyList found = emptyKeys();
    readKeys(found, anchor, true, true, placeRows());
    if (found.size() == 0 || (matching && !found.prefixEquals(0, key)))
        return visibleCount_;
    // Numbered provisionally in the middle of a long set: counting the rows before it would cost
    // more than the search.
    return placeWindow(std::move(found), anchor, std::nullopt, at == keys_.size() ? windowEnd() : base_ - placeRows(),
                       placeRows());
}

bool Table::ensureRow(int row) const
{
    if (row >= base_ && row < windowEnd())
        return true;
    if (row < 0 || row >= visibleCount_)
        return false;
    if (visibleCount_ <= keyListLimit()) {
        readWholeKeys();
        return row < keys_.size();
    }
    const int page = readRows();
    if (keys_.size() > 0 && row >= windowEnd() && row < windowEnd() + page) {
        // Scrolling on past the window: the rows after its last key.
        const int wanted = row - windowEnd() + page;
        KeyList more = emptyKeys();
        readKeys(more, anchorAt(keys_.size() - 1), true, false, wanted, 0, true);
        for (int i = 0; i < more.size(); ++i)
            keys_.appendRow(more, i);
        if (more.size() < wanted && windowEnd() < visibleCount_)
            rowsVanished(windowEnd());
        if (keys_.size() > keyListLimit()) {
            const int drop = std::min(keys_.size() - keyListLimit(), row - base_);
            keys_.erase(0, drop);
            base_ += drop;
        }
    } else if (keys_.size() > 0 && row < base_ && row >= base_ - page) {
        // Scrolling back past the window: the rows before its first key, read backwards.
        const int wanted = std::min(base_, base_ - row + page);
        KeyList before = emptyKeys();
        readKeys(before, anchorAt(0), false, false, wanted, 0, true);
        KeyList window = emptyKeys();
        window.reserve(before.size() + keys_.size());
        for (int i = before.size() - 1; i >= 0; --i)
            window.appendRow(before, i);
        const int keep = std::min(keys_.size(), std::max(0, keyListLimit() - before.size()));
        for (int i = 0; i < keep; ++i)
            window.appendRow(keys_, i);
        keys_ = std::move(window);
        base_ -= before.size();
    } else if (row >= visibleCount_ - page) {
        // Near the end: the last rows, read backwards.
        KeyList last = emptyKeys();
        readKeys(last, std::nullopt, false, false, page);
        KeyList window = emptyKeys();
        for (int i = last.size() - 1; i >= 0; --i)
            window.appendRow(last, i);
        keys_ = std::move(window);
        base_ = visibleCount_ - keys_.size();
        numbered_ = true;
    } else {
        // A jump: the engine skips to the row along the index, a little before it for scrolling back.
        const int from = std::max(0, row - page / 4);
        KeyList window = emptyKeys();
        readKeys(window, std::nullopt, true, false, page, from);
        keys_ = std::move(window);
        base_ = from;
        numbered_ = true;
        if (keys_.size() < page && windowEnd() < visibleCount_)
            rowsVanished(windowEnd());
    }
    return row >= base_ && row < windowEnd();
}

} // namespace qel::db
