/*
 * Moves pictures stored as bytes in household and person rows out to new files in the pictures
 * folder, and points each row's picture file field at its file. A second entry point clears the
 * stored bytes of rows whose named file holds exactly those bytes. PictureTable carries what
 * differs between the two tables. The keys are read first, and then each row's bytes are fetched
 * one at a time. A Writer keeps the names used in one run so that no two rows share a file.
 * Households are written before people, and the run stops at the first file that cannot be
 * written.
 */
#include "maintenance/pictures/PictureTransfer.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/pictures/PictureBytes.h"
#include "members/pictures/PictureFile.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"
#include "platform/ui/WorkingSigns.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace qel::maintenance {

using namespace qel::members;
using qel::core::schema::PicFileField;

using qel::ui::ProgressStep;
using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

namespace {

// Bases are cut to this many characters. "Montgomery-Wellington, Alexandra #57" becomes
// "Montgomery-Wellington, Ale", losing the ID. The Writer's numbering then keeps such names apart.
constexpr int NameLength = 26;

// What differs between the two tables.
struct PictureTable {
    QString table;
    QString key;
    QString blob;
    QStringList names;
    bool people;
};

const PictureTable Families{QStringLiteral("FamilyRecords"), FamilyIdField, QStringLiteral("Family Picture"),
                            {QStringLiteral("Family Name")}, false};
// Only the person table also stamps "Last Update" when it is repointed (see pointAt).
const PictureTable People{QStringLiteral("Individuals"), IndivIdField, QStringLiteral("Picture"),
                          {QStringLiteral("Last Name"), QStringLiteral("Goes By")}, true};

const qel::db::TableDef& def(const PictureTable& t)
{
    return *qel::core::schema::findTable(t.table);
}

// The keys (with the name fields) of the rows that hold stored bytes, in key order; read whole
// before the rows are written.
QList<QVariantList> rowsWithPictures(qel::db::Connection& connection, const PictureTable& t, const QStringList& more)
{
    // The key comes first, so row[0] is always the key and the extra fields follow in the order
    // given.
    const QStringList fields = QStringList{t.key} + more;
    qel::db::Select select(connection, t.table);
    for (const QString& field : fields)
        select.column(field);
    QSqlQuery query = select.where(Filter::where(t.blob, Op::IsNotEmpty)).orderBy(t.key).exec();
    QList<int> places;
    for (const QString& field : fields)
        places << qel::db::resultColumn(query, field);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (const int place : std::as_const(places))
            row << query.value(place);
        rows << row;
    }
    return rows;
}

// Fetches one row's bytes at a time, so only one picture is held in memory at once. A row that has
// gone gives an empty array, which the callers skip.
QByteArray storedBytes(qel::db::Connection& connection, const PictureTable& t, qint64 key)
{
    qel::db::Select select(connection, t.table);
    QSqlQuery row = select.column(t.blob).where(Filter::where(t.key, Op::Equal, key)).exec();
    return row.next() ? row.value(qel::db::resultColumn(row, t.blob)).toByteArray() : QByteArray();
}

int countRows(qel::db::Connection& connection, const PictureTable& t)
{
    // Counts every row of the table, not only those holding pictures. That makes the progress
    // total an upper bound, and the calls cap at it.
    return int(qel::db::RowSet(connection, def(t)).count());
}

// What a row of `t` gets once its picture is the file `name`.
qel::db::Assignments pointAt(const PictureTable& t, const QString& name)
{
    qel::db::Assignments values{{PicFileField, name}};
    if (t.people)
        values.append({QStringLiteral("Last Update"), QDate::currentDate()});
    return values;
}

// Creates `name` new in `folder` with `bytes`; the reason when it could not. A file of that name
// already there is never touched (nothing is returned for it: `exists` is set instead).
std::optional<QString> writeNew(const QDir& folder, const QString& name, const QByteArray& bytes, bool& exists)
{
    const QString path = folder.filePath(name);
    exists = false;
    QFile file(path);
    // NewOnly refuses a name that already exists. A broken symbolic link counts as taken even
    // though QFileInfo::exists is false for it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        return file.errorString();
    }
    // A short write, a failed flush or an error on close removes the partly written file and
    // returns the reason.
    const bool whole = file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (whole && file.error() == QFileDevice::NoError)
        return std::nullopt;
    file.remove();
    return reason;
}

class Writer {
public:
    Writer(qel::db::Connection& connection, const QString& folder)
        : connection_(connection)
        , folder_(folder)
    {
    }

