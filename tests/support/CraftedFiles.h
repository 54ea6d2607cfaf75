#pragma once

// What a crafted shared folder may hold at a file's name, for the tests that every reader and
// writer of a data or program folder file keeps to itself:
//
//     forEachCraftedFile("Offsets.QEL", outsideBytes, [](CraftedFile kind, const CraftedSetup& s) {
//         ... read and save s.path, then check s.outsideUnchanged()
//     });

#include "support/TempFolder.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace qel::test {

enum class CraftedFile {
    Link,   // a symbolic link to a file outside the folder
    Fifo,   // a FIFO nobody writes into: a reader that opens it waits for ever
    Huge,   // a sparse file of several gigabytes (no disk used)
    Binary, // a kilobyte of random bytes
    Folder, // a folder of that name
};
inline constexpr std::array<CraftedFile, 5> AllCraftedFiles = {CraftedFile::Link, CraftedFile::Fifo,
                                                               CraftedFile::Huge, CraftedFile::Binary,
                                                               CraftedFile::Folder};
// A FIFO or a folder: nothing there is read, and a save does not replace it.
inline constexpr bool isNoFile(CraftedFile kind)
{
    return kind == CraftedFile::Fifo || kind == CraftedFile::Folder;
}
const char* craftedName(CraftedFile kind);

// What craft() made: the path in the folder and, for a link, the file it points at.
struct CraftedSetup {
    QString path;
    QString outside;         // the link's target, in a folder of its own; empty for other kinds
    QByteArray outsideBytes; // what the target holds
    TempFolder outsideFolder;

    // The link's target still holds what it held (true for kinds without one).
    bool outsideUnchanged() const;
    // The name in the folder is now a regular file of its own.
    bool isRegularFileNow() const;
};

// Makes `name` in `folder` the crafted kind; the test fails when it cannot.
void craft(CraftedFile kind, const QString& folder, const QString& name, CraftedSetup& setup,
           const QByteArray& outsideBytes = QByteArray(64, 'X'));

// Runs `check` once for each kind of AllCraftedFiles, each time on a fresh folder holding `name`
// as that kind (traced with the kind's name).
void forEachCraftedFile(const QString& name, const QByteArray& outsideBytes,
                        const std::function<void(CraftedFile kind, const CraftedSetup& setup)>& check);

} // namespace qel::test
