/*
 * Holds the program-wide state as plain globals with their starting values: login and rights
 * flags, lookup ids and choice index, session fields, text fields of fixed limits, pick lists and
 * the two fixed person lists. ResetSessionState returns the per-session flags, counter, module and
 * choice index to their starting values and names a new session after the given date.
 * ReturnAddressTexts hands out the four return address lines as plain strings.
 */
#include "core/Core.h"

#include "platform/text/ShortDate.h"

namespace qel::core {

QString UserGroup;
bool LoginRequired = false;
bool LoggedIn = false;
bool AdminUser = false;
bool SuperUser = false;
bool ContribRights = false;

bool ConfigOK = false;
bool DataErrorFlag = false;
bool BackupReminderDue = false;

TModuleCode ActiveModule = amMainWindow;
bool ShowContribAddress = false;

qint32 LookupFamilyID = -1;
qint32 LookupIndivID = -1;
qint32 LookupRankOrder = 0;

qint32 NextFamilyRank = 0;
qint32 RecordsAddedCount = 0;
// Starts at -1, the same value ResetSessionState puts back.
qint32 AffiliationChoiceIndex = -1;

LimitedText<15> SessionID;
QDateTime SessionDate;

QString SQLText;
std::array<LimitedText<255>, 4> ReturnAddressLines;
LimitedText<30> CurrentQLCategory;
LimitedText<20> CurrentAttendanceClass;

LimitedText<2000> TextBuffer1;
LimitedText<2000> TextBuffer2;

QStringList MemStatPickList;
QStringList SSPickList;
QStringList OfficesPickList;
QStringList TalentsPickList;
QStringList ActivitiesPickList;
QStringList User1PickList;
QStringList User2PickList;
QStringList AffiliationPickList;
QStringList MarStatPickList;
QStringList User4PickList;
QStringList JoiningPickList;
QStringList TitlesPickList;
QStringList ArchivePickList;
QStringList AttendanceEventsPickList;
QStringList OrganizationsPickList;
QStringList CastRolesPickList;
QStringList ifDecisionsPickList;
QStringList ifMaterialsPickList;
QStringList MembersPickList;
QStringList ContribAccountsPickList;
QStringList OfficesPositionPickList;

const QStringList FamilyStatusList = {
    QStringLiteral("Husband"),     QStringLiteral("Wife"),        QStringLiteral("Single Adult"),
    QStringLiteral("Single Parent"), QStringLiteral("Minor Child"), QStringLiteral("Adult Child"),
    QStringLiteral("Other Dependant"), QStringLiteral("Partner"), QStringLiteral("Organization"),
};

const QStringList GenderList = {
    QStringLiteral("Undefined"), QStringLiteral("Male"), QStringLiteral("Female"),
    QStringLiteral("Unknown"),
};

QStringList AttendanceGridDates;
QStringList EMailAddressList;

std::array<QString, 4> ReturnAddressTexts()
{
    std::array<QString, 4> lines;
    for (size_t line = 0; line < lines.size(); ++line)
        lines[line] = ReturnAddressLines[line].str();
    return lines;
}

void ResetSessionState(const QDateTime& now)
{
    BackupReminderDue = false;
    DataErrorFlag = false;
    RecordsAddedCount = 0;
    // amMainWindow is also the starting value of ActiveModule, so a reset leaves the state as at
    // start.
    ActiveModule = amMainWindow;
    AffiliationChoiceIndex = -1;
    // The ID is the short date text followed by " #1": if the short date text is "03/17/2009", the
    // ID is "03/17/2009 #1", 13 characters within the 15 SessionID keeps.
    SessionID = qel::text::shortDateText(now.date()) + QStringLiteral(" #1");
    SessionDate = now;
}

} // namespace qel::core
