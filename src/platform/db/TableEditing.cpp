// Table: the edit buffer's way to the database (edit, insert, post, cancel, delete) and the
// whole-table operations.

#include "platform/db/Table.h"

#include "platform/db/ChangedElsewhere.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Transaction.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

#include <algorithm>

namespace qel::db {

namespace {
// A declined refusal becomes a DeclinedError with no message, and any other refusal becomes a
// ValidationError with its message; callers use it only once isRefused is true.
[[noreturn]] void throwRefusal(const Refusal& refusal)
{
    if (refusal.isDeclined())
        throw DeclinedError();
    throw ValidationError(refusal.message());
}
} // namespace

// A position with no stored id is reported as a row deleted elsewhere, because refuseGoneRow
// always throws.
qint64 Table::requireId(int row)
{
    if (const auto id = idAt(row))
        return *id;
    refuseGoneRow(std::nullopt);
}

// The message is built from the values the user saw: those the caller passes, else the cached copy
// for the id. Write rules may give their own wording for them. rowGone is emitted before the
// throw, so listeners react before the error unwinds.
void Table::refuseGoneRow(std::optional<qint64> id, const QVector<QVariant>& shown, const QString& sql)
{
    QString message = QStringLiteral("The record was deleted by another user.");
    QVector<QVariant> values = shown;
    if (values.isEmpty() && id)
        if (const auto cached = cache_.constFind(*id); cached != cache_.constEnd())
            values = cached->values;
    if (const WriteRules* rules = connection_.writeRules(); rules && !values.isEmpty())
        if (const auto words = rules->goneWords(def_, values))
            message = *words;
    emit rowGone();
    throw RowGoneError(message, QString(), sql);
}

// Moves to the row holding key in keyField. When no row does, a cached row that still held the key
// is named in the gone-row message, so the user sees which record vanished.
void Table::locateShown(const QString& keyField, const QVariant& key)
{
    if (locate({keyField}, {key}))
        return;
    // The column is found without regard to case. With no match, column ends at the field count
    // and value() gives a default QVariant.
    qsizetype column = 0;
    while (column < def_.fields.size() && def_.fields[column].name.compare(keyField, Qt::CaseInsensitive) != 0)
        ++column;
    for (auto row = cache_.cbegin(); row != cache_.cend(); ++row)
        if (row->values.value(column) == key)
            refuseGoneRow(row.key());
    refuseGoneRow(std::nullopt);
}

void Table::edit()
{
    beginEdit(false);
}

void Table::editStored()
{
    beginEdit(true);
}

// A call while already editing does nothing. With no current row, the edit becomes an insert.
void Table::beginEdit(bool fromStored)
{
    checkOpen();
    if (isEditing())
        return;
    const auto row = currentPosition();
    if (!row) {
        insert();
        return;
    }
    const qint64 id = requireId(*row);
    // The edit starts from the row as it was given out, so that the post refuses a change of a
    // field another user saved since, whichever way the change is made. What is stored now is
    // what a cancel shows.
    std::optional<QVector<QVariant>> found = findRow(id);
    if (!found)
        refuseGoneRow(id);
    QVector<QVariant> stored = *std::move(found);
    const auto cached = cache_.constFind(id);
    // Example: the user was shown Name "A" and another user has since saved "B". The buffer's
    // original stays "A", so the post's unchanged condition fails and the change is refused.
    // editStored skips this and starts from "B".
    const bool shown = !fromStored && cached != cache_.constEnd() && cached->givenOut;
    buffer_.begin(shown ? cached->values : stored, id);
    cacheRow(id, std::move(stored), true);
    setState(DatasetState::Edit);
    announceRowChanged(*row);
    emit afterEdit();
}

void Table::insert()
{
    startInsert(false);
}

void Table::append()
{
    startInsert(true);
}

// While inserting, this is where the new row sits: after the last row when appending, otherwise at
// the current position, or 0 with none. Outside insert there is none.
std::optional<int> Table::pendingRow() const
{
    if (state() != DatasetState::Insert)
        return std::nullopt;
    if (appending_)
        return rowCount();
    return position().value_or(0);
}

void Table::startInsert(bool atEnd)
{
    prepareMove();
    appending_ = atEnd;
    QVector<QVariant> blank(fields().size());
    // With an attached master link, the detail field starts as the master's value, converted as
    // typed input would be.
    if (link_.isAttached()) {
        if (const auto masterValue = link_.masterValue()) {
            const int field = requireField(link_.detailField());
            blank[field] = FieldValue::fromInput(fields().at(field), *masterValue);
        }
    }
    // Calculated fields are filled on the blank row before the buffer takes it, so onNewRecord
    // sees them.
    calculate(blank);
    buffer_.begin(blank, std::nullopt);
    setState(DatasetState::Insert);
    if (events_.onNewRecord) {
        // A throwing onNewRecord leaves the table in browse with the buffer cleared, and the error
        // goes on to the caller.
        try {
            events_.onNewRecord(*this);
        } catch (...) {
            buffer_.clear();
            setState(DatasetState::Browse);
            throw;
        }
    }
    // Defaults are not the user's changes: leaving an untouched new row drops it.
    buffer_.begin(buffer_.values(), std::nullopt);
    emit afterInsert();
    emit afterScroll();
}

void Table::setValue(int field, const QVariant& value)
{
    // The checks run in order (mode, field range, calculated, rights), and the buffer is touched
    // only after all of them pass.
    if (!isEditing())
        throw UsageError(QStringLiteral("%1 is not in edit or insert mode.").arg(name()));
    if (field < 0 || field >= fields().size())
        throw UsageError(QStringLiteral("%1 has no field number %2.").arg(name()).arg(field));
    if (isCalculated(field))
        throw UsageError(QStringLiteral("\"%1\" is calculated and cannot be set.").arg(fields().at(field).name));
    // A change the group may not make is refused at its first key, not after a whole form is typed.
    if (const AccessPolicy* policy = connection_.accessPolicy())
        if (const auto refusal = policy->refusePost(def_.name, {fields().at(field).name}))
            throw RightsError(*refusal);
    // stamping_ is true only while beforePost runs, so values set there reach the buffer marked as
    // stamped.
    buffer_.set(field, FieldValue::fromInput(fields().at(field), value), stamping_);
    // Calculated fields sit after the stored ones. When a calc handler exists, all of them are
    // recomputed and each is signalled, since any of them may depend on this field.
    if (!calculated_.isEmpty() && events_.onCalcFields) {
        calculate(buffer_.calculationRow());
        for (int i = storedCount(); i < fields().size(); ++i)
            emit fieldChanged(i);
    }
    emit fieldChanged(field);
}

void Table::checkBrowseMode()
{
    // While a post or delete is writing, handlers that call this do not start a second post or
    // cancel.
    if (!isEditing() || writing_)
        return;
    // A modified buffer is posted and an untouched one is cancelled, so the table always ends in
    // browse unless the post throws.
    if (buffer_.isModified())
        post();
    else
        cancel();
}

void Table::post()
{
    checkOpen();
    if (!isEditing())
        throw UsageError(QStringLiteral("%1 is not in edit or insert mode.").arg(name()));
    Refusal refusal;
    if (events_.beforePost) {
        // The rollback sets stamping_ back when the handler returns or throws.
        const QScopedValueRollback stamping(stamping_, true);
        events_.beforePost(*this, refusal);
    }
    // A refusal throws before anything is written or read.
    if (refusal.isRefused())
        throwRefusal(refusal);
    const std::optional<int> previousRow = currentPosition();
    // The count the posted row then joins or leaves, taken before it is stored.
    visibleCount();
    {
        const QScopedValueRollback writing(writing_, true);
        // writeRow gives no id only when the update matched no row although the row still exists,
        // which means it was changed elsewhere. writing_ is reset before that refusal reads the
        // row and cancels.
        if (const auto id = writeRow()) {
            placePostedRow(*id, previousRow);
            emit afterPost();
            return;
        }
    }
    refuseChangedElsewhere();
}

std::optional<qint64> Table::writeRow()
{
    const WriteRules* rules = connection_.writeRules();
    // Write rules apply only to tables they cover.
    if (rules && !rules->covers(def_.name))
        rules = nullptr;
    std::optional<Transaction> work;
    // A transaction wraps the write whenever rules or a withWrite handler must see it. Their
    // checks and the row then commit together, or none of it does.
    if (events_.withWrite || rules)
        work.emplace(connection_);
    const bool inserting = state() == DatasetState::Insert;
    QStringList changed;
    // The rules get the stored fields given on insert, or changed on edit, listed in field order.
    if (rules)
        for (int i = 0; i < storedCount(); ++i)
            if (inserting ? !buffer_.value(i).isNull() : buffer_.isChanged(i))
                changed << def_.fields[i].name;
    std::optional<qint64> id;
    try {
        id = writeBuffer();
    } catch (const Error& error) {
        // onPostError may reword a failure: its text replaces the message and the driver message
        // and SQL are kept. Without a replacement, the error goes on as it was.
        if (events_.onPostError) {
            if (const auto replacement = events_.onPostError(*this, error))
                throw DatabaseError(*replacement, error.driverMessage(), error.sql());
        }
        throw;
    }
    // With no id or no transaction, nothing is committed here.
    if (id && work) {
        if (rules)
            rules->check(connection_, WrittenRow{def_, buffer_.values(), inserting, changed, this});
        if (events_.withWrite)
            events_.withWrite(*this, buffer_.values());
        work->commit();
    }
    return id; // refused: undone before the row is read again
}

std::optional<qint64> Table::writeBuffer()
{
    const bool inserting = state() == DatasetState::Insert;
    QStringList changed;
    for (int i = 0; i < storedCount(); ++i) {
        const FieldDef& field = def_.fields[i];
        // The auto-increment key may stay null, since the database fills it.
        if (field.required && field.type != FieldType::AutoInc && buffer_.value(i).isNull())
            throw ValidationError(QStringLiteral("The field \"%1\" must have a value.").arg(field.name));
        if (inserting ? !buffer_.value(i).isNull() : buffer_.isChanged(i))
            changed << field.name;
    }
    // On insert the rights are always asked. An edit that changes nothing is not asked, because it
    // writes nothing.
    if (const AccessPolicy* policy = connection_.accessPolicy()) {
        if (const auto refusal = inserting ? policy->refusePost(def_.name, changed)
                                           : (changed.isEmpty() ? std::nullopt : policy->refusePost(def_.name, changed)))
            throw RightsError(*refusal);
    }

    const Dialect& dialect = connection_.dialect();
    const QString table = Dialect::quote(def_.name);
    QVariantList values;
    QStringList columns;
    for (const QString& fieldName : std::as_const(changed)) {
        const int i = requireField(fieldName);
        columns << Dialect::quote(fieldName);
        values << FieldValue::toDatabase(def_.fields[i], buffer_.value(i));
    }

    qint64 id = 0;
    if (inserting) {
        const bool explicitKey = autoIncField_ >= 0 && !buffer_.value(autoIncField_).isNull();
        // A new row with no field given is inserted with DEFAULT VALUES.
        QString sql = changed.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : Dialect::insertStatement(def_.name, changed);
        if (dialect.insertReturning)
            sql += QStringLiteral(" RETURNING ") + dialect.rowIdColumn;
        const CachedQuery query = connection_.run(sql, values);
        // Dialects with RETURNING read the id from the statement's result; others take the
        // driver's last insert id. A null id throws, because the posted row must be read back by
        // it.
        const QVariant newId = dialect.insertReturning ? (query->next() ? query->value(0) : QVariant()) : query->lastInsertId();
        if (newId.isNull())
            throw DatabaseError(QStringLiteral("The new record of %1 could not be found again.").arg(name()), QString(), sql);
        id = newId.toLongLong();
        // A key given explicitly calls raiseKeySequence so the dialect's key counter is moved.
        if (explicitKey)
            raiseKeySequence();
    } else {
        id = *buffer_.rowId();
        // An edit with no changed column sends no statement and still succeeds with the row's id.
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString& column : std::as_const(columns))
                assignments << column + QStringLiteral(" = ?");
            // Bound values go in placeholder order: the SET values, then the id, then the
            // originals that unchangedCondition appends.
            values << id;
            const QString unchanged = unchangedCondition(values);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                                    .arg(table, assignments.join(QStringLiteral(", ")), dialect.rowIdColumn, unchanged);
            // No row affected has two causes. If the row is gone, it is refused as deleted, using
            // what the buffer holds. Otherwise a compared field no longer holds its original, and
            // no id is returned.
            if (connection_.run(sql, values)->numRowsAffected() == 0) {
                const bool exists = !connection_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                                            .arg(table, dialect.rowIdColumn),
                                                        {id})
                                         .isNull();
                if (!exists)
                    refuseGoneRow(id, buffer_.values(), sql);
                return std::nullopt;
            }
        }
    }
    return id;
}

