#pragma once

#include <QString>
#include <QStringList>

namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

// The notes after a directory that name the families without a name line and the usual causes:
// on paper after the printed directory, or as lines at the end of the directory file. Both say
// the same lines.
void PrintDirectoryProblemNotes(qel::report::ReportCanvas& canvas, const QStringList& families);
// The notes as the file's lines, each ended by CR LF, after two empty lines.
QString WriteDirectoryProblemNotes(const QStringList& families);

} // namespace qel::printing
