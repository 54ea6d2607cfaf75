/*
 * Lists the pick-list file names the import knows, finds which of them a folder holds, and imports
 * a chosen subset. The import reads every chosen file first, in the order of the known list, then
 * saves all lists together and reloads the program-wide lists.
 */
#include "maintenance/import/PickListFileImport.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListStore.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>

using qel::core::PickListId;

namespace qel::maintenance {

const QList<OldPickListFile>& KnownPickListFiles()
{
    // Two names lead to MarStat and two to Organizations; when both of a pair are chosen, both are
    // read and appended, the later name second.
    static const QList<OldPickListFile> files = {
        {"MemStatPickList.QEL", PickListId::MemStat},
        {"SSPickList.QEL", PickListId::SS},
        {"OfficesPickList.QEL", PickListId::Offices},
        {"TalentsPickList.QEL", PickListId::Talents},
        {"ActivitiesPickList.QEL", PickListId::Activities},
        {"User1PickList.QEL", PickListId::User1},
        {"User2PickList.QEL", PickListId::User2},
        {"User4PickList.QEL", PickListId::User4},
        {"MarStatPickList.QEL", PickListId::MarStat},
        // The companion editor's name for the same list.
        {"MaritalStatusPickList.QEL", PickListId::MarStat},
        {"AffiliationPickList.QEL", PickListId::Affiliation},
        {"JoiningPickList.QEL", PickListId::Joining},
        {"TitlesPickList.QEL", PickListId::Titles},
        {"ArchivePickList.QEL", PickListId::Archive},
        {"AttEventsPickList.QEL", PickListId::AttendanceEvents},
        {"OrganizationsPickList.QEL", PickListId::Organizations},
        {"Organizations.QEL", PickListId::Organizations},
        {"MembersPickList.QEL", PickListId::Members},
        {"ContribAccountsPickList.QEL", PickListId::ContribAccounts},
    };
    return files;
}

QStringList AvailablePickListFiles(const QString& folder)
{
    QStringList names;
    // An empty folder returns no names without probing the disk.
    if (folder.isEmpty())
        return names;
    for (const OldPickListFile& file : KnownPickListFiles()) {
        const QString name = QString::fromLatin1(file.fileName);
        // ExistingFileInFolder matches the name whatever its case, so differently cased files
        // still count.
        if (QFileInfo::exists(qel::core::ExistingFileInFolder(folder, name)))
            names.append(name);
    }
    return names;
}

void ImportPickListFiles(qel::core::PickListStore& store, const QString& folder, const QStringList& names)
{
    QList<std::pair<PickListId, QStringList>> lists;
    for (const OldPickListFile& file : KnownPickListFiles()) {
        const QString name = QString::fromLatin1(file.fileName);
        // The table, not names, fixes the reading order; chosen names that are not in the table
        // are never read.
        if (!names.contains(name))
            continue;
        const std::optional<QStringList> lines = ReadPickListFile(folder, name);
        // The file vanished after it was listed; throwing before SavePickLists leaves every list
        // unchanged.
        if (!lines)
            throw qel::db::DatabaseError(
                QStringLiteral("The pick list file \"%1\" is no longer there. No pick list has been changed.")
                    .arg(QDir::toNativeSeparators(qel::core::FileInFolder(folder, name))),
                QString());
        lists.append({file.list, *lines});
    }
    qel::core::SavePickLists(store, lists);
    // Reloading after the save brings the program-wide lists in line with what the store now
    // holds.
    qel::core::LoadPickLists(store);
}

} // namespace qel::maintenance
