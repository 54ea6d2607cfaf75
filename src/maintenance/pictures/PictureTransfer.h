#pragma once

// Pictures that earlier data kept inside the household and person rows, written out as files of
// the pictures folder with "Pic File" pointing at them, and afterwards emptied from the rows.
//
// The file names come from the row's names, cut to 26 characters and made safe as a file name
// (no folder separators, control or reserved characters, leading dot or ".."), with the extension
// of the picture's own type (".jpg", ".png", ...; ".jpg" for bytes of no known type); a name already
// taken, in the folder or by another row of the run, gets a number. A file is created new (never
// over another one) and written whole before its row points at it.

#include <QString>

#include <functional>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

// The name part of the file of a household's and of a person's picture, before it is made safe.
QString FamilyPictureBase(const QString& familyName);
QString PersonPictureBase(const QString& lastName, const QString& goesBy, qint64 indivId);
// `base` made fit for a file name of any system.
QString SafePictureBase(const QString& base);

struct TransferOutcome {
    int families = 0; // files written and rows pointed at them
    int people = 0;
    QString problem;  // why the pass stopped early; empty when it ran through
};

// Called on every 20th row and at the end of each table: rows done, rows in all, and whether the
// pass is on people (else households).
using TransferProgress = std::function<void(int done, int total, bool people)>;

// Writes the stored pictures of both tables into `folder` and points "Pic File" at them. A file
// that cannot be written stops the pass: the rows done so far keep their new name, the others stay
// as they were. Database errors are thrown; a group that may not change the rows is refused
// (RightsError) before any file is written, and a file whose row could not be pointed at it is
// removed again.
TransferOutcome TransferStoredPictures(qel::db::Connection& connection, const QString& folder,
                                       const TransferProgress& progress = {});

struct RecoveryOutcome {
    int cleared = 0; // stored pictures emptied
    int kept = 0;    // stored pictures whose file is not in the folder with the same bytes
};

// Empties, in one transaction, each stored picture whose "Pic File" is in `folder` with the same
// bytes; the others are kept.
RecoveryOutcome ClearTransferredPictures(qel::db::Connection& connection, const QString& folder);

} // namespace qel::maintenance
