/*
 * Maps each list the companion editor edits to its text file in the data folder, and turns items
 * into that file's bytes and back. PickListFileName picks the name and path joins it to the
 * folder. readFile reads and decodes the file. ReadMemo, StoredMemo, WriteMemo and
 * LoadPresentFiles are all built on these two, so a list without a name never reaches the disk.
 */
#include "companions/CompanionPickLists.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListText.h"
#include "platform/db/Error.h"
#include "platform/text/Ansi.h"
#include "platform/ui/FileProblem.h"

#include <array>

using namespace qel::core;

namespace qel::companions {

namespace {

// Indexed by the editor number less one: number 1 gives MemStatPickList.QEL, number 15 gives
// Organizations.QEL.
constexpr std::array<const char*, 15> FileNames = {
    "MemStatPickList.QEL",  "SSPickList.QEL",     "OfficesPickList.QEL",       "TalentsPickList.QEL",
    "ActivitiesPickList.QEL", "User1PickList.QEL", "User2PickList.QEL",        "AffiliationPickList.QEL",
    "MaritalStatusPickList.QEL", "User4PickList.QEL", "JoiningPickList.QEL",   "TitlesPickList.QEL",
    "ArchivePickList.QEL",  "AttEventsPickList.QEL", "Organizations.QEL",
};

} // namespace

std::optional<QString> PickListFileName(PickListId id)
{
    const auto number = EditorNumberOfPickList(id);
    // A list with no editor number, or with one outside 1 to 15, has no file; number 16, for
    // instance, gives nothing.
    if (!number || *number < 1 || *number > int(FileNames.size()))
        return std::nullopt;
    return QString::fromLatin1(FileNames[size_t(*number - 1)]);
}

QByteArray PickListFileBytes(const QStringList& items)
{
    QStringList lines = items;
    // Only trailing empty items are dropped: items A, empty, B, empty, empty give A CR LF CR LF B
    // CR LF, and a list of only empty items gives no bytes at all.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (const QString& line : std::as_const(lines))
        bytes += qel::text::toAnsi(line) + "\r\n";
    return bytes;
}

std::optional<QString> PickListTextFileStore::path(PickListId id) const
{
    const auto name = PickListFileName(id);
    return name ? std::optional(FileInFolder(folder_, *name)) : std::nullopt;
}

std::optional<QString> PickListTextFileStore::readFile(PickListId id) const
{
    const auto file = path(id);
    if (!file)
        return std::nullopt;
    const qel::text::FileRead read = qel::text::readGuardedFile(*file, PickListTextFile);
    if (!read) {
        // A missing file stays silent and simply gives nothing; any other refusal is shown before
        // nothing is returned.
        if (!read.missing())
            qel::ui::showFileProblem(read.message);
        return std::nullopt;
    }
    return qel::text::fromAnsi(read.bytes);
}

QString PickListTextFileStore::ReadMemo(PickListId id)
{
    return readFile(id).value_or(QString());
}

void PickListTextFileStore::WriteMemo(PickListId id, const QString& memo)
{
    const auto file = path(id);
    const QByteArray bytes = PickListFileBytes(MemoToLines(memo));
    // An empty list would wipe the data folder's list: the file keeps what it holds.
    if (!file || bytes.isEmpty())
        return;
    if (const std::optional<QString> problem = qel::text::replaceGuardedFile(*file, bytes, PickListTextFile))
        throw qel::db::DatabaseError(*problem, QString());
}

void PickListTextFileStore::LoadPresentFiles()
{
    // A file that is missing or refused leaves the program's list as it is.
    for (PickListId id : AllPickLists())
        if (const std::optional<QString> memo = readFile(id))
            PickListItems(id) = MemoToLines(*memo);
}

} // namespace qel::companions
