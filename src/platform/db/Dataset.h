#pragma once

// The cursor that Table and Query share: navigation over the visible rows, typed field access,
// bookmarks, Locate, and the after-events as signals. See Table.h for the whole contract.

#include "platform/db/Schema.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace qel::db {

class Field;

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text values match the start of the field
};

// A beginning a row's text is wanted with, compared loosely as name searches compare (looseText
// in UnicodeFold.h): one of `fields` begins with `text`.
struct LooseBeginning {
    QStringList fields;
    QString text;
};

// A before-event's answer. refuse() stops the operation with the message the window shows; it
// travels with the ValidationError the operation throws. decline() stops it because the user
// answered No to the event's own question: the operation throws a DeclinedError, shown to no one.
class Refusal {
public:
    void refuse(const QString& message)
    {
        refused_ = true;
        declined_ = false;
        message_ = message;
    }
    void decline()
    {
        refused_ = true;
        declined_ = true;
        message_.clear();
    }
    bool isRefused() const { return refused_; }
    bool isDeclined() const { return declined_; }
    const QString& message() const { return message_; }

private:
    bool refused_ = false;
    bool declined_ = false;
    QString message_;
};

// A stable handle on a row: survives index and filter changes while the row exists.
struct Bookmark {
    qint64 id = 0;
    bool operator==(const Bookmark&) const = default;
};

class Dataset : public QObject {
    Q_OBJECT

public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;
    Q_DISABLE_COPY_MOVE(Dataset)

    virtual QString name() const = 0;
    DatasetState state() const { return state_; }
    bool isOpen() const { return state_ != DatasetState::Inactive; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    // While inserting: the row number a grid shows the new row at (the stored rows from there on
    // shift down by one); nothing otherwise.
    virtual std::optional<int> pendingRow() const { return std::nullopt; }

    // Stored fields first, then calculated ones.
    const QList<FieldDef>& fields() const { return fields_; }
    std::optional<int> fieldIndex(const QString& fieldName) const;
    int requireField(const QString& fieldName) const; // throws UsageError for an unknown name
    bool isCalculated(int field) const { return field >= storedFieldCount_; }
    Field fieldByName(const QString& fieldName);

    // Navigation; each first posts or cancels pending edits (of this dataset and its details).
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // returns the distance moved
    bool moveTo(int row);     // false when the row does not exist
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return rowCount() == 0; }
    int recordCount() const { return isOpen() ? rowCount() : 0; }
    std::optional<int> position() const;
    // A current row or an edit buffer: the fields can be read and set.
    bool hasRecord() const { return isOpen() && (isEditing() || currentPosition().has_value()); }

    std::optional<Bookmark> bookmark() const;
    bool gotoBookmark(const Bookmark& mark);

    // Moves to the first visible row, in the current order, whose fields match; false leaves the
    // cursor where it was.
    bool locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options = {});

    // The searches of a list a name is typed into. A Table and a Query each answer them in their
    // own way; a cursor in no order answers with no order, and a list over it searches nothing.
    // The fields of the current order, its first key first; empty in no order.
    virtual QStringList orderFields() const { return {}; }
    // Stands on the first row at or after `values` in the current order (at the end, eof(), when
    // every row is before them); true when a row was found there. Throws UsageError in no order.
    virtual bool findNearest(const QVariantList& values);
    // Reads the rows again as stored now, staying on the current row where it still exists.
    virtual void refresh() { resync(); }
    // Moves to the first visible row, in the current order, that has every one of `wanted`;
    // false leaves the cursor where it was. The rows held are read here; a Table asks its engine.
    virtual bool locateLoosely(const QList<LooseBeginning>& wanted);

    // The current row's value (the edit buffer while editing). Throws RightsError for a field the
    // access policy hides.
    QVariant value(int field) const;
    QVariant value(const QString& fieldName) const { return value(requireField(fieldName)); }
    // A visible row's value for grids; the edit buffer for the current row while editing.
    QVariant valueAt(int row, int field) const;
    // Into the edit buffer; the dataset must be in Edit or Insert state.
    virtual void setValue(int field, const QVariant& value);
    // Whether the access policy lets this field be read.
    bool canRead(int field) const { return !readRefusal(field); }

    // Posts modified edits, cancels unmodified ones; nothing in Browse state.
    virtual void checkBrowseMode() {}

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterInsert();
    void afterEdit();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void stateChanged(qel::db::DatasetState state);
    // A value of the edit buffer changed (by a window, a binder or an event handler).
    void fieldChanged(int field);
    // The set or order of visible rows changed: views re-read everything.
    void rowsReset();
    // One visible row's values changed.
    void rowChanged(int row);