void Table::refuseChangedElsewhere()
{
    const qint64 id = *buffer_.rowId();
    const QVector<QVariant> stored = readRow(id);
    // The message is built before cancel, because it reads the buffer's originals and typed
    // values, and cancel clears them.
    const QString message = conflictMessage(buffer_.changedElsewhere(stored), stored);
    // Nothing of the edit is kept half: the row shows as stored, and the message says what was typed.
    cacheRow(id, stored, true);
    cancel();
    throw ConflictError(message, QString());
}

QString Table::conflictMessage(const QList<int>& fields, const QVector<QVariant>& stored) const
{
    struct Shown {
        std::optional<QString> caption; // nothing: the windows that show the row show no box for it
        QString place;
        std::function<QString(const QVariant&)> words;
    };
    // A field is described as the windows show it. The first live source with a caption gives its
    // caption, place and wording, and the source's words fall back to valueWords. If live sources
    // exist but none captions it, the field has no caption. With no live source, the caption is
    // the field name and the place is "window".
    const auto shownAs = [this](int field) {
        const FieldDef& def = def_.fields[field];
        bool captioned = false;
        for (const ShowingSource& source : showingSources_) {
            if (!source.owner)
                continue;
            captioned = true;
            if (auto caption = source.showing.caption(field)) {
                const auto words = source.showing.words;
                return Shown{caption, source.showing.place, [words, field, def](const QVariant& value) {
                                 const auto shown = words ? words(field, value) : std::nullopt;
                                 return shown ? *shown : valueWords(def, value);
                             }};
            }
        }
        return Shown{captioned ? std::nullopt : std::optional(def.name), QStringLiteral("window"),
                     [def](const QVariant& value) { return valueWords(def, value); }};
    };
    // The fields the window shows; only when it shows none of them, every one as stored.
    const bool anyShown = std::any_of(fields.cbegin(), fields.cend(), [&](int field) { return shownAs(field).caption; });
    QStringList refusals;
    for (const int field : fields) {
        const Shown shown = shownAs(field);
        if (anyShown && !shown.caption)
            continue;
        refusals << changedElsewhereMessage(shown.caption.value_or(def_.fields[field].name), shown.place,
                                            shown.words(stored.at(field)), shown.words(buffer_.original(field)));
    }
    // Reached only when no field was listed as changed elsewhere, since otherwise at least one
    // refusal is added.
    if (refusals.isEmpty())
        refusals << QStringLiteral("The record was changed and saved elsewhere (another workstation or window) since "
                                   "this window showed it, so your changes were not taken. The window now shows what is "
                                   "stored; make your changes again on it if they are still needed.");
    // The typed part lists each compared field that has a caption, with the value the buffer holds
    // now.
    QStringList typed;
    for (int i = 0; i < storedCount(); ++i) {
        if (!buffer_.isCompared(i))
            continue;
        const Shown shown = shownAs(i);
        if (shown.caption)
            typed << QStringLiteral("%1: %2").arg(*shown.caption, shown.words(buffer_.value(i)));
    }
    return refusals.join(QStringLiteral("\r\r")) + whatYouTyped(typed);
}

