#pragma once

// Picture files of households and persons: the tables keep only a file name ("Pic File"), and the
// file lives in the pictures folder of the data-file set.

#include "platform/text/GuardedFile.h"

#include <QImage>
#include <QString>

#include <optional>

namespace qel::db {
class Table;
}

namespace qel::members {

// What a picture file may be: a photograph fits well within the cap; what is larger is no picture
// of a household or person.
inline constexpr qel::text::FileKind PictureFileKind{"picture file", 32 * 1024 * 1024};

// True for a plain file name: not empty, no folder separator, no "..".
bool IsPlainPictureFileName(const QString& name);

// The picture file `picFile` inside `picturesFolder`, or nothing when the name is not a plain file
// name or no pictures folder is set, so a stored name never reaches outside that folder.
std::optional<QString> PictureFilePath(const QString& picturesFolder, const QString& picFile);

// A picture file read through the guarded opener and decoded (turned as its camera recorded it).
struct PictureRead {
    QImage image;    // null when nothing could be shown
    QString leftOut; // the line saying why a file there was left out: a link, a FIFO, a folder,
                     // a file beyond the cap, one that cannot be read; empty for a missing file
};
PictureRead ReadPicture(const QString& path);

// Keeps the picture at `chosen` in the pictures folder under its own file name, the way "Pic File"
// refers to it: a picture chosen elsewhere is copied in (asking before it replaces another of that
// name). The file name to store, or nothing, with the user told why under `caption`, when the
// name is not a plain file name of at most `maxNameLength` characters or the file cannot be put there.
std::optional<QString> KeepPictureInFolder(const QString& chosen, int maxNameLength, const QString& caption);

// Writes `name` into the current row's "Pic File" and posts it; a failed post is cancelled and
// thrown on, so the row is never left in edit.
void WritePicFile(qel::db::Table& rows, const QString& name);

} // namespace qel::members
