#pragma once

// Program-wide state shared by every window of the three programs (its folders in CoreFolders.h),
// and the small shared routines (DateTexts.h, FileInFolder.h, SchoolGrades.h, TextEdits.h,
// CoreDesktop.h). Plain variables: whichever window needs a value reads or writes it directly,
// from the GUI thread only.

#include "core/CoreDesktop.h"
#include "core/CoreFolders.h"
#include "core/DateTexts.h"
#include "core/FileInFolder.h"
#include "core/SchoolGrades.h"
#include "core/TextEdits.h"
#include "platform/text/LimitedText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace qel::core {

using qel::text::LimitedText;

// Which window works on the shared tables; the data module's record events act by it.
enum TModuleCode : quint8 {
    amNamesEntry = 0,
    amMainWindow = 1,
    amDeleteFamily = 3,
    amContributions = 4,
    amPledges = 5,
    amImport = 6,
    amOfficesNomCom = 7,
    amIndAttendance = 8,
    amVisitation = 9,
    amClearContribYears = 10,
    amScanAccounts = 11,
    amWorshipEvents = 12,
    amClosingBackup = 13,
    amPlacesList = 14,
    amPlacesReserve = 15,
    amPlacesDefine = 16,
    amPlacesPrint = 17,
    amPicDirDef = 18,
    amDeletePics = 19,
    amDeleteIndPics = 20,
    amInterestFile = 21,
    amInterestPrint = 22,
    amInterestDeleteFamily = 23,
    amLearning = 24,
    amScanAccountsDone = 25,
    // The Utilities windows that change many rows: only a person's "Last Update" acts.
    amMaintenance = 30,
};

// The logged-in user and the rights derived from the dictionary group.
extern QString UserGroup;
extern bool LoginRequired;
extern bool LoggedIn;
extern bool AdminUser;
extern bool SuperUser;
extern bool ContribRights;

extern bool ConfigOK;           // a data-file set whose data folder exists has been chosen
extern bool DataErrorFlag;      // opening the main tables raised a database error
extern bool BackupReminderDue;

extern TModuleCode ActiveModule;
extern bool ShowContribAddress;

// Results of the individual name lookup.
extern qint32 LookupFamilyID;
extern qint32 LookupIndivID;
extern qint32 LookupRankOrder;

extern qint32 NextFamilyRank;          // members of the family on screen plus one
extern qint32 RecordsAddedCount;       // people added in this session
extern qint32 AffiliationChoiceIndex;  // -1: none ("No Selection")

extern LimitedText<15> SessionID;      // default deposit identifier of contributions entry
extern QDateTime SessionDate;          // default contribution date

extern QString SQLText;
extern std::array<LimitedText<255>, 4> ReturnAddressLines;
// The return address lines as texts, as a run prints them.
std::array<QString, 4> ReturnAddressTexts();
extern LimitedText<30> CurrentQLCategory;
extern LimitedText<20> CurrentAttendanceClass;

// Scratch space of the printouts for joining values into one printed memo.
extern LimitedText<2000> TextBuffer1;
extern LimitedText<2000> TextBuffer2;

// The pick lists, one per memo field of the PickLists table, named after the memo
// (core/picklists/PickLists.h reaches them by list number).
extern QStringList MemStatPickList;
extern QStringList SSPickList;
extern QStringList OfficesPickList;
extern QStringList TalentsPickList;
extern QStringList ActivitiesPickList;
extern QStringList User1PickList;
extern QStringList User2PickList;
extern QStringList AffiliationPickList;
extern QStringList MarStatPickList;
extern QStringList User4PickList;
extern QStringList JoiningPickList;
extern QStringList TitlesPickList;
extern QStringList ArchivePickList;
extern QStringList AttendanceEventsPickList;
extern QStringList OrganizationsPickList;
extern QStringList CastRolesPickList;
extern QStringList ifDecisionsPickList;
extern QStringList ifMaterialsPickList;
extern QStringList MembersPickList;
extern QStringList ContribAccountsPickList;
extern QStringList OfficesPositionPickList;

// Fixed lists, never changed.
extern const QStringList FamilyStatusList;  // "Husband", "Wife", ... "Organization"
extern const QStringList GenderList;        // "Undefined", "Male", "Female", "Unknown"

extern QStringList AttendanceGridDates;
extern QStringList EMailAddressList;

// What the main window's creation starts afresh: the backup reminder, the data error flag, the
// session tally, the module code, the affiliation choice, and the session's deposit ID and date.
void ResetSessionState(const QDateTime& now = QDateTime::currentDateTime());

} // namespace qel::core