bool Table::refreshRow()
{
    checkOpen();
    const auto row = currentPosition();
    // Nothing to refresh while inserting or with no current row: that counts as success. False
    // means the row is no longer stored.
    if (state() == DatasetState::Insert || !row)
        return true;
    const auto id = idAt(*row);
    const auto found = id ? findRow(*id) : std::nullopt;
    if (!found)
        return false;
    const QVector<QVariant>& stored = *found;
    cacheRow(*id, stored, true);
    // In edit mode, the buffer takes the stored values and calculated fields are recomputed.
    // fieldChanged is emitted only for fields whose value now differs from before.
    if (state() == DatasetState::Edit) {
        const QVector<QVariant> before = buffer_.values();
        buffer_.takeStored(stored);
        calculate(buffer_.calculationRow());
        for (int i = 0; i < before.size(); ++i)
            if (!FieldValue::sameValue(before.at(i), buffer_.value(i)))
                emit fieldChanged(i);
    }
    announceRowChanged(*row);
    return true;
}

void Table::addFieldShowing(const QObject& owner, FieldShowing showing)
{
    // Sources whose owner has gone are dropped first. The newest source is put at the front, so
    // its captions win in conflictMessage.
    showingSources_.removeIf([](const ShowingSource& source) { return !source.owner; });
    showingSources_.prepend({&owner, std::move(showing)});
}

