/*
 * Reads the pick-list files an earlier version kept in its folder and stores them, either in a
 * PickListStore or in the memo fields of the current PickLists table. A fixed table ties each file
 * name to its list, and the year decides whether a file must be there, may be missing, or is not
 * read. Reading finishes before any saving: a file that fails to read, or a required one that is
 * missing, throws before any list is saved.
 */
#include "maintenance/import/OldPickLists.h"

#include "maintenance/import/Conversions.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListFile.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListText.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Error.h"

#include <QDir>

using qel::core::PickListId;

namespace qel::maintenance {

const QList<OldPickListFile>& OldPickListFiles()
{
    // Files are read, and their lists appended and stored, in this order.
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

OldPickListNeed OldPickListNeedOf(const OldPickListFile& file, const QString& year)
{
    // The year is compared as exact text, as the member gives it.
    const bool year2001 = year == QLatin1String("2001");
    switch (file.list) {
    case PickListId::User1:
    case PickListId::User2:
    case PickListId::Affiliation:
    case PickListId::Organizations:
    case PickListId::ContribAccounts:
        return OldPickListNeed::Optional;
    case PickListId::Members:
        // Members is not read for 2001 and may be missing in any other year.
        return year2001 ? OldPickListNeed::NotRead : OldPickListNeed::Optional;
    case PickListId::Activities:
        if (year2001)
            return OldPickListNeed::NotRead;
        // Activities is not read for 2001, may be missing for 2002/2003, and is required for any
        // other year.
        return year == QLatin1String("2002/2003") ? OldPickListNeed::Optional : OldPickListNeed::Required;
    default:
        // Every list not named above is required in every year.
        return OldPickListNeed::Required;
    }
}

std::optional<QStringList> ReadPickListFile(const QString& folder, const QString& name)
{
    const qel::text::FileRead read = qel::text::readGuardedFile(qel::core::ExistingFileInFolder(folder, name),
                                                                PickListTextFile);
    // A missing file yields nothing and the caller decides; any other read failure throws with the
    // reader's message.
    if (read.missing())
        return std::nullopt;
    if (!read)
        throw qel::db::DatabaseError(read.message + QStringLiteral(" No pick list has been changed."), QString());
    return qel::core::PickListFileLines(read.bytes);
}

OldPickLists ReadOldPickLists(const QString& folder, const QString& year)
{
    OldPickLists lists;
    for (const OldPickListFile& file : OldPickListFiles()) {
        const OldPickListNeed need = OldPickListNeedOf(file, year);
        if (need == OldPickListNeed::NotRead)
            continue;
        const QString name = QString::fromLatin1(file.fileName);
        const std::optional<QStringList> lines = ReadPickListFile(folder, name);
        // An optional file that is missing is skipped without a note.
        if (lines)
            lists.append({file.list, *lines});
        else if (need == OldPickListNeed::Required)
            throw qel::db::DatabaseError(
                QStringLiteral("The pick list file \"%1\" is missing. No pick list has been changed.")
                    .arg(QDir::toNativeSeparators(qel::core::FileInFolder(folder, name))),
                QString());
    }
    return lists;
}

void ImportPickLists(qel::core::PickListStore& store, const QString& folder, const QString& year)
{
    qel::core::SavePickLists(store, ReadOldPickLists(folder, year));
}

void StorePickListFields(qel::db::Connection& db, const OldPickLists& lists)
{
    // With no lists there is no update at all, and the PickLists memos keep what they hold.
    if (lists.isEmpty())
        return;
    qel::db::Assignments memos;
    for (const auto& [list, lines] : lists)
        memos.append({qel::core::PickListMemoName(list), qel::core::LinesToMemo(lines, qel::core::MemoBreakCRLF)});
    // All memo fields are set in one update of the PickLists table.
    qel::db::RowSet(db, CurrentTable(db, QStringLiteral("PickLists"))).update(memos);
}

} // namespace qel::maintenance
