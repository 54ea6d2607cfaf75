/*
 * Detects and settles a server restore whose tables never reached the server; the restored
 * database file left under ServerRestoreFileName beside the dictionary is what marks it.
 * UnfinishedRestoreFile finds that file. SettleUnfinishedRestore refuses non-administrators with
 * UnfinishedRestoreNotice and lets an administrator finish the restore (load the tables under the
 * set's sole use, then upgrade the data layout) or undo it (remove the file). It returns true when
 * no file was found or the restore was finished or undone, and false in every other case, which
 * the messages shown then describe as QEL closing.
 */
#include "core/backup/UnfinishedRestore.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/backup/SetSoleUse.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "core/data/TDM.h"
#include "core/schema/SchemaUpgrade.h"
#include "platform/db/Error.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>

namespace qel::core {

namespace {

// The restore's start is taken from the file's last-modified time, shown as the short date, " at "
// and the time as hours:minutes, such as 14:05.
QString begunAt(const QString& file)
{
    const QDateTime when = QFileInfo(file).lastModified();
    return qel::text::shortDateText(when.date()) + QStringLiteral(" at ") + when.time().toString(QStringLiteral("HH:mm"));
}

QString aboutTheRestore(const QString& file)
{
    return QStringLiteral("A restore of a backup into this data-file set was begun on %1 and not finished (the "
                          "program restoring was ended, or its workstation went down). The tables on the database "
                          "server are whole: the restore replaces them all in one step, or none.")
        .arg(begunAt(file));
}

// Finishes the restore with the set held: the tables of `file` replace the server's.
bool finish(TDM& dm, const QString& file, const QString& caption)
{
    // The sole use is held from here until the reset below, so the tables are loaded while no
    // other workstation has the set.
    std::optional<SoleUseHold> hold = HoldSoleUse(dm, QStringLiteral("finishing a restore"));
    if (!hold) {
        QString refusal = QStringLiteral("The restore cannot be finished while another workstation has the set open.");
        // The refusal names the other users only when any are known.
        const QStringList others = OtherUsersOfSet(dm);
        if (!others.isEmpty())
            refusal += QStringLiteral("\r\rConnected now:\r    ") + others.join(QStringLiteral("\r    "));
        qel::ui::prompts().warning(caption, refusal + QStringLiteral("\r\rQEL closes; start it again once they "
                                                                     "have closed theirs."));
        return false;
    }
    // A failed load leaves the file in place, so the next start offers the restore again.
    if (const std::optional<QString> failure = LoadRestoredTablesIntoServer(file)) {
        qel::ui::prompts().warning(caption, QStringLiteral("The restore could not be finished; the tables on the "
                                                           "database server were left as they were.\r\r%1\r\rQEL "
                                                           "closes; the next start offers it again.")
                                                .arg(*failure));
        return false;
    }
    // The hold ends before the layout upgrade; only the table load needs the set to itself.
    hold.reset();
    try {
        UpgradeDataSet(dm.QELDatabase()); // a backup may come from an earlier layout
    } catch (const qel::db::Error& e) {
        // A failed upgrade is logged and shown, and the result is false.
        qel::db::logError(e);
        qel::ui::prompts().warning(caption, e.userMessage());
        return false;
    }
    qel::ui::prompts().information(caption, QStringLiteral("The restore was finished: the tables on the database "
                                                           "server are those of the backup now."));
    return true;
}

} // namespace

// Only a server connection can leave an unfinished restore; the file is looked for in the
// dictionary's own folder.
std::optional<QString> UnfinishedRestoreFile(const QString& dictionaryPath, const QString& serverConnection)
{
    if (!SetDatabase::IsNetwork(serverConnection))
        return std::nullopt;
    const QString file = FileInFolder(QFileInfo(dictionaryPath).absolutePath(), ServerRestoreFileName);
    // A folder bearing that name does not count; only a file marks the restore.
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    return file;
}

QString UnfinishedRestoreNotice(const QString& file)
{
    return aboutTheRestore(file)
         + QStringLiteral("\r\rUntil an administrator finishes or undoes it, by logging in to QEL 2009, the set is "
                          "not opened. Please ask an administrator, then start again.");
}

// When no file is found the set may open at once.
bool SettleUnfinishedRestore(TDM& dm, bool administrator, const QString& caption)
{
    const std::optional<QString> file =
        UnfinishedRestoreFile(Program().DictionaryPath, Program().CurrentServerConnection);
    if (!file)
        return true;
    // Anyone but an administrator only gets the notice, and the set stays closed.
    if (!administrator) {
        qel::ui::prompts().error(caption, UnfinishedRestoreNotice(*file));
        return false;
    }
    const qel::ui::Answer answer = qel::ui::prompts().confirm(
        caption,
        aboutTheRestore(*file)
            + QStringLiteral("\r\rYes finishes the restore now: the tables on the server are replaced by those of "
                             "the backup, in one step.\rNo undoes it: the tables on the server stay as they are, "
                             "and the restored file in the data folder is removed.\rCancel closes QEL and leaves "
                             "the choice for later; until then no other user can open the set."),
        qel::ui::Buttons::YesNoCancel, qel::ui::MessageKind::Warning);
    // Cancel, or any other answer, returns false and leaves the file for later.
    switch (answer) {
    case qel::ui::Answer::Yes: return finish(dm, *file, caption);
    case qel::ui::Answer::No: {
        QFile restored(*file);
        // A file that cannot be removed stays, so the restore is still pending and false is
        // returned.
        if (!restored.remove()) {
            qel::ui::prompts().warning(caption, QStringLiteral("The restored file\r%1\rcould not be removed: %2")
                                                    .arg(QDir::toNativeSeparators(*file), restored.errorString()));
            return false;
        }
        qel::ui::prompts().information(caption, QStringLiteral("The restore was undone: the tables on the database "
                                                               "server are as they were."));
        return true;
    }
    default: return false;
    }
}

} // namespace qel::core
