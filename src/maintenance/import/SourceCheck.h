#pragma once

// What the import reads of an earlier version's data, checked before anything changes: the steps
// a member runs on a source, and the first reason the source cannot be imported.

#include "maintenance/import/ImportMembers.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::maintenance {

class OldDataSource;

// The member's steps that run on `source`: all of them but those whose table condition is not met.
QList<ImportStep> StepsOn(const ImportMember& member, const OldDataSource& source);

// The tables the run empties before it fills them: every table it may fill, the prospects'
// records, whose people are replaced, and the backup tallies of the data replaced; the giving
// breakdown only when `steps` copy it.
QStringList TablesEmptiedBy(const QList<ImportStep>& steps);

// The first problem of `source` for `member`: an old table that is missing, a field that a
// conversion reads and the table lacks, a key held by two rows or by none. Nothing when the source
// can be imported.
std::optional<QString> SourceProblem(const ImportMember& member, const OldDataSource& source);

} // namespace qel::maintenance
