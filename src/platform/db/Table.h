#pragma once

// A cursor over one table of the set, in the order of a named index.
//
// Contract
// - Construction: a Table refers to its Connection (which must outlive it) and copies the
//   TableDef. It starts closed (Inactive), shared, on the definition's index-at-open.
// - open(): checks the access policy, takes the table's lock (shared, or exclusive after
//   setExclusive(true)) and reads the ids and keys of the first visible rows in index order,
//   counting the rest. The cursor then stands on the first row: bof() is true, eof() is true
//   only when no row is visible. afterOpen, then afterScroll, are sent. The keys are all a
//   cursor holds of the rows it does not show, at most keyListLimit() of them (see KeyList.h):
//   a longer set is read in windows of keys next to the rows shown, by seeks on the index;
//   whole rows are read a few at a time as they are shown. Switching back to the index used
//   before the last switch reuses its keys while no row changed.
// - Visible rows: those that pass the master link (when set), the range (when set) and the
//   filter (when filtered). recordCount() counts them; totalRecordCount() counts the table.
// - first() stands on row 0 with bof() true; last() on the last row with eof() true.
//   next() moves one row on and clears bof(); on the last row it moves nothing and sets eof().
//   next() at eof() does nothing. prior() mirrors next(). On an empty set both flags stay true.
//   afterScroll is sent by first()/last() and by every move that changed the row, never by a
//   refused one.
// - Arriving on a row (a move, a search, locate, a bookmark) shows it as stored now: a row read
//   before the program last went back to its event loop (to wait for the user, when another desk
//   may save) is read again by its key as the cursor arrives on it, and rowChanged is sent when it
//   changed. Rows read since are as stored: a run of moves in one go (a report, a scroll by code)
//   reads nothing more. refresh() re-reads the rows of the details too.
// - Every move, and every change of index, filter, range or link, first posts a modified edit
//   buffer (cancels an unmodified one), in this table and in the tables that have it as master.
//   A post that fails stops the move: the row stays in edit.
// - setIndexName() keeps the current row. setFiltered(), setFilter(), setRange(), the master
//   link and the master's moves go to the first row and send afterScroll.
// - Editing: edit() copies the current row into an edit buffer (state Edit; on an empty table
//   it appends): the row as the cursor last gave it out (to a window's boxes, a grid, a road's
//   code), so that a change is made on what was shown; a row never given out since it was read
//   is read again first. The row as stored now is read too: a cancel shows it. editStored()
//   starts from the row as stored now, for a window that checks the value it changes itself. insert()/append() start a blank buffer (state Insert), put in the master's
//   link value, run onNewRecord, then send afterInsert and afterScroll. setValue()/Field
//   setters change the buffer only. While inserting, pendingRow() says where a grid shows the
//   new row: before the current row after insert(), after the last row after append().
//   post() runs beforePost (which may refuse: the post
//   throws ValidationError with the refusal's message and the row stays in edit), checks
//   required fields and the access policy, writes the row, and stands on it in index order
//   (auto-increment keys are known now); then afterPost. An edited row is written only when
//   the fields it changes still hold what the edit began from: otherwise another user (another
//   workstation, or another cursor) changed them since the row was shown, and the post throws
//   ConflictError naming them as the windows caption them, with what was typed; the edit is
//   cancelled and the row shows as stored. Values that beforePost sets are the program's own,
//   taken at the save: they are written whatever is stored.
//   A row appended with an explicit auto-increment key moves the key counter past it. A failure of the write runs
//   onPostError, which may replace the message; the row stays in edit. withWrite shares the
//   write's transaction, and so do the connection's write rules (WriteRules.h), which run first. cancel() drops the
//   buffer and sends afterCancel, then afterScroll when it left a new row. deleteRecord() runs beforeDelete (may refuse), deletes the
//   row, stands on the row that followed (or the new last row), sends afterDelete and
//   afterScroll.
// - Failures throw Error subclasses (see Error.h): LockError, RightsError, ValidationError,
//   DatabaseError, UsageError. State is unchanged by a failed call unless said otherwise.
// - close() cancels pending edits, releases the lock and sends afterClose.
// - Whole-table operations (emptyTable, reindex, pack) need the table open exclusively.
//   emptyTable() also starts the auto-increment counter again; like every statement that changes
//   rows it is refused (RightsError) when the group may not delete from the table.
// - Transactions: a rollback of the connection (see Transaction.h) re-reads the visible rows
//   of every open dataset on it, keeping the current row where it still exists and any edit
//   buffer as it is. A commit needs nothing: the cursors already show what was posted.
//
// Worked sequence (People in "LAST NAME ORDER": Adams, Baker, Carter):
//     t.open();          // on Adams, bof() true, eof() false
//     t.next();          // Baker, bof() false
//     t.last();          // Carter, eof() true
//     t.next();          // still Carter, eof() true, no afterScroll
//     t.findNearest({"Bak"});     // Baker
//     t.edit(); t.fieldByName("Last Name").setString("Zeller"); t.post();
//                        // the row moves to the end: on Zeller, position() == 2
//     t.first(); while (!t.eof()) { ...; t.next(); }   // visits every row once
//
// Ownership: event handlers and signal receivers must not destroy the Table from inside an
// event. A Table given as master to another must outlive the link or be unlinked first
// (links also drop themselves when either side is destroyed).

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DetailLink.h"
#include "platform/db/EditBuffer.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"
#include "platform/db/KeyList.h"
#include "platform/db/RowSet.h"
#include "platform/db/TableLock.h"

