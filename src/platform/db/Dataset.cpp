/*
 * Implements the cursor shared by its subclasses: field lookup, navigation, bookmarks, searches
 * and value reads over visible rows that the subclass supplies through rowCount, rowValues, arrive
 * and the row-numbering hooks. Each move first calls prepareMove, which checks that the cursor is
 * open and runs checkBrowseMode here and in each linked detail. The move then sets row_, bof_ and
 * eof_ and usually emits afterScroll. The constructor routes the after-signals to moveDetails,
 * which runs each detail's follow callback.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/FieldValue.h"
#include "platform/db/UnicodeFold.h"

#include <QMetaMethod>

#include <algorithm>

namespace qel::db {

// afterInsert and afterEdit are not among these signals, so entering an edit does not make details
// follow.
Dataset::Dataset(QObject* parent) : QObject(parent)
{
    // Connected here, so first of all: whoever hears that this dataset moved finds its details
    // already showing the rows of the new current row, whenever they were linked.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterPost, &Dataset::afterCancel, &Dataset::afterDelete,
                        &Dataset::afterClose, &Dataset::afterOpen, &Dataset::rowsReset})
        connect(this, signal, this, &Dataset::moveDetails);
}

Dataset::~Dataset() = default;

// The scan is linear and case-insensitive; if two fields share a name, the first one wins.
std::optional<int> Dataset::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

int Dataset::requireField(const QString& fieldName) const
{
    if (const auto index = fieldIndex(fieldName))
        return *index;
    throw UsageError(QStringLiteral("%1 has no field \"%2\".").arg(name(), fieldName));
}

Field Dataset::fieldByName(const QString& fieldName)
{
    return Field(*this, requireField(fieldName));
}

void Dataset::checkOpen() const
{
    if (!isOpen())
        throw UsageError(QStringLiteral("%1 is not open.").arg(name()));
}

// A closed cursor throws before any edit is touched. Details whose dataset is gone are skipped.
void Dataset::prepareMove()
{
    checkOpen();
    checkBrowseMode();
    for (const Detail& detail : std::as_const(details_))
        if (detail.dataset)
            detail.dataset->checkBrowseMode();
}

// Provisional numbers are dropped first, so 0 is the true first row. An empty cursor ends with
// row_ -1, both edges set, and afterScroll still sent.
void Dataset::first()
{
    prepareMove();
    dropRowNumbers();
    const bool any = rowExists(0);
    row_ = any ? arrive(0) : -1;
    bof_ = true;
    eof_ = !any;
    emit afterScroll();
}

// rowCount is read after numbers are dropped, so the last row is counted exactly. bof is set only
// when there are no rows.
void Dataset::last()
{
    prepareMove();
    dropRowNumbers();
    const int n = rowCount();
    row_ = n > 0 ? arrive(n - 1) : -1;
    eof_ = true;
    bof_ = n == 0;
    emit afterScroll();
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

// For example, with row_ 3, distance 2 and 10 known rows, target 5 lies inside the known rows and
// nothing is counted. Past the known rows, rowCount() counts them all. An empty cursor sets both
// edges and returns 0 without a signal.
int Dataset::moveBy(int distance)
{
    prepareMove();
    // A move within the rows known needs no count of all of them.
    const int known = knownRowCount();
    const int n = row_ + distance >= 0 && row_ + distance < known ? known : rowCount();
    if (n == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    if (!holdsRow(row_ + distance))
        settleRowNumbers();
    int target = std::clamp(row_ + distance, 0, n - 1);
    const int moved = target - row_;
    if (moved != 0)
        target = arrive(target);
    // These flags use row_ before the move. With row_ 8, n 10 and distance 5, target is clamped to
    // 9, moved is 1 and eof is set because 13 > 9. From row 9, the same call returns 0 and only
    // sets eof, with no afterScroll.
    if (distance > 0)
        eof_ = row_ + distance > n - 1;
    if (distance < 0)
        bof_ = row_ + distance < 0;
    if (moved == 0)
        return 0;
    row_ = target;
    // Only the edge left behind is cleared; the edge the move approached keeps the value set just
    // above.
    if (moved > 0)
        bof_ = false;
    else
        eof_ = false;
    emit afterScroll();
    return moved;
}

bool Dataset::moveTo(int row)
{
    prepareMove();
    if (!rowExists(row))
        return false;
    // Dropped numbers mean row_ was provisional, so the move happens even when the two numbers are
    // equal. Already standing on `row` with exact numbers returns true and sends no signal.
    if (dropRowNumbers() || row != row_)
        scrollTo(row);
    return true;
}

std::optional<int> Dataset::position() const
{
    settleRowNumbers();
    return currentPosition();
}

std::optional<int> Dataset::currentPosition() const
{
    if (!isOpen() || !rowExists(row_))
        return std::nullopt;
    return row_;
}

int Dataset::announceRowChanged(int row)
{
    // With no view listening, nothing is settled and `row` is returned unchanged. Otherwise, if
    // settling shifts row_ from 5 to 105, the row's number grows by 100 as well.
    if (!isSignalConnected(QMetaMethod::fromSignal(&Dataset::rowChanged)))
        return row;
    const int before = row_;
    settleRowNumbers();
    row += row_ - before;
    emit rowChanged(row);
    return row;
}

// Nothing is returned when the cursor is closed or has no current row.
std::optional<Bookmark> Dataset::bookmark() const
{
    if (const auto row = currentPosition())
        return Bookmark{bookmarkOf(*row)};
    return std::nullopt;
}

bool Dataset::gotoBookmark(const Bookmark& mark)
{
    prepareMove();
    const auto row = rowOfBookmark(mark.id);
    if (!row)
        return false;
    scrollTo(*row);
    return true;
}

bool Dataset::locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options)
{
    // Pending edits are settled first, even when a mismatch, an unknown field or a failed search
    // follows. Unknown names throw before the scan.
    prepareMove();
    if (fieldNames.size() != values.size())
        throw UsageError(QStringLiteral("Locate on %1 needs one value per field.").arg(name()));
    QList<int> indexes;
    for (const QString& fieldName : fieldNames)
        indexes << requireField(fieldName);
    const auto row = locateRow(indexes, values, options);
    if (!row)
        return false;
    scrollTo(*row);
    return true;
}

bool Dataset::findNearest(const QVariantList&)
{
    // A cursor in no order cannot search by key; Table and Query may answer in their own way.
    throw UsageError(QStringLiteral("%1 has no order to search.").arg(name()));
}

// Every beginning must match (all of them), and within one beginning any of its fields may match.
// looseText is applied to both sides. An empty `wanted` matches the first row, if any.
bool Dataset::locateLoosely(const QList<LooseBeginning>& wanted)
{
    prepareMove();
    settleRowNumbers(); // the scan numbers rows from the first
    QList<QList<int>> fields;
    QStringList starts;
    for (const LooseBeginning& beginning : wanted) {
        QList<int> indexes;
        for (const QString& field : beginning.fields)
            indexes << requireField(field);
        fields << indexes;
        starts << looseText(beginning.text);
    }
    const int n = rowCount();
    for (int row = 0; row < n; ++row) {
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i)
            match = std::any_of(fields[i].begin(), fields[i].end(), [&](int field) {
                return looseText(rowValue(row, field).toString()).startsWith(starts[i]);
            });
        if (match) {
            scrollTo(row);
            return true;
        }
    }
    return false;
}

std::optional<int> Dataset::locateRow(const QList<int>& fieldIndexes, const QVariantList& values, LocateOptions options)
{
    settleRowNumbers(); // the scan numbers rows from the first
    QVariantList wanted;
    for (int i = 0; i < fieldIndexes.size(); ++i)
        wanted << FieldValue::fromInput(fields_[fieldIndexes[i]], values[i]);
    const int n = rowCount();
    for (int row = 0; row < n; ++row) {
        const QVector<QVariant> rowData = rowValues(row);
        bool match = true;
        for (int i = 0; i < fieldIndexes.size() && match; ++i) {
            const FieldDef& field = fields_[fieldIndexes[i]];
            const QVariant& have = rowData[fieldIndexes[i]];
            // The options apply only to text fields with a non-null wanted value. Elsewhere, null
            // matches only null, and non-null values compare by QVariant equality. An empty field
            // list matches the first row.
            if (isTextType(field.type) && !wanted[i].isNull()) {
                const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString text = have.toString();
                match = options.partialKey ? text.startsWith(wanted[i].toString(), cs)
                                           : text.compare(wanted[i].toString(), cs) == 0;
            } else {
                match = (have.isNull() && wanted[i].isNull()) || (!have.isNull() && have == wanted[i]);
            }
        }
        if (match)
            return row;
    }
    return std::nullopt;
}

QVariant Dataset::value(int field) const
{
    if (field < 0 || field >= fields_.size())
        throw UsageError(QStringLiteral("%1 has no field number %2.").arg(name()).arg(field));
    // Refusal is checked before the edit buffer, so a hidden field stays hidden while editing as
    // well.
    if (const auto refusal = readRefusal(field))
        throw RightsError(*refusal);
    if (isEditing())
        return editValue(field);
    if (const auto row = currentPosition())
        return rowValue(*row, field);
    return {};
}

QVariant Dataset::valueAt(int row, int field) const
{
    // For grids, a refused field gives an empty value instead of throwing.
    if (readRefusal(field))
        return {};
    settleRowNumbers();
    // Numbers are settled before `row` is compared with row_. The edit buffer is used only in Edit
    // state; while inserting, the stored row at that number is read.
    if (isEditing() && row == row_ && state_ == DatasetState::Edit)
        return editValue(field);
    if (!rowExists(row))
        return {};
    return rowValue(row, field);
}

void Dataset::setValue(int field, const QVariant& value)
{
    // The base cursor is read-only; any field and value throw.
    throw UsageError(QStringLiteral("%1 cannot be changed.").arg(name()));
}

void Dataset::setFields(const QList<FieldDef>& fields, int storedCount)
{
    fields_ = fields;
    storedFieldCount_ = storedCount;
}

void Dataset::setState(DatasetState state)
{
    // An unchanged state emits no stateChanged.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void Dataset::resetCursor(std::optional<int> row, bool announceScroll)
{
    const int wanted = row.value_or(0);
    // Rows are counted fully only when the wanted row lies past the known ones. Row 12 of 10 rows
    // clamps to 9, with bof set only at row 0 and eof only when there are no rows.
    const int n = wanted < knownRowCount() ? knownRowCount() : rowCount();
    row_ = n == 0 ? -1 : std::clamp(row.value_or(0), 0, n - 1);
    bof_ = n == 0 || row_ == 0;
    eof_ = n == 0;
    emit rowsReset();
    if (announceScroll)
        emit afterScroll();
}

void Dataset::scrollTo(int row)
{
    // arrive may renumber rows, so row_ takes its return value rather than `row`.
    row_ = arrive(row);
    bof_ = false;
    eof_ = false;
    emit afterScroll();
}

bool Dataset::standNearest(int row)
{
    const int n = rowCount();
    // With n 10 and row 10, every key is before the wanted one: the cursor stands on row 9 with
    // eof set and returns false. It scrolls only if it is not there already or if numbers were
    // dropped.
    if (row >= n) {
        if (n > 0 && (dropRowNumbers() || row_ != n - 1))
            scrollTo(n - 1);
        setEdges(n == 0, true);
        return false;
    }
    scrollTo(row);
    setEdges(row == 0, false);
    return true;
}

void Dataset::resyncDetails()
{
    // The loop walks a copy taken before any resync, then recurses depth-first into each detail's
    // own details.
    const QList<Detail> details = details_;
    for (const Detail& detail : details) {
        // A closed detail shows nothing, and its group may not be allowed to read it.
        if (!detail.dataset || !detail.dataset->isOpen())
            continue;
        detail.dataset->resync();
        detail.dataset->resyncDetails();
    }
}

void Dataset::addDetail(Dataset* detail, std::function<void()> follow)
{
    // Removing first keeps each detail listed once; linking again replaces its follow and moves it
    // to the end. removeDetail also drops entries whose dataset is gone.
    removeDetail(detail);
    details_.append({detail, std::move(follow)});
}

void Dataset::removeDetail(Dataset* detail)
{
    details_.removeIf([detail](const Detail& d) { return d.dataset == detail || !d.dataset; });
}

void Dataset::moveDetails()
{
    // A detail that follows may link or unlink others meanwhile: the list as it stood is walked,
    // skipping those unlinked since.
    const QList<Detail> details = details_;
    for (const Detail& detail : details) {
        const bool linked = detail.dataset && std::any_of(details_.cbegin(), details_.cend(), [&](const Detail& d) {
                                return d.dataset == detail.dataset;
                            });
        // A detail unlinked and linked again during the walk runs the follow from the copy, not
        // the newly linked one.
        if (linked)
            detail.follow();
    }
}

} // namespace qel::db
