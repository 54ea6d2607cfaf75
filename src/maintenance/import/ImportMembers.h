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
    StatementAddresses, // each row's "Address To" becomes its person's "Address Statement To"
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

// Which old field gives an imported household its "Front Desk OK". The 2001 version's "Include
// Family in Directory" gives its "Member Household" too.
enum class FrontDeskFrom { FrontDeskOK, KioskOK, MemberHousehold, IncludeFamilyInDirectory };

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
    // The settings the version kept beside its tables: the envelope layout in its folder, and the
    // workstation and church records in the program folder above it (nullptr: not taken).
    bool envelope = true;
    const char* localPrefsFile = nullptr;
    const char* churchFile = nullptr;
    bool familyDates = true;        // households keep their "Last Update" (else it is empty)
    bool addressStatementTo = true; // people's "Address Statement To" is copied (else it comes apart)
    bool closesWhenDone = false;    // the window closes after a run that went through
};

// Whether the member reads its pick lists from one text file per list (else from its PickLists table).
bool ReadsPickListFiles(const ImportMember& member);

const QList<ImportMember>& ImportMembers();
// The member of `year` ("2008" ... "2004", "2002/2003", "2001"); throws UsageError for another year.
const ImportMember& ImportMemberOf(const QString& year);

} // namespace qel::maintenance
