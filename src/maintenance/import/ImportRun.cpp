/*
 * Runs one importer of earlier yearly data. Run looks for the converted file in the folder; when
 * only the old-format files are there, it offers to take just the settings and pick lists. RunOn
 * checks the source, the rights, the pick-list and settings files and every value, and then asks
 * the user once. Only after a Yes does it close the main data files and take sole use; fill then
 * empties, refills and stores the pick lists in one transaction, and the main files are opened
 * again on every way out. runStep serves both passes: with a ValueCheck it checks, with none it
 * writes.
 */
#include "maintenance/import/ImportRun.h"

#include "core/schema/CommonNames.h"
#include "maintenance/import/GiftSplitAgreement.h"
#include "maintenance/import/ImportedMoney.h"
#include "maintenance/import/OldDataSource.h"
#include "maintenance/import/SourceCheck.h"
#include "maintenance/import/SqliteOldData.h"
#include "maintenance/import/ValueCheck.h"

#include "core/backup/SetSoleUse.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListDefaults.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace qel::maintenance {

using qel::core::schema::InterestFileTable;
using qel::ui::prompts;

namespace {

// A file of the folder by name, in any letter case.
bool holdsFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // Each entry is compared without regard to case, so a name that differs from `name` only in
    // letter case still counts.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The full path of the converted file under the name it has on disk, in any letter case; empty
// text when the folder lacks it, or does not exist, since entryList is then empty.
QString convertedFile(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(QLatin1String(ConvertedFileName), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// What the question and, once `done`, the closing message say of the interest file, which no step
// reads: the earlier data's `prospects` stay behind (none: it holds no interest file).
QString interestFileNote(qint64 prospects, bool done)
{
    // With 12 prospects the text is " of that data (12 prospect records)"; with 0 it is empty, and
    // the sentence reads "The interest file is not imported...".
    const QString held = prospects > 0 ? QStringLiteral(" of that data (%1 prospect records)").arg(prospects) : QString();
    // `done` picks the tense: the question says "is not imported ... will be empty", and the
    // closing message says "was not imported ... is empty".
    return QStringLiteral("The interest file%1 %2 not imported: this set's interest file %3 empty.")
        .arg(held, done ? QStringLiteral("was") : QStringLiteral("is"), done ? QStringLiteral("is") : QStringLiteral("will be"));
}

// Why the logged-in group may not empty `tables` and fill them again, or nothing when it may.
std::optional<QString> refusedReplacing(const qel::db::Connection& db, const QStringList& tables)
{
    // The tables are checked only when RightsKept holds for the connection; otherwise no table is
    // refused.
    if (!qel::db::RightsKept(db))
        return std::nullopt;
    for (const QString& table : tables) {
        QStringList fields;
        // The post check names every field of the current table's definition, as a refill posts
        // rows into all of them.
        for (const qel::db::FieldDef& field : CurrentTable(db, table).fields)
            fields << field.name;
        // For each table, delete is checked before post, and the first refusal found is returned,
        // so the tables after it are not looked at.
        if (auto refusal = qel::db::RefusalToDelete(db, table))
            return refusal;
        if (auto refusal = qel::db::RefusalToPost(db, table, fields))
            return refusal;
    }
    return std::nullopt;
}

// The table whose memo fields hold the pick lists; fill resets it to defaults, and the pick lists
// read from files are stored into it.
const QString PickListsTable = QStringLiteral("PickLists");

} // namespace

// Both are held as references, so the data module and the member must outlive the run.
ImportRun::ImportRun(qel::core::TDM& dm, const ImportMember& member) : dm_(dm), member_(member) {}

QString ImportRun::caption() const
{
    return QString::fromLatin1(member_.caption);
}

void ImportRun::show(const QString& text) const
{
    // The caption callback may be unset; the text is then shown nowhere.
    if (progress.caption)
        progress.caption(text);
}

QString ImportRun::Question(const QString& folder, qint64 prospects, const QString& warning)
{
    // A warning gets two breaks after it so it stands as its own paragraph before the
    // interest-file note; with no warning, the note follows the folder paragraph directly.
    const QString warned = warning.isEmpty() ? QString() : warning + QStringLiteral("\r\r");
    return QStringLiteral("All the data of this data-file set will be replaced by the data in\r%1\r\r%2%3\r\rAre you sure?")
        .arg(QDir::toNativeSeparators(folder), warned, interestFileNote(prospects, false));
}

bool ImportRun::refuseForRights(const QStringList& tables) const
{
    // On a refusal the user is warned and told nothing changed; the caller only needs the boolean
    // to stop.
    const std::optional<QString> refusal = refusedReplacing(dm_.QELDatabase(), tables);
    if (refusal)
        prompts().warning(caption(), *refusal + QStringLiteral("\rNothing has been changed."));
    return refusal.has_value();
}

// Any database error from either read is logged and shown with the folder. It is then turned into
// nothing, so each caller just returns Refused.
std::optional<ImportRun::OldFiles> ImportRun::readOldFiles(const QString& folder) const
{
    try {
        OldFiles files;
        // Settings are read for every member, pick lists only for members where ReadsPickListFiles
        // holds; otherwise the list stays empty and nothing is stored later.
        if (ReadsPickListFiles(member_))
            files.pickLists = ReadOldPickLists(folder, QString::fromLatin1(member_.year));
        files.settings = ReadOldSettings(member_, folder);
        return files;
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        prompts().warning(caption(), QStringLiteral("The data in\r%1\rcannot be imported: %2")
                                         .arg(QDir::toNativeSeparators(folder), e.userMessage()));
        return std::nullopt;
    }
}

ImportRun::Outcome ImportRun::Run(const QString& folder)
{
    // Every way of the run writes the pick lists: a group that may not is told before any question.
    if (refuseForRights({PickListsTable}))
        return Outcome::Refused;
    // An empty folder skips the search and ends at the not-found message.
    const QString file = folder.isEmpty() ? QString() : convertedFile(folder);
    if (file.isEmpty()) {
        // No converted file, but the member's test file is present: the data is in its old format,
        // whose tables cannot be read here.
        if (!folder.isEmpty() && holdsFile(folder, QString::fromLatin1(member_.testFile))) {
            const QString offer =
                QStringLiteral("The QEL %1 data at the path you specified is in its original format,\r"
                               "whose tables this program does not read. Convert them first into\r"
                               "one file \"%2\" in the same folder to import them.\r\r"
                               "Do you want to take over only its settings and pick lists now?\r"
                               "No table will change.")
                    .arg(QString::fromLatin1(member_.year), QString::fromLatin1(ConvertedFileName));
            // Declining this offer changes nothing at all.
            if (!prompts().askIrreversible(caption(), offer))
                return Outcome::NotConverted;
            return takeSettingsOnly(folder);
        }
        prompts().information(caption(), QString::fromLatin1(member_.notFound));
        return Outcome::NotFound;
    }
    // Opening the file may throw. The failure is then logged, shown and returned as Refused before
    // anything is checked or written.
    std::unique_ptr<SqliteOldData> source;
    try {
        source = std::make_unique<SqliteOldData>(file);
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        prompts().warning(caption(), QStringLiteral("\"%1\" cannot be read as converted data:\r%2\rNothing has been changed.")
                                         .arg(QDir::toNativeSeparators(file), e.userMessage()));
        return Outcome::Refused;
    }
    // `source` stays alive until RunOn returns, so every pass and the fill read the same open
    // file.
    return RunOn(*source, folder);
}

ImportRun::Outcome ImportRun::takeSettingsOnly(const QString& folder)
{
    const std::optional<OldFiles> files = readOldFiles(folder);
    if (!files)
        return Outcome::Refused;
    show(QString::fromLatin1(member_.closingCaption));
    // With no pick lists read, nothing is stored and only the settings are written.
    if (!files->pickLists.isEmpty()) {
        // The store runs in its own transaction; commit is reached only when the store did not
        // throw.
        const bool stored = qel::ui::runShowingErrors(caption(), [&] {
            qel::db::Transaction work(dm_.QELDatabase());
            StorePickListFields(dm_.QELDatabase(), files->pickLists);
            work.commit();
        });
        // When runShowingErrors reports a failure, the caption is cleared and Failed is returned
        // before any settings file is written.
        if (!stored) {
            show(QString());
            return Outcome::Failed;
        }
        // The handler is optional; it runs under the same error display, and its result does not
        // change the outcome.
        if (dm_.LoadPickListsHandler)
            qel::ui::runShowingErrors(caption(), dm_.LoadPickListsHandler);
    }
    finish(files->settings);
    return Outcome::SettingsOnly;
}

ImportRun::Outcome ImportRun::RunOn(const OldDataSource& source, const QString& folder)
{
    // No step reads the earlier interest file: the question and the closing message say so.
    qint64 prospects = 0;
    try {
        if (const auto problem = SourceProblem(member_, source)) {
            prompts().warning(caption(), QStringLiteral("The data in\r%1\rcannot be imported: %2\rNothing has been changed.")
                                             .arg(QDir::toNativeSeparators(folder), *problem));
            return Outcome::Refused;
        }
        // The rights cover the same tables fill empties, plus PickLists, which fill also rewrites.
        if (refuseForRights(TablesEmptiedBy(StepsOn(member_, source)) << PickListsTable))
            return Outcome::Refused;
        if (source.hasTable(InterestFileTable))
            prospects = source.rowCount(InterestFileTable);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(caption(), e);
        return Outcome::Refused;
    }
    // The files are read before the value pass, so a missing required pick-list file refuses the
    // import without the slow check.
    const std::optional<OldFiles> files = readOldFiles(folder);
    if (!files)
        return Outcome::Refused;
    // Every value is checked before the question: a refusal then costs the user nothing.
    ValueCheck values;
    try {
        const qel::ui::HourglassCursor wait;
        for (const ImportStep& step : StepsOn(member_, source))
            runStep(source, step, &values);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(caption(), e);
        return Outcome::Refused;
    }
    if (values.refused() > 0) {
        prompts().warning(caption(), QStringLiteral("The data in\r%1\rcannot be imported: %2\rNothing has been changed.")
                                         .arg(QDir::toNativeSeparators(folder), values.refusalText()));
        return Outcome::Refused;
    }
    // The money warning is judged from the checked values, before any row is written.
    QStringList warnings{ImplausibleMoneyWarning(MoneyChecked(values))};
    try {
        QStringList written;
        for (const ImportStep& step : StepsOn(member_, source))
            written << QString::fromLatin1(step.currentTable);
        // The gifts are compared with the splits only when the steps write both tables.
        if (written.contains(qel::core::schema::GiftsTable) && written.contains(qel::core::schema::SplitsTable))
            warnings << DisagreeingGiftsWarning(GiftsDisagreeingWithSplits(source));
    } catch (const qel::db::Error& e) {
        qel::ui::showError(caption(), e);
        return Outcome::Refused;
    }
    // Drops the empty warnings (none found), so the join leaves no blank paragraphs in the
    // question.
    warnings.removeAll(QString());
    if (!prompts().askIrreversible(caption(), Question(folder, prospects, warnings.join(QStringLiteral("\r\r")))))
        return Outcome::Declined;

    Outcome outcome = Outcome::Done;
    QString failure;
    {
        const qel::ui::HourglassCursor wait;
        // The main files are closed before sole use is asked for. reopen is defined once and used
        // on every way out of the block below.
        dm_.CloseMainDataFiles();
        const auto reopen = [this] { qel::ui::runShowingErrors(caption(), [this] { dm_.OpenMainDataFiles(); }); };
        try {
            // `sole` stays in scope through fill, so sole use is held for the whole write; when it
            // is not granted, fill never runs.
            const auto sole = qel::core::HoldSoleUse(dm_, QStringLiteral("importing the data of an earlier version"));
            if (!sole)
                outcome = Outcome::InUse;
            else
                fill(source, *files);
        } catch (const qel::db::Error& e) {
            qel::db::logError(e);
            outcome = Outcome::Failed;
            failure = qel::ui::errorText(e).value_or(QString());
        } catch (...) {
            reopen(); // whatever a step throws, the main tables are open again
            throw;
        }
        // runShowingErrors shows a failure to reopen instead of throwing it, so the outcome still
        // reaches the user.
        reopen();
    }
    // The messages come with the normal cursor back.
    if (outcome == Outcome::InUse)
        prompts().information(caption(), QStringLiteral("Another user has this data-file set open. The import needs\r"
                                                        "sole use of it: try again when no one else is using QEL."));
    // The progress caption is cleared and the progress hidden before the error message.
    if (outcome == Outcome::Failed) {
        show(QString());
        if (progress.hide)
            progress.hide();
        prompts().error(caption(), failure + QStringLiteral("\rThe import stopped; the data-file set is as it was before."));
    }
    if (outcome == Outcome::Done) {
        // What the set now holds is what the import took.
        QString money;
        // The counts come from the tables as now stored. If that fails the error is shown, `money`
        // stays empty, and the closing holds only the interest-file note.
        qel::ui::runShowingErrors(caption(), [&] { money = ImportedMoneyText(MoneyStored(dm_.QELDatabase())); });
        // The cut values and the closing note are passed on, so finish lists them around the
        // settings notes.
        finish(files->settings, values.cutText(),
               (money.isEmpty() ? QString() : money + QStringLiteral("\r\r")) + interestFileNote(prospects, true));
    }
    return outcome;
}

void ImportRun::finish(const OldSettingsFiles& settings, const QString& cut, const QString& closing) const
{
    // GetMiscFiles's notes come in the middle: the cut values go first and the closing line last.
    QStringList notes = GetMiscFiles(member_, settings);
    if (!cut.isEmpty())
        notes.prepend(cut);
    if (!closing.isEmpty())
        notes.append(closing);
    show(QStringLiteral("Finished."));
    // With no notes at all, no message box is shown.
    if (!notes.isEmpty())
        prompts().information(caption(), notes.join(QStringLiteral("\r\r")));
}

void ImportRun::fill(const OldDataSource& source, const OldFiles& files)
{
    qel::db::Connection& db = dm_.QELDatabase();
    const QList<ImportStep> steps = StepsOn(member_, source);
    // Emptying, pick-list defaults, every step and the stored pick lists all run under this one
    // transaction. Commit is the last line, so a throw anywhere leaves it uncommitted.
    qel::db::Transaction work(db);

    show(QStringLiteral("Clearing out current data..."));
    // Every row of each table the steps fill is removed before any step writes.
    for (const QString& table : TablesEmptiedBy(steps))
        qel::db::RowSet(db, CurrentTable(db, table)).remove();
    qel::db::Assignments defaults;
    // Every list is first set to its default memo. Later, the PickLists step and the lists read
    // from files overwrite the ones they carry.
    for (const auto& [list, memo] : qel::core::PickListDefaultMemos())
        defaults.append({list, memo});
    qel::db::RowSet(db, CurrentTable(db, PickListsTable)).update(defaults);

    for (const ImportStep& step : steps) {
        // A step with no caption leaves the previous caption showing.
        if (step.caption)
            show(QString::fromLatin1(step.caption));
        // A null check makes this the write pass.
        runStep(source, step, nullptr);
    }
    show(QString::fromLatin1(member_.closingCaption));
    // Stored after every step, so a list read from a file replaces what the PickLists step wrote
    // into the same field.
    StorePickListFields(db, files.pickLists);
    work.commit();
}

void ImportRun::runStep(const OldDataSource& source, const ImportStep& step, ValueCheck* check)
{
    qel::db::Connection& db = dm_.QELDatabase();
    switch (step.kind) {
    case StepKind::Copy:
        CopyWholeTable(source, db, QString::fromLatin1(step.oldTable), QString::fromLatin1(step.currentTable), check);
        break;
    case StepKind::PickLists:
        // The lists are notes of any length: nothing of them can be refused or cut.
        if (!check)
            ImportOldPickLists(source, db);
        break;
    case StepKind::StatementAddresses:
        ImportStatementAddresses(source, db, QString::fromLatin1(step.oldTable), check);
        break;
    default:
        // The check pass gets a fresh ImportProgress, so checking does not drive the shown
        // progress; the write pass reports through this run's progress.
        Convert(source, db, ConversionOf(step, member_), check ? ImportProgress() : progress, check);
    }
}

} // namespace qel::maintenance
