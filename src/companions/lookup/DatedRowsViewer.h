#pragma once

// What the lookup program's attendance and visits viewers share: their own table of the dated rows
// of the member on the main window (a detail of the main window's individual table), a browse-only
// navigator and a grid whose first column's title switches the dates between oldest first
// ("Indiv ID Num Order") and newest first ("Indiv ID Num Reverse Order"). Closing closes the table
// and keeps the column widths for the next time.

#include <QDialog>

#include <initializer_list>
#include <memory>

namespace qel::widgets {
class DatasetGrid;
class RecordNavigator;
}

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::companions {

class DatedRowsViewer : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(DatedRowsViewer)

public:
    ~DatedRowsViewer() override;

    qel::db::Table& table() const { return *table_; }
    widgets::RecordNavigator* Navigator = nullptr;
    widgets::DatasetGrid* Grid = nullptr;

protected:
    DatedRowsViewer(qel::db::Connection& connection, qel::db::Table& individuals, const char* tableName,
                    const QString& indexName, QWidget* parent);

    // Makes Navigator and Grid; `widths` in characters, one per column.
    void BuildGrid(const char* gridName, const QStringList& columns, std::initializer_list<int> widths);
    // Keeps the grid's column widths in section `section` of the settings file `path`: reads them
    // now, writes them when the window closes.
    void UseLayoutFile(const QString& path, const QString& section);
    // "Goes By" and "Last Name" of the member shown.
    QString MemberName() const;

    void done(int result) override;

private:
    qel::db::Table& individuals_;
    std::unique_ptr<qel::db::Table> table_;
    QString layoutFile_;
    QString layoutSection_;
};

} // namespace qel::companions
