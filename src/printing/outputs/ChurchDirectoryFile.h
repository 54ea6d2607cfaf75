#pragma once

#include "printing/outputs/DirectoryFamily.h"
#include "printing/outputs/DirectoryWalk.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qel::printing {

class PrintRunContext;

// The church directory written to a file the user names ("Disk"): tab-laid text entries in the
// layouts of Formats A, B, C and "Names only", or, for "ASCII Export", a comma-separated table
// of one row per household under a header of 89 column names. Windows-1252, CR LF; the file
// replaces an older one only once it is complete. The formats without a file layout (B with
// pictures, the pictorial ones and the one-family pages) are refused with a message.
void ExportChurchDirectoryFile(PrintRunContext& run);

// The run's choices the entry writers read.
struct DirectoryFileChoices {
    DirectoryFormat format = DirectoryFormat::A;
    DirectoryNameStyle style;
    bool dependantsOnOneLine = true;
    bool includeEMail = false;
    bool homePhoneFirst = false;
    int linesBetween = 1;
    QDate today;  // ages are counted to this day
};

// One entry's text with its line ends, the blank lines after it included. In Format A the home
// prefix (the area code) begins the line under the name, below the number.
QString WriteEntryA(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c);
QString WriteEntryB(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c, bool namesOnly);
QString WriteEntryC(const DirectoryFamily& f, const DirectoryHousehold& h, const QString& familyName,
                    const DirectoryFileChoices& c);
// The export's row; `people` gives the adults' statuses and work numbers.
QString WriteExportRow(const DirectoryFamily& f, const DirectoryHousehold& h, const QList<DirectoryPerson>& people,
                       const DirectoryFileChoices& c, bool overridePhones);
// The export's header line, with its line end.
QString ExportHeaderLine();

// The dependants' lines, each as TAB + text + CR LF: one each, or joined by ", " while a line is
// shorter than 40 characters, a last line of 40 or more characters giving its last name to a
// line of its own. At most 20 lines.
QStringList DirectoryFileDependantLines(const DirectoryFamily& f, bool oneLine);
// The date as the workstation's short date; empty for no date.
QString DateOrEmptyText(const QDate& date);

} // namespace qel::printing