// Builds a condition that holds only while every compared field still has its original value,
// appending one bound value per placeholder. Example: originals Name "Ann", Active true and Note
// null give rtrim(Name) = ? AND Active <> 0 AND (Note IS NULL OR rtrim(Note) = ''), with only
// "Ann" appended.
QString Table::unchangedCondition(QVariantList& values) const
{
    QStringList terms;
    for (int i = 0; i < storedCount(); ++i) {
        if (!buffer_.isCompared(i))
            continue;
        const FieldDef& field = def_.fields[i];
        const QString column = Dialect::quote(field.name);
        const QVariant& original = buffer_.original(i);
        // Compared as the layer reads values: text without trailing blanks, empty as null.
        switch (field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            terms << (original.isNull() ? QStringLiteral("(%1 IS NULL OR rtrim(%1) = '')").arg(column)
                                        : QStringLiteral("rtrim(%1) = ?").arg(column));
            break;
        case FieldType::Date:
        case FieldType::Time:
            terms << (original.isNull() ? QStringLiteral("(%1 IS NULL OR trim(%1) = '')").arg(column)
                                        : QStringLiteral("trim(%1) = ?").arg(column));
            break;
        case FieldType::Binary:
            terms << (original.isNull() ? QStringLiteral("(%1 IS NULL OR length(%1) = 0)").arg(column)
                                        : QStringLiteral("%1 = ?").arg(column));
            break;
        case FieldType::Logical:
            terms << (original.isNull()    ? QStringLiteral("%1 IS NULL").arg(column)
                      : original.toBool() ? QStringLiteral("%1 <> 0").arg(column)
                                          : QStringLiteral("%1 = 0").arg(column));
            // continue skips the append below, because logical terms carry no placeholder.
            continue;
        default:
            terms << (original.isNull() ? QStringLiteral("%1 IS NULL").arg(column) : QStringLiteral("%1 = ?").arg(column));
        }
        if (!original.isNull())
            values << FieldValue::toDatabase(field, original);
    }
    // With no compared field, the update matches on the id alone.
    return terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND "));
}

