#pragma once

// The importers of earlier yearly data are one window and one run; each earlier version (a member)
// is a row of data here: its texts, help topic, the test file of its folder, which table steps it
// runs and on what condition, and the points where its old tables differ.

#include <QList>
#include <QString>

namespace qel::maintenance {

// How an old table reaches the current set.
enum class StepKind {
    Families,         // converted row by row, keys kept (ConvertFamily)
    Individuals,      // ConvertIndividuals
    Gifts,            // ConvertContribFiles
    Committees,       // ConvertNomCom
    WorshipEvents,    // ConvertWorshipEvents
    WorshipTemplates, // ConvertWorshipTemplates
    Copy,             // every row, the fields both tables have, keys kept
    PickLists,        // the lists of the old PickLists row
};

struct ImportStep {
    int number;
    const char* caption; // set before the step; nullptr keeps the caption shown
    const char* oldTable;
    const char* currentTable;
    StepKind kind;
    int progressStep = 0; // conversions move the progress bar every so many rows
};

// The table of steps, in the order they run.
const QList<ImportStep>& ImportSteps();
const ImportStep& ImportStepNumber(int number);

// A step of one member, run only when the old table `onlyWith` exists (always when it is null).
struct MemberStep {
    int number;
    const char* onlyWith = nullptr;
};

// Which old field gives an imported household its "Front Desk OK".
enum class FrontDeskFrom { FrontDeskOK, KioskOK, MemberHousehold };

struct ImportMember {
    const char* year;          // "2008", "2002/2003"
    const char* formName;      // object name of the window, "Import2008DataForm"
    const char* caption;
    const char* folderLabel;
    const char* noteLine;      // second line of the note; nullptr: no note
    const char* folderButton;
    const char* browserTitle;
    int helpTopic;
    const char* testFile;      // the member's own file in its folder, "QEL2008.ADD"
    const char* notFound;      // when neither it nor the converted file is there
    const char* presetFolder;  // under the home folder, taken when it holds converted data; nullptr: none
    const char* closingCaption;
    FrontDeskFrom frontDesk;
    bool countries;            // the three country fields of households are copied (else empty)
    bool picFiles;             // "Pic File" of households and people is copied (else empty)
    bool interestFlags;        // "Interest File Family"/"Interest File Name" written false (else not written)
    QList<MemberStep> steps;
};

const QList<ImportMember>& ImportMembers();
// The member of `year` ("2008" ... "2004", "2002/2003"); throws UsageError for another year.
const ImportMember& ImportMemberOf(const QString& year);

} // namespace qel::maintenance
