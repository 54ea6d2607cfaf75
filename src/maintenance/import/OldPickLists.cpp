#include "maintenance/import/OldPickLists.h"

#include "core/CoreRoutines.h"
#include "core/picklists/PickListFile.h"
#include "core/picklists/PickListStore.h"
#include "platform/db/Error.h"

#include <QDir>

using qel::core::PickListId;

namespace qel::maintenance {

const QList<OldPickListFile>& OldPickListFiles()
{
    static const QList<OldPickListFile> files = {
        {"MemStatPickList.QEL", PickListId::MemStat},
        {"SSPickList.QEL", PickListId::SS},
        {"OfficesPickList.QEL", PickListId::Offices},
        {"TalentsPickList.QEL", PickListId::Talents},
        {"ActivitiesPickList.QEL", PickListId::Activities},
        {"User1PickList.QEL", PickListId::User1},
        {"User2PickList.QEL", PickListId::User2},
        {"User4PickList.QEL", PickListId::User4},
        {"MaritalStatusPickList.QEL", PickListId::MarStat},
        {"TitlesPickList.QEL", PickListId::Titles},
        {"ArchivePickList.QEL", PickListId::Archive},
        {"AffiliationPickList.QEL", PickListId::Affiliation},
        {"JoiningPickList.QEL", PickListId::Joining},
        {"MembersPickList.QEL", PickListId::Members},
        {"AttEventsPickList.QEL", PickListId::AttendanceEvents},
        {"OrganizationsPickList.QEL", PickListId::Organizations},
        {"ContribAccountsPickList.QEL", PickListId::ContribAccounts},
    };
    return files;
}

bool OldPickListRequired(const OldPickListFile& file, const QString& year)
{
    switch (file.list) {
    case PickListId::User1:
    case PickListId::User2:
    case PickListId::Affiliation:
    case PickListId::Members:
    case PickListId::Organizations:
    case PickListId::ContribAccounts:
        return false;
    case PickListId::Activities:
        return year != QLatin1String("2002/2003");
    default:
        return true;
    }
}

std::optional<QStringList> ReadPickListFile(const QString& folder, const QString& name)
{
    const qel::text::FileRead read = qel::text::readGuardedFile(qel::core::ExistingFileInFolder(folder, name),
                                                                PickListTextFile);
    if (read.missing())
        return std::nullopt;
    if (!read)
        throw qel::db::DatabaseError(read.message + QStringLiteral(" No pick list has been changed."), QString());
    return qel::core::PickListFileLines(read.bytes);
}

void ImportPickLists(qel::core::PickListStore& store, const QString& folder, const QString& year)
{
    QList<std::pair<PickListId, QStringList>> lists;
    for (const OldPickListFile& file : OldPickListFiles()) {
        const QString name = QString::fromLatin1(file.fileName);
        const std::optional<QStringList> lines = ReadPickListFile(folder, name);
        if (lines)
            lists.append({file.list, *lines});
        else if (OldPickListRequired(file, year))
            throw qel::db::DatabaseError(
                QStringLiteral("The pick list file \"%1\" is missing. No pick list has been changed.")
                    .arg(QDir::toNativeSeparators(qel::core::FileInFolder(folder, name))),
                QString());
    }
    qel::core::SavePickLists(store, lists);
}

} // namespace qel::maintenance
