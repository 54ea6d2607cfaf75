#pragma once

// The data module: one shared table component and one data source per table of the current
// data-file set, all on the main database connection, with their master/detail links and indexes
// at open; the opening of the main tables, the standard indexes and the whole-table operations.
// The record rules attach themselves to the tables' events from outside (see core/rules).
//
// All tables are closed when the module is made. Every operation throws qel::db::Error subclasses
// unless it says otherwise; "database-server errors" are those of kind Database, Lock and Rights.

#include "TDataSource.h"

#include "core/ProgramState.h"
#include "platform/db/Table.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

class TDM : public QObject {
    Q_OBJECT

public:
    // `QELDatabase` is the main connection; it must outlive the module.
    explicit TDM(qel::db::Connection& QELDatabase, QObject* parent = nullptr);
    ~TDM() override;
    Q_DISABLE_COPY_MOVE(TDM)

    qel::db::Connection& QELDatabase() const { return db_; }

    // Opens tbFamilyInfo, tbIndivInfo, tbBackup, loads the pick lists, opens tbAttendance. A
    // database-server error sets DataErrorFlag (its text in DataErrorText()) and skips the rest;
    // a table or row held by another session (in sole use for a backup or a restore, or in work
    // not finished past the wait) is no broken data: it skips the rest as well, and HeldElsewhere()
    // says by whom. Nor is a statement the server refused (a right, the server gone, the time
    // limit), which skips the rest and is kept in Refused(). Errors of other kinds pass to the caller.
    void OpenMainDataFiles();
    // Why the last OpenMainDataFiles stopped at a table or row another session holds (the refusal,
    // naming the holder); nothing when it did not.
    const std::optional<QString>& HeldElsewhere() const { return heldElsewhere_; }
    // What the server refused the last OpenMainDataFiles; nothing when it refused nothing.
    const std::optional<QString>& Refused() const { return refused_; }
    // Closes tbFamilyInfo, tbIndivInfo, tbAttendance, tbBackup.
    void CloseMainDataFiles();
    // Selects the standard index of fourteen tables; whether a table is open does not change.
    void SetBasicIndexes();
    QString DataErrorText() const { return dataErrorText_; }

    // Run by OpenMainDataFiles between tbBackup and tbAttendance; the pick lists install it.
    std::function<void()> LoadPickListsHandler;

    // Whole-table counts for the status bar: families, and people regardless of the current
    // family. Open or closed tables alike.
    int FamilyCount() const;
    int IndividualCount() const;

    // Plain clears: the table is opened exclusively, emptied, closed and made shared again; any
    // error (another user holding the table) reaches the caller and nothing is emptied.
    void ClearFamilies();
    void ClearIndividuals();
    void ClearOffices();
    void ClearOfficesHistory();
    void ClearOfficesInterest();
    void ClearTalents();
    void ClearActivities();
    void ClearUser1();
    void ClearUser2();
    void ClearAttendance();
    void ClearVisitation();
    void ClearChildReg();
    void ClearSchools();
    void ClearArchive();
    void ClearAddChanges();
    void ClearVisAtt();
    void ClearOrgs();

    // Guarded clears: a database-server error leaves that table as it was and is swallowed.
    void ClearQL();
    void ClearConRecs();
    void ClearConSplits();
    void ClearConPledges();
    void ClearNomComID();
    void ClearNomComMem();
    void ClearNomComOff();
    void ClearEvents();
    void ClearElements();
    void ClearGroups();
    void ClearPraise();
    void ClearTemplates();
    void ClearPicDir();
    void ClearLearning();
    void ClearLearningDefinitions();
    void ClearHotList();
    void ClearPlaces();
    void ClearInterests();
    void ClearEventsCast();
    void ClearBackupInfo();

    // Memo field name and text of pick lists (the pick lists give their defaults as
    // PickListDefaultMemos, so that the data module needs nothing of them).
    using PickListMemos = QList<QPair<QString, QString>>;

