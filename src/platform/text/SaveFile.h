#pragma once

// Putting a QSaveFile in place of the old file only when all of it reached the disk. QSaveFile keeps
// the last piece written in its buffer, and commit() drops the error of writing it out: on a full
// disk a cut file would replace the old one and the save would report success. Every QSaveFile
// commits through this.

#include <QSaveFile>

namespace qel::text {

// Writes out what is buffered, then commits; false, with the file's errorString() saying why and
// the old file as it was, when either fails. The new file is discarded with the QSaveFile.
inline bool commitSaveFile(QSaveFile& file)
{
    return file.flush() && file.commit();
}

} // namespace qel::text