protected:
    virtual int rowCount() const = 0;
    // Stored and calculated values of a visible row.
    virtual QVector<QVariant> rowValues(int row) const = 0;
    // One value of a visible row; a cursor that keeps its rows unconverted gives just that one.
    virtual QVariant rowValue(int row, int field) const { return rowValues(row).value(field); }
    virtual qint64 bookmarkOf(int row) const = 0;
    virtual std::optional<int> rowOfBookmark(qint64 id) const = 0;
    // The edit buffer's value while editing.
    virtual QVariant editValue(int field) const { return {}; }
    // Default: a scan of the visible rows.
    virtual std::optional<int> locateRow(const QList<int>& fields, const QVariantList& values, LocateOptions options);
    virtual std::optional<QString> readRefusal(int field) const { return std::nullopt; }

    void setFields(const QList<FieldDef>& fields, int storedCount);
    void setState(DatasetState state);
    // After the visible rows were (re)loaded: stands on `row` (clamped), tells the views, and
    // sends afterScroll when asked.
    void resetCursor(std::optional<int> row, bool announceScroll);
    // Puts the cursor on `row` without a move check; sends afterScroll.
    void scrollTo(int row);
    // Ends a nearest-key search that found `row` (rowCount() when every key is before the
    // wanted one: the cursor then stands on the last row with eof()); true when a row was found.
    bool standNearest(int row);
    int currentRow() const { return row_; }
    void setEdges(bool bof, bool eof)
    {
        bof_ = bof;
        eof_ = eof;
    }
    // Posts or cancels pending edits here and in every detail before the cursor moves.
    void prepareMove();
    void checkOpen() const;
    // The current row in the cursor's own numbering, which may be provisional (see below).
    std::optional<int> currentPosition() const;
    // Tells the views that `row` (in the cursor's own numbering) changed, numbering the rows
    // exactly first when a view listens; returns the row's number after that.
    int announceRowChanged(int row);

    // A cursor that holds its rows by key may number them provisionally: relative to a row it
    // placed (a posted row, a search's row) without counting the rows before it. The numbers of
    // the rows it holds then differ from the true ones by one offset.
    // settleRowNumbers() makes them exact, moving the current row's number by that offset.
    virtual void settleRowNumbers() const {}
    // Whether a move to `row` stays among rows the cursor holds (or every number is exact).
    virtual bool holdsRow(int row) const { return true; }
    // Before a move to a row given by its true number: forgets provisional numbers (the rows
    // are read again from there); true when it did.
    virtual bool dropRowNumbers() { return false; }
    void shiftRow(int offset) const { row_ += offset; }
    // Before the cursor stands on `row` by a move: a cursor that keeps rows it read earlier reads
    // that one again when another desk may have saved it since, so that it shows, and an edit
    // begins from, the row as stored now. A failure leaves the cursor where it was. Returns the
    // row's number after it: telling the views of a change may number the rows exactly.
    virtual int arrive(int row) { return row; }
    // Re-reads the rows of every detail and of theirs, each keeping its current row.
    void resyncDetails();

    friend class Connection; // re-reads its datasets after a rollback or a set-based change
    // Re-reads the visible rows after the stored rows changed under the cursor, without posting
    // or cancelling an edit; keeps the current row where it still exists.
    virtual void resync() {}
    // Whether the dataset reads rows of `table`.
    virtual bool readsTable(const QString& table) const { return false; }

private:
    friend class DetailLink; // details register with their master
    // `follow` runs when the master's current row or its link value may have changed, before any
    // other listener of the master's after-events hears of it.
    void addDetail(Dataset* detail, std::function<void()> follow);
    void removeDetail(Dataset* detail);
    void moveDetails();

    struct Detail {
        QPointer<Dataset> dataset;
        std::function<void()> follow;
    };

    QList<FieldDef> fields_;
    int storedFieldCount_ = 0;
    DatasetState state_ = DatasetState::Inactive;
    mutable int row_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    QList<Detail> details_;
};

} // namespace qel::db

Q_DECLARE_METATYPE(qel::db::DatasetState)