void Table::raiseKeySequence()
{
    const Dialect& dialect = connection_.dialect();
    // Only dialects with a raise statement, and only tables with an auto-increment field, move the
    // counter.
    if (!dialect.keySequenceRaise || autoIncField_ < 0)
        return;
    const Statement raise = dialect.keySequenceRaise(def_.name, def_.fields[autoIncField_].name);
    connection_.moveKeyCounter(raise.sql, raise.values);
}

// Reads the posted row back and checks it against the visible condition, then places it in the key
// window. Equal keys keep its place. Otherwise it is taken out and put where its keys now fall, or
// the window is rebuilt around it when that place lies outside the window.
void Table::placePostedRow(qint64 id, std::optional<int> previousRow)
{
    const QVector<QVariant> row = readRow(id);
    cacheRow(id, row, true);
    // Only an edited row was counted before the post; a new row was not.
    const bool wasVisible = state() == DatasetState::Edit;
    bool visible = true;
    QVariantList values;
    const QString condition = visibleCondition(values);
    // "1 = 1" means no filter, so the row is visible without a query.
    if (condition != QLatin1String("1 = 1")) {
        values << id;
        visible = !connection_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND %3 = ?")
                                          .arg(Dialect::quote(def_.name), condition, connection_.dialect().rowIdColumn),
                                      values)
                       .isNull();
    }
    const QVector<QVariant> newKeys = keyValuesOf(row);
    otherOrder_.reset(); // it no longer holds the stored rows
    buffer_.clear();
    setState(DatasetState::Browse);

    const auto oldAt = keys_.rowOf(id);
    if (oldAt && visible) {
        bool sameKeys = true;
        for (int i = 0; i < keys_.keyCount() && sameKeys; ++i)
            sameKeys = FieldValue::keysEqual(keys_.keyFields()[i], keys_.key(*oldAt, i), newKeys[i], connection_.dialect());
        if (sameKeys) {
            announceRowChanged(base_ + *oldAt);
            return;
        }
    }
    // Take the row out of the window and the count, then put it where its keys go now.
    if (oldAt)
        keys_.remove(*oldAt);
    else if (wasVisible && previousRow && *previousRow < base_)
        --base_;
    if (wasVisible)
        visibleCount_ = std::max(0, visibleCount_ - 1);
    if (!visible) {
        resetCursor(oldAt ? std::optional(base_ + *oldAt) : previousRow, false);
        return;
    }
    const int at = keys_.insertionPoint(id, newKeys);
    // The insertion point is inside the window unless it falls at the start with rows before it,
    // or at the end with rows after it. Example: with base_ 100 and at 0, the row may belong
    // anywhere before row 100, so it is not placed.
    const bool inWindow = (at > 0 || base_ == 0) && (at < keys_.size() || windowEnd() >= visibleCount());
    ++visibleCount_;
    std::optional<int> newRow;
    if (inWindow) {
        newRow = base_ + keys_.insert(id, newKeys);
    } else if (visibleCount_ <= keyListLimit()) {
        readWholeKeys();
        newRow = keys_.rowOf(id);
    } else if (const auto anchor = storedAnchor(id, false)) {
        // Numbered only when asked for, unless near an end: a count in the middle of a long set
        // costs more than the post.
        newRow = anchorWindow(*anchor, std::nullopt, at == keys_.size() ? windowEnd() : base_ - 1);
    }
    resetCursor(newRow ? newRow : previousRow, false);
}

