/*
 * Holds the fixed data of the import: a table of 42 numbered steps, and one entry per earlier
 * version that gives its texts, settings and the steps it runs. The helpers numbered and onlyWith
 * build a version's step list from inclusive number ranges, marking some steps to run only when a
 * given old table exists. Looking up a step by number or a version by year throws UsageError when
 * nothing matches.
 */
#include "maintenance/import/ImportMembers.h"

#include "platform/db/Error.h"

namespace qel::maintenance {

namespace {

// Expands each inclusive range into one step per number, in the order given. A number that appears
// in `conditional` takes that entry instead (the last one when several match), and conditional
// entries outside the ranges add nothing. Example: {{1, 8}, {10, 35}} gives 34 steps with no step
// 9.
QList<MemberStep> numbered(std::initializer_list<std::pair<int, int>> ranges, QList<MemberStep> conditional = {})
{
    QList<MemberStep> steps;
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n) {
            MemberStep step{n};
            for (const MemberStep& c : conditional)
                if (c.number == n)
                    step = c;
            steps << step;
        }
    return steps;
}

// One step per number from `from` to `to` inclusive, each run only when `table` exists in the old
// data; `from` greater than `to` gives none.
QList<MemberStep> onlyWith(const char* table, int from, int to)
{
    QList<MemberStep> steps;
    for (int n = from; n <= to; ++n)
        steps << MemberStep{n, table};
    return steps;
}

} // namespace

const QList<ImportStep>& ImportSteps()
{
    // Built once, on the first call. Steps run in list order. A nullptr caption leaves the
    // previous caption on screen, so steps 7 and 8 still show "Importing contributions...". Steps
    // 13 and 19 write into current names that differ only in case, and step 42 reads its own table
    // but writes into Individuals. Steps that give no progress step get 0.
    static const QList<ImportStep> steps{
        {1, "Importing families...", "FamilyRecords", "FamilyRecords", StepKind::Families, 30},
        {2, "Importing individuals...", "Individuals", "Individuals", StepKind::Individuals, 30},
        {3, "Importing add changes...", "AddressChanges", "AddressChanges", StepKind::Copy},
        {4, "Importing archive...", "Archive", "Archive", StepKind::Copy},
        {5, "Importing attendance...", "Attendance", "Attendance", StepKind::Copy},
        {6, "Importing contributions...", "ContribPledges", "ContribPledges", StepKind::Copy},
        {7, nullptr, "ContribRecords", "ContribRecords", StepKind::Gifts, 30},
        {8, nullptr, "ContribSplits", "ContribSplits", StepKind::Copy},
        {9, "Importing Giving breakdown...", "GivingBreakdown", "GivingBreakdown", StepKind::Copy},
        {10, "Importing offices...", "Offices", "Offices", StepKind::Copy},
        {11, nullptr, "OfficesHistory", "OfficesHistory", StepKind::Copy},
        {12, nullptr, "OfficesInterest", "OfficesInterest", StepKind::Copy},
        {13, "Importing organizations...", "Organizations", "ORGANIZATIONS", StepKind::Copy},
        {14, "Importing Quick List...", "QuickList", "QuickList", StepKind::Copy},
        {15, "Importing Talents...", "Talents", "Talents", StepKind::Copy},
        {16, "Importing Activities...", "Activities", "Activities", StepKind::Copy},
        {17, "Importing User 1...", "User1", "User1", StepKind::Copy},
        {18, "Importing User 2...", "User2", "User2", StepKind::Copy},
        {19, "Importing attendance...", "VisitorAttendance", "VISITORATTENDANCE", StepKind::Copy},
        {20, "Importing visitation...", "Visits", "Visits", StepKind::Copy},
        {21, "Importing NomCom files...", "NomComID", "NomComID", StepKind::Committees, 10},
        {22, nullptr, "NomComOffices", "NomComOffices", StepKind::Copy},
        {23, nullptr, "NomComMembers", "NomComMembers", StepKind::Copy},
        {24, "Importing Pictorial directory info...", "PictorialDirectoryInfo", "PictorialDirectoryInfo", StepKind::Copy},
        {25, "Importing Child Registry...", "ChildRegistry", "ChildRegistry", StepKind::Copy},
        {26, "Importing Schools info...", "Schools", "Schools", StepKind::Copy},
        {27, "Importing Christian Learning info...", "Learning", "Learning", StepKind::Copy},
        {28, nullptr, "LearningTD", "LearningTD", StepKind::Copy},
        {29, nullptr, "LearningTM", "LearningTM", StepKind::Copy},
        {30, "Importing Worship info...", "WorshipEvents", "WorshipEvents", StepKind::WorshipEvents, 10},
        {31, nullptr, "WorshipGroups", "WorshipGroups", StepKind::Copy},
        {32, nullptr, "WorshipEventElements", "WorshipEventElements", StepKind::Copy},
        {33, nullptr, "WorshipPraise", "WorshipPraise", StepKind::Copy},
        {34, nullptr, "WorshipTemplates", "WorshipTemplates", StepKind::WorshipTemplates, 10},
        {35, nullptr, "WorshipTemplateElements", "WorshipTemplateElements", StepKind::Copy},
        {36, "Importing HotList info...", "HotList", "HotList", StepKind::Copy},
        {37, "Importing Places info...", "PlacesInfo", "PlacesInfo", StepKind::Copy},
        {38, nullptr, "PlacesReservations", "PlacesReservations", StepKind::Copy},
        {39, nullptr, "PlacesBlackouts", "PlacesBlackouts", StepKind::Copy},
        {40, "Importing Events...", "EventCast", "EventCast", StepKind::Copy},
        {41, "Importing Pick lists...", "PickLists", "PickLists", StepKind::PickLists},
        {42, "Importing Contrib Prefs...", "ContribIndividualPreferences", "Individuals", StepKind::StatementAddresses},
    };
    return steps;
}

