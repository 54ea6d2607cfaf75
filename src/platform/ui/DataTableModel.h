#pragma once

// A grid's view of a Table or Query: one row per visible row, in the dataset's order, one column
// per chosen field. Rows are read from the dataset as the grid asks for them, so large tables
// stay cheap. Selecting a row in a view is a separate step (moveTo); the model tells views where
// the dataset's cursor stands through currentRowChanged. With setShowsNewRow, a row being
// inserted shows as one more row where the dataset puts it (pendingRow), with the edit buffer's
// values, until it is posted or cancelled.
//
// An edit from the grid that begins the edit of a row reads the row again. When another user
// changed the cell's field since the grid showed it, the edit is refused: nothing is taken, the
// row shows as stored, and editFailed tells the field (by its column's title) with both values,
// as a bound box does. A refused save of the row names the fields by the column titles too.

#include "platform/db/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace qel::db {
class Table;
}

namespace qel::ui {

class DataTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `fieldNames` empty: every field of the dataset in its order.
    explicit DataTableModel(db::Dataset& dataset, const QStringList& fieldNames = {}, QObject* parent = nullptr);

    db::Dataset* dataset() const { return dataset_; }
    void setColumns(const QStringList& fieldNames);
    QStringList columns() const { return fieldNames_; }
    // Captions in the header; defaults to the field names.
    void setCaption(const QString& fieldName, const QString& caption);
    // What a field's cells show and hint in place of the stored value: asked with the stored row
    // and Qt::DisplayRole or Qt::ToolTipRole; an invalid result keeps what the model shows itself.
    using CellText = std::function<QVariant(int storedRow, int role)>;
    void setCellText(const QString& fieldName, CellText text);
    // Lets the grid edit a Table's rows (each edit moves the cursor to the row first).
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // The words a refused edit's message gives for a value of a field, from the value as the cell's
    // editor takes it (Qt::EditRole); nothing keeps the text the model shows for it.
    using ValueWords = std::function<std::optional<QString>(const QString& fieldName, const QVariant& editValue)>;
    void setValueWords(ValueWords words) { valueWords_ = std::move(words); }
    // While the Table inserts, its new row shows as one more row where the Table puts it (see the
    // header comment), and edits of that row go into the new row. Off unless turned on: a view that
    // keeps its selection in step with the cursor must know that row is not a stored one.
    void setShowsNewRow(bool shows);
    // The row number of the Table's new row, or -1 when it is not inserting or the row is not shown.
    int newRow() const;
    // The column of a field, or -1.
    int columnOf(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // An edit from the grid was refused (bad value, refused post, rights, a value changed elsewhere).
    // The message is the text of the error box (see errorText); nothing is sent for a refusal
    // the user declined.
    void editFailed(const QString& message);

private:
    void resolveColumns();
    // A stored value of `def` as the grid gives it for `role`.
    static QVariant shownValue(const db::FieldDef& def, const QVariant& value, int role);
    // The value of `column` in the words of a message.
    QString valueWords(int column, const QVariant& value) const;
    // Starts the edit of the current row for a change of `column` to `typed`, which showed
    // `shown`; false, the row browsed again as stored and the user told (what was typed too), when
    // another user changed it since.
    bool startEdit(db::Table& table, int column, const QVariant& shown, const QVariant& typed);
    // Shows or drops the row being inserted as the dataset's state says.
    void followPendingRow();
    std::optional<int> shownPendingRow() const;
    // The grid row of a stored row, and the stored row of a grid row (nothing: the pending row).
    int viewRow(int storedRow) const;
    std::optional<int> storedRow(int viewRow) const;
    int currentViewRow() const;
    void rowChanged(int row);
    void fieldChanged(int field);

    QPointer<db::Dataset> dataset_;
    QStringList requested_;
    QStringList fieldNames_;
    QList<int> fieldIndexes_;
    QHash<QString, QString> captions_;
    QHash<QString, CellText> cellTexts_;  // by lower-case field name
    ValueWords valueWords_;
    bool editable_ = false;
    bool captioning_ = false; // the table names its fields by the column titles
    bool showsNewRow_ = false;
    std::optional<int> pending_;
};

} // namespace qel::ui