#include <QHash>
#include <QSqlQuery>
#include <QPointer>

#include <functional>
#include <memory>

namespace qel::db {

class SqliteRows;

class Table;

// What the calculated-fields handler sees: the stored values of one row, and the calculated
// values it fills in.
class CalcRow {
public:
    CalcRow(const Table& table, QVector<QVariant>& values) : table_(table), values_(values) {}
    QVariant value(const QString& fieldName) const;
    QString text(const QString& fieldName) const { return value(fieldName).toString(); }
    void setValue(const QString& fieldName, const QVariant& value); // calculated fields only

private:
    const Table& table_;
    QVector<QVariant>& values_;
};

struct TableEvents {
    std::function<void(Table&)> onNewRecord;
    // May refuse; the values it sets are written whatever is stored (the date of the last change).
    std::function<void(Table&, Refusal&)> beforePost;
    std::function<void(Table&, Refusal&)> beforeDelete;
    // Receives the failure of a post's write; a returned text replaces its user message.
    std::function<std::optional<QString>(Table&, const Error&)> onPostError;
    std::function<void(CalcRow&)> onCalcFields;
    // Runs in one transaction with the statement of a post or a delete, right after it, with the
    // values of the row written or deleted: the checks that must hold when the row is written and
    // the rows that change with it. A throw undoes the write: a posted row stays in edit, a deleted
    // one stays.
    std::function<void(Table&, const QVector<QVariant>& row)> withWrite;
};

class Table : public Dataset {
    Q_OBJECT

public:
    Table(Connection& connection, const TableDef& definition, QObject* parent = nullptr);
    ~Table() override;

    QString name() const override { return def_.name; }
    const TableDef& definition() const { return def_; }
    Connection& connection() const { return connection_; }
    TableEvents& events() { return events_; }

    // Before open only.
    void addCalculatedField(const FieldDef& field);
    void setExclusive(bool exclusive);
    bool isExclusive() const { return exclusive_; }

    void open();
    void close();
    // Re-reads the visible rows, keeping the current row when it still exists.
    void refresh() override;

    // Index by name, without regard to case; an empty name is the stored order.
    void setIndexName(const QString& indexName);
    QString indexName() const { return indexName_; }
    QStringList indexFields() const;
    QStringList orderFields() const override { return indexFields(); }

    void setFilter(const Filter& filter);
    const Filter& filter() const { return filter_; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return filtered_; }

    // Rows whose leading key fields of the active index lie between `low` and `high`
    // (inclusive, in index order).
    void setRange(const QVariantList& low, const QVariantList& high);
    void cancelRange();
    bool hasRange() const { return range_.has_value(); }
    std::optional<std::pair<QVariantList, QVariantList>> range() const
    {
        return range_ ? std::optional(std::pair(range_->low, range_->high)) : std::nullopt;
    }

    // The master link: a detail shows only rows whose `detailField` equals the master's current
    // `masterField` (empty: the same name) and follows the master as it moves.
    void setMasterLink(Dataset& master, const QString& masterField, const QString& detailField = {});
    void removeMasterLink();
    std::optional<MasterLinkInfo> masterLink() const { return link_.info(); }

    int totalRecordCount() const;
    // The rows the cursor shows (master link, range, filter when filtered), for set-based work.
    RowSet visibleRows() const;

    // On the active index: the first row whose leading key fields equal `values`; false leaves
    // the cursor where it was.
    bool findKey(const QVariantList& values);
    // The first row at or after `values` in index order (typing searches); past the end it
    // stands on the last row and returns false.
    bool findNearest(const QVariantList& values) override;
    // Moves to the first visible row, in the current order, that passes `wanted` (for the searches
    // that locate() by equal fields cannot ask, such as one field or another); false leaves the
    // cursor where it was.
    using Dataset::locate;
    bool locate(const Filter& wanted);
    // The engine reads the beginnings: the rows need not come to memory.
    bool locateLoosely(const QList<LooseBeginning>& wanted) override;

