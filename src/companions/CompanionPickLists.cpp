#include "companions/CompanionPickLists.h"

#include "core/CoreRoutines.h"
#include "core/picklists/PickListText.h"
#include "platform/db/Error.h"
#include "platform/text/Ansi.h"

#include <QFile>
#include <QSaveFile>

#include <array>

using namespace qel::core;

namespace {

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
    if (!number || *number < 1 || *number > int(FileNames.size()))
        return std::nullopt;
    return QString::fromLatin1(FileNames[size_t(*number - 1)]);
}

QByteArray PickListFileBytes(const QStringList& items)
{
    QStringList lines = items;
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

QString PickListTextFileStore::ReadMemo(PickListId id)
{
    const auto file = path(id);
    if (!file)
        return {};
    QFile in(*file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return qel::text::fromAnsi(in.readAll());
}

void PickListTextFileStore::WriteMemo(PickListId id, const QString& memo)
{
    const auto file = path(id);
    const QByteArray bytes = PickListFileBytes(MemoToLines(memo));
    // An empty list would wipe the data folder's list: the file keeps what it holds.
    if (!file || bytes.isEmpty())
        return;
    QSaveFile out(*file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw qel::db::DatabaseError(QStringLiteral("The file %1 cannot be written:\r%2").arg(*file, out.errorString()),
                                     QString());
}

void PickListTextFileStore::LoadPresentFiles()
{
    for (PickListId id : AllPickLists()) {
        if (const auto file = path(id); file && QFile::exists(*file))
            PickListItems(id) = MemoToLines(ReadMemo(id));
    }
}
