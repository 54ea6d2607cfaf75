#pragma once

// A grid that edits the rows of one Table in place: typed cells, date cells (short dates, two-digit
// years), time cells ("7:30 PM", "730p", "19:30"), drop-down cells with a pick list or with named
// codes, typed cells with a rule of their own, a new row by keyboard and deletion after a question.
// The grid follows the table's cursor and moves it when the user picks a row; moving to another
// row saves the row being edited (the table's own rule). Its column order and widths can be kept
// in a section of an INI file.
//
// Keys: Insert starts a new row, and so does Down on the last row; Tab (Shift+Tab) in a cell being
// edited goes on to the next (previous) cell, from the last column to the first of the next row;
// past the end of the last row it saves the row and stays on it; Ctrl+Delete asks "Delete
// record?" and deletes the current row on Yes; Escape gives up the changes of the current row.
// Failures of the table are shown through the prompt service under the grid's caption; a cell whose
// edit was refused stays current with its editor closed, whatever key closed it.

#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"
#include "platform/ui/WriteRoad.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

#include <functional>

class QLineEdit;

namespace qel::ui {

class DataTableModel;

class EditableGrid : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY(EditableGrid)

public:
    explicit EditableGrid(QWidget* parent = nullptr);
    ~EditableGrid() override;

    // The table must outlive the grid. `titles` (empty: the field names) head the columns.
    void setTable(db::Table& table, const QStringList& columns, const QStringList& titles = {});
    db::Table* table() const { return table_; }
    DataTableModel* dataModel() const { return model_; }
    // The caption of the grid's messages.
    void setCaption(const QString& caption) { caption_ = caption; }
    // The grid's own saves of the row being typed (leaving it, Tab past its end, a new row started
    // after it) run on `road`; without one a refusal is shown under the caption.
    void setWriteRoad(WriteRoad road) { writeRoad_ = std::move(road); }

    // The column of `field` takes typed dates; a two-digit year falls in the hundred years from
    // `centuryStart` (text::pastCenturyStart() for dates that lie behind).
    void setDateColumn(const QString& field, int centuryStart = text::TwoDigitYearStart);
    // The column of `field` drops down `items` (`visibleRows` at a time); with `freeText` other
    // texts may be typed, and a typed beginning is completed from the items.
    void setPickColumn(const QString& field, const QStringList& items, bool freeText = true, int visibleRows = 10);
    // The column of `field` shows its times in `format` and takes them typed as a secretary does
    // (see text::timeFromText); an emptied cell stores no time.
    void setTimeColumn(const QString& field, const QString& format = text::ShortTimeFormat);
    // One choice of a mapped column: the name the grid shows and the code the table stores.
    struct MappedChoice {
        QString name;
        QVariant code;
    };
    // The column of `field` shows the name of its stored code and drops down the names (`visibleRows`
    // at a time; typed letters pick by name); picking one stores its code. Codes are compared as
    // texts, so "1" and 1 are one code; a code without a name shows as stored.
    void setMappedColumn(const QString& field, const QList<MappedChoice>& choices, int visibleRows = 10);
    // The column of `field` takes typed text, and opening its drop-down runs `dropDown` instead of
    // showing a list (a lookup window that writes the field); the cell then shows the field.
    void setLookupColumn(const QString& field, std::function<void()> dropDown);
    // A typed column with a rule of its own, for values written many ways (phone numbers): the
    // cell's line (as wide as the field) is handed to `keep` as it opens, to refuse what the rule
    // refuses while it is typed and to give the line its stored form (StoredForm.h), which is what
    // the line holds once changed is stored as. The line stays open while a box the rule raised
    // holds the focus: the window coming back gives it the focus again, with what was typed.
    void setRuledColumn(const QString& field, std::function<void(QLineEdit*)> keep);
    void setColumnWidthChars(const QString& field, int chars);
    // Runs with the field of a cell whose editor is about to open; it may change the current row,
    // and the editor shows what it left there.
    void setBeforeEdit(std::function<void(const QString& field)> handler) { beforeEdit_ = std::move(handler); }
    // The text a cell shows (times in their format, names of mapped codes).
    QString cellText(int row, int column) const;
    // The field shown in a column, or an empty text.
    QString fieldOfColumn(int column) const;

    // What the keys do, callable by windows and tests.
    void InsertRow();
    // Asks first; true when the row was deleted.
    bool DeleteRow();
    void CancelRow();

    // Column order and widths by field name, under `section` of the INI file `iniFile`. Loading a
    // missing file or section changes nothing; a field the file does not name keeps its place.
    void loadLayout(const QString& iniFile, const QString& section);
    void saveLayout(const QString& iniFile, const QString& section) const;

signals:
    // The user clicked the title of a column.
    void titleClicked(const QString& field);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Goes on as the hint says, unless the table refused what the editor held.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Whether the table refused what the editor being closed held.
    bool commitRefused() const { return commitRefused_; }

private:
    friend class EditableGridDelegate;
    struct ColumnEditor {
        enum Kind { Date, Pick, Lookup, Time, Mapped, Ruled } kind = Date;
        int centuryStart = text::TwoDigitYearStart;
        QString timeFormat;
        QStringList items;
        QList<MappedChoice> choices;
        bool freeText = true;
        int visibleRows = 10;
        std::function<void()> dropDown;
        std::function<void(QLineEdit*)> keep;
        // The place of `code` among the choices, or -1.
        int choiceOf(const QVariant& code) const;
        // What the cell shows for a stored value.
        QString shown(const QVariant& value) const;
    };
    // The text of a time or mapped column for a value as its editor takes it; nothing for others,
    // which show the model's text.
    std::optional<QString> editorText(const QString& field, const QVariant& value) const;
    // Runs a table operation; a failure is shown and false returned.
    bool guarded(const std::function<void()>& action);
    // Runs a save of the row being typed on the window's write road; false when it was refused.
    bool storing(const std::function<void()>& write);
    void showCursorRow();
    void rowPicked(int row);
    int charWidth() const;

    QPointer<db::Table> table_;
    DataTableModel* model_ = nullptr;
    QHash<QString, ColumnEditor> editors_; // by lower-case field name
    QString caption_ = QStringLiteral("Error");
    std::function<void(const QString& field)> beforeEdit_;
    WriteRoad writeRoad_;
    bool syncing_ = false;
    bool commitRefused_ = false; // set by a refused edit, until the next edit is committed
};

} // namespace qel::ui
