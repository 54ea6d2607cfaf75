#pragma once

// The program-wide state shared by every window of the three programs, in one place: the folders of
// the data-file set in use, the logged-in user, the current lookups, the session's values, the pick
// lists, the settings and the data module. Plain members: whichever window needs a value reads or
// writes it through Program(), from the GUI thread only. New code takes what it needs as an argument.

#include "core/ModuleCode.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "platform/db/Currency.h"
#include "platform/text/LimitedText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace qel::core {

using qel::text::LimitedText;

class TDM;
class TPreferencesForm;

struct ProgramState {
    // Folders. SystemDir is the folder current at start; the others come from the configuration row
    // of the data-file set in use. DataPath ends in a separator; DictionaryPath is DataPath + "QEL2009.ADD".
    LimitedText<255> SystemDir;
    LimitedText<255> PicturesFolder;
    LimitedText<255> VideoFolder;
    LimitedText<255> DataPath;
    LimitedText<255> DictionaryPath;
    LimitedText<255> CurrentServerConnection;  // "Network" or "Local"
    bool WebVideoEnabled = false;  // training videos are watched on the web, not from VideoFolder

    // The logged-in user and the rights derived from the dictionary group.
    QString UserGroup;
    bool LoginRequired = false;
    bool LoggedIn = false;
    bool AdminUser = false;
    bool SuperUser = false;
    bool ContribRights = false;

    bool ConfigOK = false;           // a data-file set whose data folder exists has been chosen
    bool DataErrorFlag = false;      // opening the main tables raised a database error
    bool BackupReminderDue = false;

    // Results of the individual name lookup, and what the windows work on now.
    qint32 LookupFamilyID = -1;
    qint32 LookupIndivID = -1;
    qint32 LookupRankOrder = 0;
    TModuleCode ActiveModule = amMainWindow;
    LimitedText<30> CurrentQLCategory;
    LimitedText<20> CurrentAttendanceClass;

    // The session: what the windows hand on to the next one.
    bool ShowContribAddress = false;
    qint32 NextFamilyRank = 0;          // members of the family on screen plus one
    qint32 RecordsAddedCount = 0;       // people added in this session
    qint32 AffiliationChoiceIndex = -1;  // -1: none ("No Selection")
    LimitedText<15> SessionID;          // default deposit identifier of contributions entry
    QDateTime SessionDate;              // default contribution date
    qel::db::Currency PledgePaymentPerPeriod;  // the suggested payment per interval of the current pledge
    std::array<LimitedText<255>, 4> ReturnAddressLines;
    QStringList AttendanceGridDates;
    QStringList EMailAddressList;

    // The pick lists, one per memo field of the PickLists table, named after the memo
    // (core/picklists/PickLists.h reaches them by list number).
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

    // The settings read at start and kept while the program runs.
    TPreferences GlobalPreferences;
    TLocalPreferences GlobalLocalPreferences;
    tChurchInfo GlobalChurchInfo;
    tDymoInfo GlobalDymoInfo;
    tEnvDef GlobalEnvDef;

    // The data module, made once at start, and the preferences window while it is open; neither owned here.
    TDM* DM = nullptr;
    TPreferencesForm* PreferencesForm = nullptr;
};

// The one program-state object.
ProgramState& Program();

// Everything back to its value at start, in one call (tests start each case from it).
void ResetProgramState();

// What the main window's creation starts afresh: the backup reminder, the data error flag, the
// session tally, the module code, the affiliation choice, and the session's deposit ID and date.
void ResetSessionState(const QDateTime& now = QDateTime::currentDateTime());

// The return address lines as texts, as a run prints them.
std::array<QString, 4> ReturnAddressTexts();

} // namespace qel::core
