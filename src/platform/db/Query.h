#pragma once

// A read-only SELECT navigated like a table (see Table.h for the cursor rules: on the first row
// after open, bof/eof, afterScroll). It reads its rows when opened, so it suits selections; it can
// be the master of a Table, and the detail of any dataset.
//
//     Query q(connection);
//     q.setSql("SELECT \"Indiv ID Num\", \"Last Name\" FROM \"Individuals\" WHERE \"Family ID Num\" = ?", {familyId});
//     q.open();
//
// or, over several tables with qualified columns (see Select.h):
//
//     Select s(connection, "Individuals", "i");
//     s.join("FamilyRecords", "f", "Family ID Num", "i.Family ID Num").allColumns("i").column("f.Affiliation");
//     q.setSelect(s);
//     q.setIndexName("LAST NAME AND GOES BY ORDER");  // an index of the FROM table
//     q.setFilter(Filter::where("Affiliation", Op::Equal, code)); q.setFiltered(true);
//     q.open(); q.findNearest({"Sm"});
//
// Column types: a declared field first (declareField), then the catalogue (Connection::declareTable)
// for a column of a catalogued table, then the driver's type. An expression column states its type
// (Select::expression or declareField), so that a SUM of amounts reads as an amount.
//
// Filter, sort order and master link work on the result's column names, or on the qualified
// names of a Select; changing them while open re-runs the statement and goes to the first row.
// findKey/findNearest search the sort order's columns, text without regard to case.
//
// A bookmark of a Select's row is the key of the row of its FROM table (that table's auto-increment
// field), where the result holds that key: it finds the row again whatever the sort order, filter
// or re-run. A written statement's bookmark is the row's number.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DetailLink.h"
#include "platform/db/Filter.h"
#include "platform/db/Select.h"
#include "platform/db/StoredRows.h"

#include <functional>
#include <optional>
#include <vector>

namespace qel::db {

class Query : public Dataset {
    Q_OBJECT

public:
    explicit Query(Connection& connection, QObject* parent = nullptr);
    ~Query() override;

    QString name() const override { return name_; }
    Connection& connection() const { return connection_; }
    void setName(const QString& name) { name_ = name; }

    // The statement is changed only while closed. Values bind to the ? marks in order.
    void setSql(const QString& sql, const QVariantList& values = {});
    void setSelect(const Select& select);
    const QString& sql() const { return sql_; }
    void declareField(const FieldDef& field);

    void open();
    void close();
    // Reads the rows open() would (the filter, master link and sort order apply), but only
    // `columns` of them (result columns by name), the first `limit` rows where given, each handed
    // to `row` as the engine gives it, and keeps none: for a pass over a long result that needs
    // little of each row, which open() would hold whole. Open or closed alike; the cursor stays.
    void readRows(const QStringList& columns, const std::function<void(const QVariantList& values)>& row,
                  std::optional<qint64> limit = std::nullopt);
    // Runs the statement again, staying on the same row number where it still exists.
    void refresh() override;

    void setFilter(const Filter& filter);
    const Filter& filter() const { return filter_; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return filtered_; }

    // Sort by result columns (text without regard to case); empty: the statement's own order.
    void setSortOrder(const QStringList& columns, bool descending = false);
    QStringList sortOrder() const { return sortColumns_; }
    // The result fields the sort order's columns are, by their names in fields().
    QStringList sortFields() const;
    QStringList orderFields() const override { return sortFields(); }
    // Sorts by an index of the Select's FROM table (DESCENDING/REVERSE names flip it).
    void setIndexName(const QString& indexName);
    QString indexName() const { return indexName_; }

    // Shows only the rows whose `detailField` equals the master's current `masterField`.
    void setMasterLink(Dataset& master, const QString& masterField, const QString& detailField = {});
    void removeMasterLink();

    bool findKey(const QVariantList& values);
    // The row findKey would stand on, found without moving there: nothing when no row matches.
    std::optional<int> keyRow(const QVariantList& values) const;
    bool findNearest(const QVariantList& values) override;

protected:
    int rowCount() const override { return int(direct_ ? stored_.size() : rows_.size()); }
    QVector<QVariant> rowValues(int row) const override;
    QVariant rowValue(int row, int field) const override;
    qint64 bookmarkOf(int row) const override;
    std::optional<int> rowOfBookmark(qint64 id) const override;
    void resync() override;
    bool readsTable(const QString& table) const override;

private:
    void load();
    // The rows read straight from a local engine, where the Select types every column of the
    // result (the driver's types then decide nothing); false where the driver reads them.
    bool loadDirect(const QString& sql, const QVariantList& values);
    // The fields of the result, from a run that returns no rows, when not known yet.
    void ensureFields();
    // The result column holding the FROM table's key, when the result holds it.
    std::optional<int> keyColumn() const;
    std::optional<ColumnRef> resolve(const QString& name) const;
    // The statement with its filter, link and order, selecting `columns` (SQL) of its result.
    QString statement(QVariantList& values, const QString& columns = QStringLiteral("*")) const;
    FieldDef typedField(const QString& column, const QString& driverTable, FieldType driverType) const;
    void reopenAtFirst();
    void onMasterMoved();
    int lowerBound(const QVariantList& key) const;
    // The values of a search as the sort order's columns hold them; throws without a sort order.
    QVariantList searchKey(const QVariantList& values) const;

    Connection& connection_;
    QString name_ = QStringLiteral("Query");
    QString sql_;
    QVariantList values_;
    std::optional<Select> select_;
    QList<FieldDef> declared_;
    Filter filter_;
    bool filtered_ = false;
    QStringList sortColumns_;
    bool descending_ = false;
    QString indexName_;
    DetailLink link_;
    QString detailField_;
    std::optional<QVariant> shownMasterValue_;
    // The rows the driver read, converted; or those read straight from the engine, converted
    // value by value as they are read (direct_).
    std::vector<QVector<QVariant>> rows_;
    StoredRows stored_;
    bool direct_ = false;
    std::optional<int> keyColumn_; // keyColumn() of the rows read
};

} // namespace qel::db