    void edit();
    // An edit that starts from the row as stored now, every field shown again: for a bound box or
    // a grid cell that compares the value it showed with the stored one before it takes a change.
    void editStored();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const { return isEditing() && buffer_.isModified(); }
    // Whether the edit under way set `fieldName`: always for a new row, whose every value is new.
    bool isModified(const QString& fieldName) const
    {
        return state() == DatasetState::Insert || (isEditing() && buffer_.isChanged(requireField(fieldName)));
    }
    // Reads the current row again and shows it as stored; an edit keeps its changes (a change made
    // on a value another user has since replaced is still refused at the post). For what starts
    // from the stored value rather than the shown one: a pick list opened on the stored items, a
    // question about the row. False, nothing changed, when another user deleted the row.
    bool refreshRow();
    // Moves to the row whose `keyField` holds `key`, which a window shows; when it is no longer
    // there (another user deleted it since), tells rowGone and throws its RowGoneError, named from
    // the row as it was read.
    void locateShown(const QString& keyField, const QVariant& key);
    // How a window shows fields of the row, for the message of a post refused for another user's
    // change (ConflictError): `caption` names a field as the window captions its box or column
    // (nothing for a field it shows none for: the message then leaves out what was typed in it),
    // `words` puts a value as the window shows it (none: by the field's type), and `place` says
    // what shows the stored value then ("box", "grid"). A source lasts as long as its `owner`, and
    // the latest is asked first; without a source the fields are named as stored, in the window.
    struct FieldShowing {
        QString place;
        std::function<std::optional<QString>(int field)> caption;
        std::function<std::optional<QString>(int field, const QVariant& value)> words;
    };
    void addFieldShowing(const QObject& owner, FieldShowing showing);
    std::optional<int> pendingRow() const override;
    void setValue(int field, const QVariant& value) override;
    using Dataset::setValue;
    void setValue(const QString& fieldName, const QVariant& value) { setValue(requireField(fieldName), value); }
    void checkBrowseMode() override;