void Table::cancel()
{
    // The buffer is dropped without writing anything; outside edit and insert this does nothing.
    if (!isEditing())
        return;
    const bool wasInsert = state() == DatasetState::Insert;
    buffer_.clear();
    setState(DatasetState::Browse);
    if (const auto row = currentPosition())
        announceRowChanged(*row);
    emit afterCancel();
    // Leaving a new row puts the cursor back on a stored one, as a move does.
    if (wasInsert)
        emit afterScroll();
}

void Table::deleteRecord()
{
    checkOpen();
    // Deleting an unposted new row only cancels it. An edit in progress is cancelled first, so the
    // stored row is what gets deleted.
    if (state() == DatasetState::Insert) {
        cancel();
        return;
    }
    cancel();
    const auto row = currentPosition();
    if (!row)
        throw UsageError(QStringLiteral("%1 has no record to delete.").arg(name()));
    // Taken before the event: a handler that deletes related rows (this one too) re-reads the rows.
    const qint64 id = requireId(*row);
    visibleCount();  // the count the row leaves, taken before it goes
    Refusal refusal;
    // beforeDelete is asked before the rights check, and either refusal throws before anything is
    // written.
    if (events_.beforeDelete)
        events_.beforeDelete(*this, refusal);
    if (refusal.isRefused())
        throwRefusal(refusal);
    if (const AccessPolicy* policy = connection_.accessPolicy()) {
        if (const auto refused = policy->refuseDelete(def_.name))
            throw RightsError(*refused);
    }
    const QScopedValueRollback writing(writing_, true);
    std::optional<Transaction> work;
    QVector<QVariant> doomed;
    // With a withWrite handler, the row's values are kept for it, and the delete and the handler
    // share one transaction.
    if (events_.withWrite) {
        doomed = rowValues(*row);
        work.emplace(connection_);
    }
    const bool removedNow =
        connection_
            .run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Dialect::quote(def_.name), connection_.dialect().rowIdColumn),
                 {id})
            ->numRowsAffected()
        > 0;
    if (work) {
        events_.withWrite(*this, doomed);
        work->commit();
    }
    // A handler may have deleted it already, and re-read the rows: then they are in step.
    const auto shown = keys_.rowOf(id);
    if (shown)
        keys_.remove(*shown);
    else if (removedNow && *row < base_)
        --base_;
    // The count drops only when a row actually left, and only if no count is pending.
    if ((shown || removedNow) && !countPending_)
        visibleCount_ = std::max(0, visibleCount_ - 1);
    otherOrder_.reset();
    cache_.remove(id);
    const int at = shown ? base_ + *shown : *row;
    resetCursor(at, false);
    if (visibleCount() > 0 && at >= visibleCount())
        setEdges(false, true);
    emit afterDelete();
    emit afterScroll();
}

