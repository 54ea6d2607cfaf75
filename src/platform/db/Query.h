#pragma once

// A read-only SELECT with bound values, navigated like a table (see Table.h for the cursor
// rules: on the first row after open, bof/eof, afterScroll). It reads its whole result when
// opened, so it suits selections; it can be the master of a Table.
//
//     Query q(connection);
//     q.setSql("SELECT \"Indiv ID Num\", \"Last Name\" FROM \"Individuals\" WHERE \"Family ID Num\" = ?", {familyId});
//     q.open();
//
// Column types come from the driver; declareField() gives a column its catalogue type (amounts,
// dates, logicals) so that Field access converts it as a table would.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <vector>

namespace qel::db {

class Query : public Dataset {
    Q_OBJECT

public:
    explicit Query(Connection& connection, QObject* parent = nullptr);
    ~Query() override;

    QString name() const override { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The statement is changed only while closed. Values bind to the ? marks in order.
    void setSql(const QString& sql, const QVariantList& values = {});
    const QString& sql() const { return sql_; }
    void declareField(const FieldDef& field);

    void open();
    void close();
    // Runs the statement again, staying on the same row number where it still exists.
    void refresh();

protected:
    int rowCount() const override { return int(rows_.size()); }
    QVector<QVariant> rowValues(int row) const override { return rows_[size_t(row)]; }
    qint64 bookmarkOf(int row) const override { return row; }
    std::optional<int> rowOfBookmark(qint64 id) const override;

private:
    void load();

    Connection& connection_;
    QString name_ = QStringLiteral("Query");
    QString sql_;
    QVariantList values_;
    QList<FieldDef> declared_;
    std::vector<QVector<QVariant>> rows_;
};

} // namespace qel::db