    // Whole-table operations; each needs the table open exclusively and leaves it open.
    void emptyTable();
    void reindex();
    void pack();

signals:
    // An edit, a save or a delete found the row shown deleted by another user (RowGoneError, sent
    // just before it is thrown): a window that shows the row reads its rows again.
    void rowGone();

protected:
    int rowCount() const override { return visibleCount(); }
    int knownRowCount() const override { return visibleCount_; }
    QVector<QVariant> rowValues(int row) const override;
    // Gives the row out: an edit of it starts from the values given.
    QVariant rowValue(int row, int field) const override;
    qint64 bookmarkOf(int row) const override { return idAt(row).value_or(0); }
    std::optional<int> rowOfBookmark(qint64 id) const override { return rowOfId(id); }
    QVariant editValue(int field) const override { return buffer_.value(field); }
    std::optional<int> locateRow(const QList<int>& fields, const QVariantList& values, LocateOptions options) override;
    // The first visible row in the current order that passes `wanted`.
    std::optional<int> rowPassing(const Filter& wanted);
    std::optional<QString> readRefusal(int field) const override;
    void resync() override;
    bool readsTable(const QString& table) const override;
    void settleRowNumbers() const override;
    bool holdsRow(int row) const override { return numbered_ || (row >= base_ && row < windowEnd()); }
    bool dropRowNumbers() override;
    int arrive(int row) override;
    // Reads the held row `id` again; tells the views when it changed. Returns its number after.
    int readAgain(int row, qint64 id);

private:
    friend class CalcRow;
    const IndexDef* activeIndex() const;
    QString selectColumns() const;
    // A field's column as the statements read it: empty where the rights hook withholds the field.
    QString readColumn(const FieldDef& field) const;
    QString orderBy(bool reverse = false) const;
    // The WHERE condition of the visible rows and its values; "1 = 1" when everything is visible.
    QString visibleCondition(QVariantList& values) const;
    void reload();
    // The first page of the active order; the count of all visible rows, when there are more, is
    // left to the first use that needs it (visibleCount()).
    void loadFirstPage();
    // The count of the visible rows, counted now where it was left for later.
    int visibleCount() const
    {
        if (countPending_)
            countVisible();
        return visibleCount_;
    }
    void countVisible() const;
    // ---- the window of keys (TableKeys.cpp)
    // A place in the active order: stored key values (a leading part of them for a search) and,
    // for a row, its id.
    struct Anchor {
        QVariantList key;
        std::optional<qint64> id;
    };
    // One stretch of the rows beyond an anchor: a condition the index can seek to.
    struct Stretch {
        QString condition;
        QVariantList values;
    };
    KeyList emptyKeys() const;
    // The stretches of rows beyond `anchor`, in the order a scan meets them (forward: index order).
    QList<Stretch> stretchesBeyond(const Anchor& anchor, bool forward, bool inclusive) const;
    // Appends up to `limit` visible rows in scan order: from `anchor` on, or from an end of the
    // order when there is none (skipping `offset` rows). `withRows` caches the whole rows too, for
    // scrolling on: the rows a grid shows next come with their keys in one statement.
    void readKeys(KeyList& into, const std::optional<Anchor>& anchor, bool forward, bool inclusive, int limit,
                  int offset = 0, bool withRows = false) const;
    // The visible rows beyond `anchor`; at most `cap` of them when given.
    int countBeyond(const Anchor& anchor, bool forward, bool inclusive, std::optional<int> cap) const;
    // The stored keys of a row of the window (as the engine compares them), or of any row by id.
    Anchor anchorAt(int windowRow) const;
    std::optional<Anchor> storedAnchor(qint64 id, bool visibleOnly) const;
    // The row number of the first visible row at or after `anchor`; `afterWindow` says on which
    // side of the window it lies, when not near an end.
    int rowsBefore(const Anchor& anchor, bool afterWindow) const;
    // The same when the row lies within a few pages of an end; nothing when it does not.
    std::optional<int> rowsBeforeNearEnd(const Anchor& anchor) const;
    // The row number of the first visible row whose leading keys are at or after `key`
    // (recordCount() when none is), with the window on it. `matching`: only a row whose leading
    // keys equal `key` is wanted; without one the window stays (recordCount() again).
    int rowAtOrAfter(const QVariantList& key, bool matching) const;
    // Makes the window hold `row`; false when it does not exist (any more).
    bool ensureRow(int row) const;
    void readWholeKeys() const;
    // Puts the window on the rows from `anchor` on, the first of them being row `row`; without
    // `row`, counted when near an end, else numbered provisionally about `guess`. Returns the
    // number of the window's first row.
    int anchorWindow(const Anchor& anchor, std::optional<int> row, int guess = 0) const;
    // The same with the rows from `anchor` on already read, `asked` of them wanted.
    int placeWindow(KeyList window, const Anchor& anchor, std::optional<int> row, int guess, int asked) const;
    int windowEnd() const { return base_ + keys_.size(); }
    // Another program removed rows since they were counted: the count follows, the views re-read.
    void rowsVanished(int count) const;
    // The id of a visible row; nothing when another program removed rows since they were counted.
    std::optional<qint64> idAt(int row) const;
    qint64 requireId(int row); // throws when the row is gone
    // Throws the RowGoneError of a row another user deleted, worded by the connection's write
    // rules from its values as shown (`shown`, empty: as the row was read), after telling rowGone.
    [[noreturn]] void refuseGoneRow(std::optional<qint64> id, const QVector<QVariant>& shown = {},
                                    const QString& sql = {});
    std::optional<int> rowOfId(qint64 id) const;
    // The place of a row in the window of keys; nothing when it is not there.
    std::optional<int> windowRowOf(qint64 id) const;
    void fetchWindow(int row) const;
    // Keeps the whole rows read within CacheLimit, but for the current row: an edit of it starts
    // from what was given out.
    void trimCache() const;
    // Keeps a row read; a row given out keeps what it was given out as unless `replacing`.
    void cacheRow(qint64 id, QVector<QVariant> row, bool replacing) const;
    // The turn of the event loop a row read now belongs to; it ends when the loop next runs.
    quint64 readingTurn() const;
    QVector<QVariant> readRow(qint64 id) const; // throws when another user deleted it
    std::optional<QVector<QVariant>> findRow(qint64 id) const;
    // The i-th column after a row's id of the row being read: straight from the engine, or as
    // the driver gives it.
    class ColumnValue {
    public:
        explicit ColumnValue(const SqliteRows& rows) : rows_(&rows) {}
        explicit ColumnValue(const QSqlQuery& query) : query_(&query) {}
        // In the field's in-memory form (FieldValue::fromDatabase).
        QVariant typed(const FieldDef& field, int column) const;