const ImportStep& ImportStepNumber(int number)
{
    // A linear search. Each number appears once in the table, so the first match is the only one.
    for (const ImportStep& step : ImportSteps())
        if (step.number == number)
            return step;
    throw qel::db::UsageError(QStringLiteral("There is no import step %1.").arg(number));
}

const QList<ImportMember>& ImportMembers()
{
    // Wherever step 9 is listed, it runs only when the old data has a GivingBreakdown table. The
    // 2004 and older versions leave step 9 out of their ranges entirely.
    static const MemberStep givingBreakdown{9, "GivingBreakdown"};
    // Versions run newest first. Fields after the step list take their defaults where left out:
    // envelope on, no local preferences or church file, household dates and statement addresses
    // kept, and the window left open. The 2007 version turns the envelope off. The 2001 version
    // drops household dates and statement addresses and closes the window when done. In the
    // 2002/2003 list, each group of related steps hangs on one old table; for example, steps 30 to
    // 35 run only when WorshipEvents exists.
    static const QList<ImportMember> members{
        {"2008", "Import2008DataForm", "Import QEL 2008 Data", "Path to 2008 QEL Data : ", "2008 format data!",
         "Get path to QEL 2008 data", "Search for QEL 2008 Data...", 447, "QEL2008.ADD",
         "QEL 2008 Data files were not\rfound at the path you specified.", "QEL2008/Data",
         "Importing pick lists && preferences...", FrontDeskFrom::FrontDeskOK, true, true, true,
         numbered({{1, 41}}, {givingBreakdown, {40, "EventCast"}}), true, "QEL Local Preferences.ZRV", "QELChurchInfo.ZRV"},
        {"2007", "Import2007DataForm", "Import QEL 2007 Data", "Path to 2007 QEL Data : ", "2007 format data!",
         "Get path to QEL 2007 data", "Search for QEL 2007 Data...", 445, "QEL2007.ADD",
         "QEL 2007 Data files were not\rfound at the path you specified.", "QEL2007/Data",
         "Importing pick lists & preferences...", FrontDeskFrom::KioskOK, true, false, false,
         numbered({{1, 39}}, QList<MemberStep>{givingBreakdown} + onlyWith("PlacesInfo", 37, 39)), false},
        {"2006", "Import2006DataForm", "Import QEL 2006 Data", "Path to 2006 QEL Data : ", "2006 format data!",
         "Get path to QEL 2006 data", "Search for QEL 2006 Data...", 445, "QEL2006.ADD",
         "QEL 2006 Data files were not\rfound at the path you specified.", "QEL2006/Data",
         "Importing pick lists && preferences...", FrontDeskFrom::KioskOK, true, false, true,
         numbered({{1, 39}}, QList<MemberStep>{givingBreakdown} + onlyWith("PlacesInfo", 37, 39)), true, nullptr,
         "ChurchInfo.QEL"},
        {"2005", "Import2005DataForm", "Import QEL 2005 Data", "Path to 2005 QEL Data : ", "2005 format data!",
         "Get path to QEL 2005 data", "Search for QEL 2005 Data...", 444, "QEL2005.ADD",
         "QEL 2005 Data files were not\rfound at the path you specified.", "QEL2005/Data",
         "Importing pick lists & preferences...", FrontDeskFrom::KioskOK, true, false, true,
         numbered({{1, 35}}, {givingBreakdown})},
        {"2004", "Import2004DataForm", "Import QEL 2004 Data", "Path to 2004 QEL Data : ", "2004.2 or 2004.3 format data!",
         "Get path to QEL 2004 data", "Search for QEL 2004 Data...", 442, "QEL2004.ADD",
         "QEL 2004 Data files were not\rfound at the path you specified.", "QEL2004/Data",
         "Importing pick lists & preferences...", FrontDeskFrom::MemberHousehold, false, false, true,
         numbered({{1, 8}, {10, 35}})},
        {"2002/2003", "Import20022003DataForm", "Import QEL 2002 or 2003 Data", "Path to 2002/2003 Data : ", nullptr,
         "Get path to QEL 2002/2003 data", "Search for QEL 2002/2003 Data...", 435, "FamilyRecords.ADT",
         "QEL Data files were not found\rat the path you specified.", nullptr,
         "Importing pick lists & preferences...", FrontDeskFrom::MemberHousehold, false, false, true,
         numbered({{1, 8}, {10, 26}, {30, 35}},
                  onlyWith("ContribRecords", 6, 8) + onlyWith("OfficesHistory", 11, 12) + onlyWith("Activities", 16, 16)
                      + onlyWith("NomComOffices", 21, 23) + onlyWith("PictorialDirectoryInfo", 24, 24)
                      + onlyWith("ChildRegistry", 25, 26) + onlyWith("WorshipEvents", 30, 35))},
        // The 2001 version: a smaller set of tables, its statement addresses in a table of their own.
        {"2001", "Import2001Form", "Import QEL 2001 Data", "Path to 2001 QEL Data: ", nullptr, "Get path to 2001 data",
         "Search for QEL 2001 Data...", 434, "FamilyRecords.ADT", "QEL Data files were not found\rat the path you specified.",
         "qelwin2001/data", "Importing pick lists and preferences...", FrontDeskFrom::IncludeFamilyInDirectory, false,
         false, false,
         numbered({{1, 8}, {10, 10}, {13, 15}, {17, 20}, {42, 42}},
                  onlyWith("ContribPledges", 6, 8) + onlyWith("QuickList", 14, 14)
                      + onlyWith("ContribIndividualPreferences", 42, 42)),
         true, nullptr, nullptr, false, false, true},
    };
    return members;
}

// Any member with a PickLists step, conditional or not, reads its PickLists table instead of text
// files. Each step number is checked through ImportStepNumber, so a number missing from the step
// table throws UsageError. Of the versions listed, only 2008 reaches step 41, so it alone reads
// the table.
bool ReadsPickListFiles(const ImportMember& member)
{
    for (const MemberStep& step : member.steps)
        if (ImportStepNumber(step.number).kind == StepKind::PickLists)
            return false;
    return true;
}

// The year must match the member's text exactly, so "2002/2003" is found only when given whole,
// never as "2002" or "2003".
const ImportMember& ImportMemberOf(const QString& year)
{
    for (const ImportMember& member : ImportMembers())
        if (QLatin1String(member.year) == year)
            return member;
    throw qel::db::UsageError(QStringLiteral("There is no import of %1 data.").arg(year));
}

} // namespace qel::maintenance