    // Writes the stored pictures of one table; false when a file could not be written.
    bool run(const PictureTable& t, int& written, QString& problem, const TransferProgress& progress)
    {
        const int total = countRows(connection_, t);
        int done = 0;
        for (const QVariantList& row : rowsWithPictures(connection_, t, t.names)) {
            const qint64 key = row[0].toLongLong();
            // Progress is reported every ProgressStep rows, counting each row read even when it is
            // later skipped.
            if (progress && ++done % ProgressStep == 0)
                progress(std::min(done, total), total, t.people);
            const QByteArray bytes = storedBytes(connection_, t, key);
            // A row whose bytes were emptied after the key read writes no file.
            if (bytes.isEmpty())
                continue;
            // row[1] and row[2] are the name fields in the order of t.names: the last name and
            // "Goes By" for people, and the household name alone for households.
            const QString base = SafePictureBase(t.people ? PersonPictureBase(row[1].toString(), row[2].toString(), key)
                                                          : FamilyPictureBase(row[1].toString()));
            // Bytes of no known type keep the extension the pictures always had.
            const auto name = write(base, PictureExtension(bytes).value_or(QStringLiteral(".jpg")), bytes, problem);
            if (!name)
                return false;
            try {
                // Each row is updated on its own, straight after its file exists. Rows already
                // done stay pointed at their files if a later row fails.
                qel::db::RowSet(connection_, def(t), Filter::where(t.key, Op::Equal, key)).update(pointAt(t, *name));
            } catch (...) {
                // No row points at it: the file would only be left over.
                QFile::remove(folder_.filePath(*name));
                // The error is passed on to the caller after the orphaned file is removed.
                throw;
            }
            ++written;
        }
        if (progress)
            progress(total, total, t.people);
        return true;
    }

private:
    std::optional<QString> write(const QString& base, const QString& extension, const QByteArray& bytes, QString& problem)
    {
        // The first try is the bare base and later ones are numbered: "Smith, Ann #12.jpg", then
        // "Smith, Ann #12 (2).jpg", and so on up to (9999).
        for (int number = 1; number < 10000; ++number) {
            const QString name = (number == 1 ? base : base + QStringLiteral(" (%1)").arg(number)) + extension;
            // Two rows of one run never share a file, even where the folder ignores case.
            if (used_.contains(name.toCaseFolded()))
                continue;
            bool exists = false;
            if (const auto reason = writeNew(folder_, name, bytes, exists)) {
                // A name already on disk moves on to the next number. Any other failure ends the
                // run with its reason.
                if (exists)
                    continue;
                problem = QStringLiteral("The picture file \"%1\" could not be written: %2").arg(folder_.filePath(name), *reason);
                return std::nullopt;
            }
            used_.insert(name.toCaseFolded());
            return name;
        }
        problem = QStringLiteral("No free file name was found for \"%1\".").arg(base);
        return std::nullopt;
    }

    qel::db::Connection& connection_;
    QDir folder_;
    QSet<QString> used_;
};

bool sameFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The size is compared first, so a file of the wrong length is never read.
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

} // namespace

QString FamilyPictureBase(const QString& familyName)
{
    return familyName.left(NameLength);
}

QString PersonPictureBase(const QString& lastName, const QString& goesBy, qint64 indivId)
{
    // "Smith", "Ann" and 12 give "Smith, Ann #12", which is 14 characters and stays whole.
    return (lastName + QStringLiteral(", ") + goesBy + QStringLiteral(" #") + QString::number(indivId)).left(NameLength);
}

QString SafePictureBase(const QString& base)
{
    QString safe;
    for (const QChar c : base) {
        // Control characters and characters reserved in file names become "_". For example, "A/B"
        // becomes "A_B".
        const bool reserved = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe += reserved ? QLatin1Char('_') : c;
    }
    // No ".." anywhere and no dot or blank at either end (hidden files, names some systems refuse).
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    safe.replace(dots, QStringLiteral("."));
    while (!safe.isEmpty() && (safe.front() == QLatin1Char('.') || safe.front().isSpace()))
        safe.remove(0, 1);
    while (!safe.isEmpty() && (safe.back() == QLatin1Char('.') || safe.back().isSpace()))
        safe.chop(1);
    // A base left empty becomes "Picture". For example, "..." becomes "." and is then stripped
    // away entirely.
    return safe.isEmpty() ? QStringLiteral("Picture") : safe;
}

TransferOutcome TransferStoredPictures(qel::db::Connection& connection, const QString& folder,
                                       const TransferProgress& progress)
{
    TransferOutcome outcome;
    if (!QFileInfo(folder).isDir()) {
        outcome.problem = QStringLiteral("The pictures folder \"%1\" does not exist.").arg(folder);
        return outcome;
    }
    // A group that may not change the rows is refused before any file is written.
    for (const PictureTable* t : {&Families, &People}) {
        QStringList fields;
        for (const auto& assignment : pointAt(*t, QString()))
            fields << assignment.first;
        // Both tables are checked here, before either is written.
        qel::db::RowSet(connection, def(*t)).checkUpdate(fields);
    }
    // Names are resolved against the folder's canonical path, so the files written and the removal
    // after a failed update use the same place.
    Writer writer(connection, QDir(folder).canonicalPath());
    // People are written only when every household file was written. The outcome carries the
    // counts of both and the first problem.
    if (writer.run(Families, outcome.families, outcome.problem, progress))
        writer.run(People, outcome.people, outcome.problem, progress);
    return outcome;
}

RecoveryOutcome ClearTransferredPictures(qel::db::Connection& connection, const QString& folder)
{
    RecoveryOutcome outcome;
    // The clears of both tables commit together.
    qel::db::Transaction work(connection);
    for (const PictureTable* t : {&Families, &People}) {
        QVariantList clear;
        for (const QVariantList& row : rowsWithPictures(connection, *t, {PicFileField})) {
            const qint64 key = row[0].toLongLong();
            const QByteArray bytes = storedBytes(connection, *t, key);
            if (bytes.isEmpty())
                continue;
            const auto path = PictureFilePath(folder, row[1].toString());
            // A row is cleared only when its referenced file exists and matches the stored bytes
            // exactly. Any other row with bytes is counted as kept.
            if (path && sameFile(*path, bytes))
                clear << key;
            else
                ++outcome.kept;
        }
        if (!clear.isEmpty())
            qel::db::RowSet(connection, def(*t), Filter::where(t->key, Op::InList, clear)).update({{t->blob, QVariant()}});
        outcome.cleared += int(clear.size());
    }
    work.commit();
    return outcome;
}

} // namespace qel::maintenance