    private:
        const SqliteRows* rows_ = nullptr;
        const QSqlQuery* query_ = nullptr;
    };
    // Runs a SELECT whose first column is the row id and gives each row to `onRow`. On a local
    // set the rows come straight from the engine (see SqliteRows.h), past the driver's copies.
    void eachRow(const QString& sql, const QVariantList& values,
                 const std::function<void(qint64 id, const ColumnValue& column)>& onRow) const;
    // A whole row from the stored fields' columns, calculated fields filled in.
    QVector<QVariant> storedRow(const ColumnValue& column) const;
    void calculate(QVector<QVariant>& row) const;
    void onMasterMoved();
    void ensureExclusive(const char* operation) const;
    void startInsert(bool atEnd);
    void beginEdit(bool fromStored);
    // Writes the edit buffer's row in the transaction of withWrite; returns its id, nothing when
    // another user changed a field it changes. The cursor is placed on it afterwards.
    std::optional<qint64> writeRow();
    std::optional<qint64> writeBuffer();
    // A post refused for another user's change: the row shows as stored, and the refusal names
    // the fields.
    [[noreturn]] void refuseChangedElsewhere();
    // The message of that refusal: each of `fields` with what is `stored` and what was shown, then
    // what was typed.
    QString conflictMessage(const QList<int>& fields, const QVector<QVariant>& stored) const;
    // The WHERE terms that hold while the changed fields still store what the edit began from.
    QString unchangedCondition(QVariantList& values) const;
    void raiseKeySequence();
    void placePostedRow(qint64 id, std::optional<int> previousRow);
    QVector<QVariant> keyValuesOf(const QVector<QVariant>& row) const;
    // The values of a search, as stored in the active index's fields; throws without an index.
    QVariantList searchKey(const QVariantList& values) const;
    int storedCount() const { return int(def_.fields.size()); }

    Connection& connection_;
    TableDef def_;
    QList<FieldDef> calculated_;
    TableEvents events_;
    bool exclusive_ = false;
    std::unique_ptr<TableLock> lock_;
    QString indexName_;
    Filter filter_;
    bool filtered_ = false;
    struct Range {
        QVariantList low;
        QVariantList high;
    };
    std::optional<Range> range_;
    DetailLink link_;
    std::optional<QVariant> shownMasterValue_;
    bool linkShowsNothing_ = false;
    // A window of the keys: visible rows base_ to base_ + keys_.size() - 1 in the active order.
    // Opening, switching index, a range, a filter or a link read the first page and count the
    // rest; a row past the window is read next to it (by key), from an end, or after a skip.
    mutable KeyList keys_;
    mutable int base_ = 0;
    mutable int visibleCount_ = 0;
    // A table opened on a long set counts its rows only when a walk, a grid or a search needs the
    // count, not when it opens: a window that opens tables it may never walk does not wait on a
    // count of every row. While pending, visibleCount_ holds the rows of the first page.
    mutable bool countPending_ = false;
    // False while base_ is provisional: a post or a search placed the window in the middle of a
    // long set without counting the rows before it (a count grows with the row's place). The
    // exact number is counted when asked for (see Dataset::settleRowNumbers).
    mutable bool numbered_ = true;
    // The rows in the order used before the last index switch, kept until the rows change, so
    // that switching back and forth (find a spouse by id, return to names) reads nothing again.
    struct OtherOrder {
        QString indexName;
        KeyList keys;
        int base = 0;
        int count = 0;
        bool countPending = false;
        bool numbered = true;
    };
    std::optional<OtherOrder> otherOrder_;
    EditBuffer buffer_;
    struct ShowingSource {
        QPointer<const QObject> owner;
        FieldShowing showing;
    };
    QList<ShowingSource> showingSources_;
    QVector<std::optional<QString>> readRefusals_;
    // Whole rows kept: emptied when it grows past this. A few thousand rows of values stay in the
    // processor caches beside the engine's pages; twice as many made scrolling a third slower.
    static constexpr int CacheLimit = 2048;
    struct CachedRow {
        QVector<QVariant> values;
        bool givenOut = false; // to a window or a road: an edit starts from these values
        quint64 turn = 0;      // the turn of the event loop it was read in
    };
    mutable QHash<qint64, CachedRow> cache_;
    // Turns of the event loop ended since the table first read: a row read in an earlier one than
    // the current may have been saved since by another desk. A turn ends only after a read.
    mutable quint64 turn_ = 0;
    mutable bool turnEnding_ = false;
    // Reads of whole rows in a row that went on from the rows read before them (a scroll).
    mutable int scrollReads_ = 0;
    int autoIncField_ = -1;
    bool appending_ = false;
    // A post or delete is writing its row: a master that moves meanwhile (its rows re-read after
    // a rollback) does not post or re-read this table in the middle of it.
    bool writing_ = false;
    bool stamping_ = false; // beforePost is setting values
};

} // namespace qel::db
