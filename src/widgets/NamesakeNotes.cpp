/*
 * Adds a bracketed note to the first shown name column of a data table, for rows whose every shown
 * column reads like a neighbouring row's. The constructor hooks a text callback onto each name
 * column of the model. cell() picks the one column that carries notes, checks the rows above and
 * below with shownAlike(), and asks note() for the middle name or the street. Streets looked up by
 * household id are cached in streets_, and the cache is dropped whenever the dataset resets its
 * rows.
 */
#include "widgets/NamesakeNotes.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Error.h"
#include "platform/db/Select.h"
#include "platform/ui/DataTableModel.h"
#include "widgets/RowsConnection.h"

#include <QSqlQuery>

namespace qel::widgets {

using namespace qel::core;

namespace {

// The columns a name list shows a first name (or a household's name) in.
const QStringList NameColumns{schema::GoesByField, schema::FirstNameField, schema::FamilyNameField};
const QString MiddleNameField = QStringLiteral("Middle Name");
const QString StreetField = QStringLiteral("resAddress1");

// Gives the trimmed text of `field` at `row`, or empty when the dataset has no such field or may
// not read it, so a missing column compares as blank.
QString textAt(const qel::db::Dataset& rows, int row, const QString& field)
{
    const auto at = rows.fieldIndex(field);
    return at && rows.canRead(*at) ? rows.valueAt(row, *at).toString().trimmed() : QString();
}

} // namespace

NamesakeNotes::NamesakeNotes(qel::ui::DataTableModel& model) : QObject(&model), model_(model)
{
    // The cached streets last only until the rows are read again.
    if (qel::db::Dataset* rows = model.dataset())
        connect(rows, &qel::db::Dataset::rowsReset, this, [this] { streets_.clear(); });
    for (const QString& field : NameColumns)
        model.setCellText(field, [this, field](int row, int role) { return cell(field, row, role); });
}

QVariant NamesakeNotes::cell(const QString& field, int row, int role) const
{
    const qel::db::Dataset* rows = model_.dataset();
    if (!rows)
        return {};
    // The name column the grid shows first carries the note.
    QString noted;
    // If the grid shows none of the name columns, `noted` stays empty and no cell gets a note.
    for (const QString& column : model_.columns())
        if (NameColumns.contains(column, Qt::CaseInsensitive)) {
            noted = column;
            break;
        }
    if (noted.compare(field, Qt::CaseInsensitive) != 0)
        return {};
    try {
        if (!shownAlike(row, row - 1) && !shownAlike(row, row + 1))
            return {};
        bool street = false;
        const QString words = note(row, &street);
        if (words.isEmpty())
            return {};
        if (role == Qt::ToolTipRole)
            return street ? QStringLiteral("Another of this name is listed: this one lives at %1").arg(words)
                          : QStringLiteral("Another of this name is listed: this one's middle name is %1").arg(words);
        return QStringLiteral("%1 (%2)").arg(textAt(*rows, row, field), words);
    } catch (const qel::db::Error& e) {
        qel::db::logError(e); // the name as stored, without a note
        return {};
    }
}

bool NamesakeNotes::shownAlike(int row, int other) const
{
    const qel::db::Dataset& rows = *model_.dataset();
    // Out-of-range neighbours count as unlike, so the first and last rows are compared on one side
    // only.
    if (other < 0 || other >= rows.recordCount())
        return false;
    for (const QString& column : model_.columns())
        if (textAt(rows, row, column).compare(textAt(rows, other, column), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

QString NamesakeNotes::note(int row, bool* street) const
{
    const qel::db::Dataset& rows = *model_.dataset();
    // A middle name tells them apart where the namesakes beside have another.
    const QString middle = textAt(rows, row, MiddleNameField);
    bool middleTells = !middle.isEmpty();
    // Say rows 4 to 6 read alike, row 5's middle name is "Ann" and row 4's is "ann": the
    // comparison ignores case, so the middle name stops telling them apart and the street is used
    // instead. Once middleTells is false it stays false.
    for (const int other : {row - 1, row + 1})
        if (middleTells && shownAlike(row, other))
            middleTells = textAt(rows, other, MiddleNameField).compare(middle, Qt::CaseInsensitive) != 0;
    *street = !middleTells;
    if (middleTells)
        return middle;
    // A street column in the dataset is read directly; only without one is the household looked
    // up.
    if (rows.fieldIndex(StreetField))
        return textAt(rows, row, StreetField);
    const auto family = rows.fieldIndex(schema::FamilyIdField);
    return family ? streetOf(rows.valueAt(row, *family)) : QString();
}

QString NamesakeNotes::streetOf(const QVariant& familyId) const
{
    if (familyId.isNull())
        return {};
    const qint64 id = familyId.toLongLong();
    if (const auto known = streets_.constFind(id); known != streets_.cend())
        return *known;
    qel::db::Connection* connection = ConnectionOfRows(*model_.dataset());
    if (!connection)
        return {};
    qel::db::Select household(*connection, schema::FamilyTable);
    household.column(StreetField).where(qel::db::Filter::where(schema::FamilyIdField, qel::db::Op::Equal, id));
    QSqlQuery read = household.exec();
    const QString street = read.next() ? read.value(StreetField).toString().trimmed() : QString();
    // Empty streets are cached too, so a household with no street or no row is queried once per
    // reset.
    streets_.insert(id, street);
    return street;
}

} // namespace qel::widgets