// ---- whole-table operations ------------------------------------------------------------------

void Table::ensureExclusive(const char* operation) const
{
    // Whole-table operations need the table open and held exclusively; operation is the verb used
    // in the message.
    checkOpen();
    if (!exclusive_)
        throw UsageError(QStringLiteral("%1 must be open for sole use to %2 it.").arg(name(), QLatin1String(operation)));
}

void Table::emptyTable()
{
    // Emptying and resetting the key counter share one transaction. The table is then reloaded,
    // and the cursor goes to the first row.
    ensureExclusive("empty");
    cancel();
    Transaction work(connection_);
    const Dialect& dialect = connection_.dialect();
    connection_.exec(dialect.emptyTableStatement.arg(Dialect::quote(def_.name)));
    // Imports empty a table and append rows with their own keys: numbering starts again.
    if (autoIncField_ >= 0 && dialect.keySequenceReset) {
        const Statement reset = dialect.keySequenceReset(def_.name, def_.fields[autoIncField_].name);
        connection_.moveKeyCounter(reset.sql, reset.values);
    }
    work.commit();
    reload();
    resetCursor(0, true);
}

void Table::reindex()
{
    ensureExclusive("re-index");
    cancel();
    // Any edit is cancelled first, then the dialect's reindex statement runs with the table name
    // filled in.
    connection_.exec(connection_.dialect().reindexStatement.arg(Dialect::quote(def_.name)));
}

void Table::pack()
{
    ensureExclusive("pack");
    cancel();
    const QString& statement = connection_.dialect().packStatement;
    // With an empty pack statement, nothing runs but the refresh. A statement without %1 runs as
    // it stands.
    if (!statement.isEmpty())
        connection_.exec(statement.contains(QLatin1String("%1")) ? statement.arg(Dialect::quote(def_.name)) : statement);
    refresh();
}

} // namespace qel::db