    // Empties every table of the set in the fixed order. The plain group is all or nothing: every
    // one of its tables is taken exclusively first and all are emptied in one transaction, so a
    // table held by another user stops the run before anything is emptied. The guarded tables
    // follow, each on its own. The pick lists are the caller's to reset (`ResetPickLists`): the
    // user may choose to keep their own menus.
    void ClearAllDataFiles();
    // Empties `tables` all or nothing: sole use of every one is taken first, so a table held by
    // another user stops the work before anything is emptied; then all go in one transaction. The
    // tables are left closed and shared.
    void ClearTablesTogether(const QList<qel::db::Table*>& tables);

    // Writes the given texts into the one PickLists row; the lists not given keep their contents
    // (of the defaults: "OfficesPositionPickList" and "CastRolesPickList").
    void ResetPickLists(const PickListMemos& defaults);

    // Rebuilds the table's indexes with sole use; leaves it closed and shared.
    void ReIndex(qel::db::Table& table);
    // The same for a table the windows read: open for shared use afterwards, refused or not.
    void ReIndexAndOpen(qel::db::Table& table);
    // Packs the table with sole use; an open table is open again afterwards, refused or not. False
    // when the table had no index selected: it is packed anyway, and the window that asked says
    // "No Index.".
    // The window shows the wait cursor.
    bool PackFile(qel::db::Table& table);

    // The table component of a table name (any case, extension ignored), or nullptr.
    qel::db::Table* TableByName(const QString& tableName) const;
    QList<qel::db::Table*> AllTables() const;

    // Components, named as the windows call them.
    qel::db::Table* tbFamilyInfo = nullptr;
    qel::db::Table* tbIndivInfo = nullptr;
    qel::db::Table* tbOffices = nullptr;
    qel::db::Table* tbOfficesHistory = nullptr;
    qel::db::Table* tbOfficesInterest = nullptr;
    qel::db::Table* tbTalents = nullptr;
    qel::db::Table* tbActivities = nullptr;
    qel::db::Table* tbUser1 = nullptr;
    qel::db::Table* tbUser2 = nullptr;
    qel::db::Table* tbAttendance = nullptr;
    qel::db::Table* tbVisitation = nullptr;
    qel::db::Table* tbQL = nullptr;
    qel::db::Table* tbChildReg = nullptr;
    qel::db::Table* tbInterestFile = nullptr;
    qel::db::Table* tbPicDir = nullptr;
    qel::db::Table* tbArchive = nullptr;
    qel::db::Table* tbAddChanges = nullptr;
    qel::db::Table* tbOrg = nullptr;
    qel::db::Table* tbHotList = nullptr;
    qel::db::Table* tbPickLists = nullptr;
    qel::db::Table* tbBackup = nullptr;
    qel::db::Table* tbMacros = nullptr;
    qel::db::Table* tbConRecs = nullptr;
    qel::db::Table* tbConSplits = nullptr;
    qel::db::Table* tbConPledges = nullptr;
    qel::db::Table* tbGiving = nullptr;
    qel::db::Table* tbVisAtt = nullptr;
    qel::db::Table* tbEvents = nullptr;
    qel::db::Table* tbElements = nullptr;
    qel::db::Table* tbGroups = nullptr;
    qel::db::Table* tbPraise = nullptr;
    qel::db::Table* tbTemplates = nullptr;
    qel::db::Table* tbTemplateElements = nullptr;
    qel::db::Table* tbNomComID = nullptr;
    qel::db::Table* tbNomComMem = nullptr;
    qel::db::Table* tbNomComOff = nullptr;
    qel::db::Table* tbSchools = nullptr;
    qel::db::Table* tbLearning = nullptr;
    qel::db::Table* tbLearningTM = nullptr;
    qel::db::Table* tbLearningTD = nullptr;
    qel::db::Table* tbPlacesInfo = nullptr;
    qel::db::Table* tbPlacesRes = nullptr;
    qel::db::Table* tbPlacesBlackouts = nullptr;
    qel::db::Table* tbCast = nullptr;
    qel::db::Table* tbEDirFam = nullptr;
    qel::db::Table* tbEDirInd = nullptr;
    qel::db::Table* tbEDirOffices = nullptr;
    qel::db::Table* tbEDirTalents = nullptr;
    qel::db::Table* tbEDirActivities = nullptr;
    qel::db::Table* tbEDirUser1 = nullptr;
    qel::db::Table* tbEDirUser2 = nullptr;
    qel::db::Table* tbEDirSetup = nullptr;

