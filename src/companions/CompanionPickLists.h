#pragma once

// The pick-list text files that the companion programs' pick-list editor writes into the data
// folder, one file per list: one item a line in Windows-1252, every line ended by CR LF, an empty
// line an empty item, no empty lines after the last item, and never an empty file. The main
// program's pick-list import reads them.

#include "core/picklists/PickListFile.h"
#include "core/picklists/PickListStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::companions {

// The file of a list the companion editor edits (the first fifteen lists); nothing for the others.
std::optional<QString> PickListFileName(qel::core::PickListId id);

// The bytes of a list's file; empty when the list has no item to write.
QByteArray PickListFileBytes(const QStringList& items);

// The text files of `folder` as the companion editor's store. Reading gives the file's lines (an
// empty memo when there is no file); writing an empty list leaves the file as it is; a file that
// cannot be written is a DatabaseError with the file system's message.
class PickListTextFileStore : public qel::core::PickListStore {
public:
    explicit PickListTextFileStore(QString folder) : folder_(std::move(folder)) {}

    QString ReadMemo(qel::core::PickListId id) override;
    // Nothing when the list has no file.
    std::optional<QString> StoredMemo(qel::core::PickListId id) override { return readFile(id); }
    void WriteMemo(qel::core::PickListId id, const QString& memo) override;

    // The program-wide lists of every file present in the folder take the file's items, so that
    // the editor opens on what the data folder holds and a save never writes back a part of it.
    void LoadPresentFiles();

private:
    std::optional<QString> path(qel::core::PickListId id) const;
    // The file's text; nothing when it is missing or refused (told once).
    std::optional<QString> readFile(qel::core::PickListId id) const;

    QString folder_;
};

} // namespace qel::companions