    TDataSource* dsFamily = nullptr;
    TDataSource* dsIndivInfo = nullptr;
    TDataSource* dsOffices = nullptr;
    TDataSource* dsOfficesHistory = nullptr;
    TDataSource* dsOfficesInterest = nullptr;
    TDataSource* dsTalents = nullptr;
    TDataSource* dsActivities = nullptr;
    TDataSource* dsUser1 = nullptr;
    TDataSource* dsUser2 = nullptr;
    TDataSource* dsAttendance = nullptr;
    TDataSource* dsVisitation = nullptr;
    TDataSource* dsQL = nullptr;
    TDataSource* dsChildReg = nullptr;
    TDataSource* dsInterestFile = nullptr;
    TDataSource* dsPicDir = nullptr;
    TDataSource* dsArchive = nullptr;
    TDataSource* dsAddChanges = nullptr;
    TDataSource* dsOrg = nullptr;
    TDataSource* dsHotList = nullptr;
    TDataSource* dsPickLists = nullptr;
    TDataSource* dsBackup = nullptr;
    TDataSource* dsMacros = nullptr;
    TDataSource* dsConRecs = nullptr;
    TDataSource* dsConSplits = nullptr;
    TDataSource* dsConPledges = nullptr;
    TDataSource* dsGiving = nullptr;
    TDataSource* dsVisAtt = nullptr;
    TDataSource* dsEvents = nullptr;
    TDataSource* dsElements = nullptr;
    TDataSource* dsGroups = nullptr;
    TDataSource* dsPraise = nullptr;
    TDataSource* dsTemplates = nullptr;
    TDataSource* dsTemplateElements = nullptr;
    TDataSource* dsNomComID = nullptr;
    TDataSource* dsNomComMem = nullptr;
    TDataSource* dsNomComOff = nullptr;
    TDataSource* dsSchools = nullptr;
    TDataSource* dsLearning = nullptr;
    TDataSource* dsLearningTM = nullptr;
    TDataSource* dsLearningTD = nullptr;
    TDataSource* dsPlacesInfo = nullptr;
    TDataSource* dsPlacesRes = nullptr;
    TDataSource* dsPlacesBlackouts = nullptr;
    TDataSource* dsCast = nullptr;
    TDataSource* dsEDirFam = nullptr;
    TDataSource* dsEDirInd = nullptr;
    TDataSource* dsEDirOffices = nullptr;
    TDataSource* dsEDirTalents = nullptr;
    TDataSource* dsEDirActivities = nullptr;
    TDataSource* dsEDirUser1 = nullptr;
    TDataSource* dsEDirUser2 = nullptr;
    TDataSource* dsEDirSetup = nullptr;

signals:
    // Families or people may have been added or removed on the main connection, by whatever road
    // (the shared tables, a window's own, a set-based statement): the counts are read again. Sent
    // once the work is done, when the program next waits for input; several changes send it once.
    void NameCountsMoved();

private:
    void nameCountsMoved();
    void clearPlain(qel::db::Table& table);
    void clearGuarded(qel::db::Table& table, const QString& index, bool closeFirst = true);
    QList<qel::db::Table*> plainClearTables() const;
    void clearGuardedTables();

    qel::db::Connection& db_;
    QString dataErrorText_;
    std::optional<QString> heldElsewhere_;
    std::optional<QString> refused_;
    QList<int> countWatches_;
    bool countsMovedSent_ = false;
};

} // namespace qel::core
