/*
 * Builds one Table and one TDataSource for each entry of the Components list, all on the set's one
 * connection, then links each detail table to its master as the schema catalogue describes.
 * Row-count watches on the family and person tables are merged into one queued NameCountsMoved
 * signal. OpenMainDataFiles keeps a lock held by another user, a refusal, or a server data error
 * as state to read later, rather than throwing it. Clearing, reindexing and packing first take
 * exclusive use of the table. Plain clears let every error through, while guarded clears swallow
 * server errors.
 */
#include "TDM.h"

#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/ExclusiveUse.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/Transaction.h"

#include <QtDebug>

#include <utility>

namespace qel::core {

using qel::db::Error;
using qel::db::ErrorKind;
using qel::db::ExclusiveUse;
using qel::db::Table;

namespace {

// One row binds a catalogue table name to the two TDM members that receive its Table and
// TDataSource, and to those members' names, which become the objects' names.
struct Component {
    const char* table;
    Table* TDM::*tb;
    TDataSource* TDM::*ds;
    const char* tbName;
    const char* dsName;
};

// The member names are stringized, so tbFamilyInfo gets the object name "tbFamilyInfo" and its
// source gets "dsFamily".
#define QEL_COMPONENT(table, tb, ds) {table, &TDM::tb, &TDM::ds, #tb, #ds}

// This order is the order of AllTables, so it also sets the order in which the destructor cancels
// and closes. Every table name here must be found by schema::findTable, which the constructor only
// asserts.
const Component Components[] = {
    QEL_COMPONENT("FamilyRecords", tbFamilyInfo, dsFamily),
    QEL_COMPONENT("Individuals", tbIndivInfo, dsIndivInfo),
    QEL_COMPONENT("Offices", tbOffices, dsOffices),
    QEL_COMPONENT("OfficesHistory", tbOfficesHistory, dsOfficesHistory),
    QEL_COMPONENT("OfficesInterest", tbOfficesInterest, dsOfficesInterest),
    QEL_COMPONENT("Talents", tbTalents, dsTalents),
    QEL_COMPONENT("Activities", tbActivities, dsActivities),
    QEL_COMPONENT("User1", tbUser1, dsUser1),
    QEL_COMPONENT("User2", tbUser2, dsUser2),
    QEL_COMPONENT("Attendance", tbAttendance, dsAttendance),
    QEL_COMPONENT("Visits", tbVisitation, dsVisitation),
    QEL_COMPONENT("QuickList", tbQL, dsQL),
    QEL_COMPONENT("ChildRegistry", tbChildReg, dsChildReg),
    QEL_COMPONENT("InterestFile", tbInterestFile, dsInterestFile),
    QEL_COMPONENT("PictorialDirectoryInfo", tbPicDir, dsPicDir),
    QEL_COMPONENT("Archive", tbArchive, dsArchive),
    QEL_COMPONENT("AddressChanges", tbAddChanges, dsAddChanges),
    QEL_COMPONENT("ORGANIZATIONS", tbOrg, dsOrg),
    QEL_COMPONENT("HotList", tbHotList, dsHotList),
    QEL_COMPONENT("PickLists", tbPickLists, dsPickLists),
    QEL_COMPONENT("BackupInfo", tbBackup, dsBackup),
    QEL_COMPONENT("PrintNamesMacros", tbMacros, dsMacros),
    QEL_COMPONENT("ContribRecords", tbConRecs, dsConRecs),
    QEL_COMPONENT("ContribSplits", tbConSplits, dsConSplits),
    QEL_COMPONENT("ContribPledges", tbConPledges, dsConPledges),
    QEL_COMPONENT("GivingBreakdown", tbGiving, dsGiving),
    QEL_COMPONENT("VISITORATTENDANCE", tbVisAtt, dsVisAtt),
    QEL_COMPONENT("WorshipEvents", tbEvents, dsEvents),
    QEL_COMPONENT("WorshipEventElements", tbElements, dsElements),
    QEL_COMPONENT("WorshipGroups", tbGroups, dsGroups),
    QEL_COMPONENT("WorshipPraise", tbPraise, dsPraise),
    QEL_COMPONENT("WorshipTemplates", tbTemplates, dsTemplates),
    QEL_COMPONENT("WorshipTemplateElements", tbTemplateElements, dsTemplateElements),
    QEL_COMPONENT("NomComID", tbNomComID, dsNomComID),
    QEL_COMPONENT("NomComMembers", tbNomComMem, dsNomComMem),
    QEL_COMPONENT("NomComOffices", tbNomComOff, dsNomComOff),
    QEL_COMPONENT("Schools", tbSchools, dsSchools),
    QEL_COMPONENT("Learning", tbLearning, dsLearning),
    QEL_COMPONENT("LearningTM", tbLearningTM, dsLearningTM),
    QEL_COMPONENT("LearningTD", tbLearningTD, dsLearningTD),
    QEL_COMPONENT("PlacesInfo", tbPlacesInfo, dsPlacesInfo),
    QEL_COMPONENT("PlacesReservations", tbPlacesRes, dsPlacesRes),
    QEL_COMPONENT("PlacesBlackouts", tbPlacesBlackouts, dsPlacesBlackouts),
    QEL_COMPONENT("EventCast", tbCast, dsCast),
    QEL_COMPONENT("eDirFamilies", tbEDirFam, dsEDirFam),
    QEL_COMPONENT("eDirIndividuals", tbEDirInd, dsEDirInd),
    QEL_COMPONENT("eDirOffices", tbEDirOffices, dsEDirOffices),
    QEL_COMPONENT("eDirTalents", tbEDirTalents, dsEDirTalents),
    QEL_COMPONENT("eDirActivities", tbEDirActivities, dsEDirActivities),
    QEL_COMPONENT("eDirUser1", tbEDirUser1, dsEDirUser1),
    QEL_COMPONENT("eDirUser2", tbEDirUser2, dsEDirUser2),
    QEL_COMPONENT("eDirSetup", tbEDirSetup, dsEDirSetup),
};

#undef QEL_COMPONENT

// Errors that come from the database server (the engine, another user's lock, the group rights)
// as opposed to mistakes of the calling code.
bool isServerError(const Error& e)
{
    // Only these three kinds count as the server's. Any other kind is rethrown by
    // OpenMainDataFiles and clearGuarded.
    return e.kind() == ErrorKind::Database || e.kind() == ErrorKind::Lock || e.kind() == ErrorKind::Rights;
}

// A statement the server refused for what the session may do or reach, which says nothing of the
// data: the group's right, the server gone, the group's time limit.
bool isRefusal(const Error& e)
{
    // A lost server is recognised by its dynamic type, and the group's time limit only by the text
    // of the driver message.
    return e.kind() == ErrorKind::Rights || dynamic_cast<const qel::db::UnreachableError*>(&e)
        || qel::db::isPastTimeLimit(e.driverMessage());
}

// Whole-table work that was refused or failed leaves a table the windows read open as it was
// found: closed, they would stand empty until the program starts again. The work's own failure is
// the one to tell; one here only goes to the log.
void openAgainAfterFailure(Table& table)
{
    // A failure to reopen is only logged, so the caller's rethrow still reports the work's own
    // error.
    try {
        table.open();
    } catch (const Error& e) {
        qel::db::logError(e);
    }
}

} // namespace

// Every Table and TDataSource is made a QObject child of the module, so they are deleted with it.
TDM::TDM(qel::db::Connection& QELDatabase, QObject* parent) : QObject(parent), db_(QELDatabase)
{
    setObjectName(QStringLiteral("DM"));
    // Queries on the set take their column types from here, also for tables the module does not hold.
    db_.declareTables(schema::dataSetTables());
    for (const auto& c : Components) {
        const auto* def = schema::findTable(QString::fromLatin1(c.table));
        Q_ASSERT(def);
        auto* table = new Table(db_, *def, this);
        table->setObjectName(QString::fromLatin1(c.tbName));
        for (const auto& calculated : schema::calculatedFields(def->name))
            table->addCalculatedField(calculated);
        auto* source = new TDataSource(*table, this);
        source->setObjectName(QString::fromLatin1(c.dsName));
        // The pointer-to-member fields of the Component row fill the named members, so the list
        // and the members cannot drift apart table by table.
        this->*c.tb = table;
        this->*c.ds = source;
    }
    for (Table* detail : AllTables()) {
        // Only tables whose catalogue definition names a master get a link. The loop runs after
        // the first one, so every master already exists.
        const auto& link = detail->definition().master;
        if (!link)
            continue;
        // The master must be one of the Components tables; this is checked only by the assertion.
        Table* master = TableByName(link->masterTable);
        Q_ASSERT(master);
        // An empty masterField means the master's field has the same name as the detail's own.
        detail->setMasterLink(*master, link->masterField.isEmpty() ? link->field : link->masterField, link->field);
    }
    for (const QString& counted : {schema::FamilyTable, schema::PersonTable})
        countWatches_ << db_.watchRowCount(counted, [this] { nameCountsMoved(); });
    // Only the first module made becomes Program().DM; a later one does not replace it.
    if (!Program().DM)
        Program().DM = this;
}

void TDM::nameCountsMoved()
{
    // std::exchange returns the previous flag. If a signal is already queued, this change rides on
    // it, so a burst of row changes yields a single NameCountsMoved.
    if (std::exchange(countsMovedSent_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before emitting, so a count change made by a handler queues a
            // fresh signal.
            countsMovedSent_ = false;
            emit NameCountsMoved();
        },
        Qt::QueuedConnection);
}

TDM::~TDM()
{
    // The watches go first, because their callbacks capture this.
    for (const int watch : countWatches_)
        db_.unwatchRowCount(watch);
    // An edit still pending when the program ends is dropped, never posted: posting could be refused
    // by a record rule, and nothing may throw out of the destructor.
    // A server gone away makes closing fail too (a detail re-reads as its master closes): the
    // tables are closed as far as they can be, and the failure goes to the log.
    const auto tables = AllTables();
    // Every pending edit is dropped before any table closes.
    for (Table* t : tables)
        if (t->isEditing())
            t->cancel();
    for (Table* t : tables) {
        try {
            t->close();
        } catch (const std::exception& e) {
            qWarning() << "closing" << t->name() << "failed:" << e.what();
        }
    }
    // Only a module that registered itself clears the registration.
    if (Program().DM == this)
        Program().DM = nullptr;
}

QList<Table*> TDM::AllTables() const
{
    QList<Table*> tables;
    for (const auto& c : Components)
        tables << this->*c.tb;
    return tables;
}

Table* TDM::TableByName(const QString& tableName) const
{
    // This returns null both when the catalogue does not know the name and when the catalogue's
    // table has no Component here.
    const auto* def = schema::findTable(tableName);
    if (!def)
        return nullptr;
    for (const auto& c : Components)
        if (def->name == QLatin1String(c.table))
            return this->*c.tb;
    return nullptr;
}

void TDM::OpenMainDataFiles()
{
    // The outcome of any earlier attempt is cleared, so only this attempt's lock or refusal can be
    // read afterwards.
    heldElsewhere_.reset();
    refused_.reset();
    try {
        // The tables open in this order, and the pick-list handler runs before attendance. A
        // failure stops the sequence, so the tables after it stay closed.
        tbFamilyInfo->open();
        tbIndivInfo->open();
        tbBackup->open();
        if (LoadPickListsHandler)
            LoadPickListsHandler();
        tbAttendance->open();
    } catch (const qel::db::LockError& e) {
        heldElsewhere_ = e.userMessage();
    } catch (const Error& e) {
        if (!isServerError(e))
            throw;
        // The driver's own text is for the log, not for the secretary.
        qel::db::logError(e);
        // A refusal says nothing about the data, so it returns without setting the program's
        // DataErrorFlag.
        if (isRefusal(e)) {
            refused_ = e.userMessage();
            return;
        }
        // Any other server error marks the data as faulty program-wide and keeps its user message.
        Program().DataErrorFlag = true;
        dataErrorText_ = e.userMessage();
    }
}

void TDM::CloseMainDataFiles()
{
    tbFamilyInfo->close();
    tbIndivInfo->close();
    tbAttendance->close();
    tbBackup->close();
}

void TDM::SetBasicIndexes()
{
    // All the per-person tables share this one index name.
    const QString byPerson = QStringLiteral("Indiv ID Num Order");
    tbFamilyInfo->setIndexName(QStringLiteral("Family Name Order"));
    tbIndivInfo->setIndexName(QStringLiteral("Last Name and Goes By Order"));
    for (Table* t : {tbAttendance, tbOffices, tbOfficesHistory, tbOfficesInterest, tbTalents, tbActivities, tbUser1,
                     tbUser2, tbVisitation})
        t->setIndexName(byPerson);
    tbArchive->setIndexName(QStringLiteral("Last Name and First Name Order"));
    tbAddChanges->setIndexName(QStringLiteral("Date Added Order"));
    tbVisAtt->setIndexName(QStringLiteral("Attendance Date Order"));
}

int TDM::FamilyCount() const
{
    // The count is taken through a fresh RowSet on the connection, not through the open table, so
    // it does not depend on whether tbFamilyInfo is open.
    return int(qel::db::RowSet(db_, tbFamilyInfo->definition()).count());
}

int TDM::IndividualCount() const
{
    return int(qel::db::RowSet(db_, tbIndivInfo->definition()).count());
}

void TDM::clearPlain(Table& table)
{
    // The exclusive hold lasts until the function returns. Any failure to take it, open or empty
    // the table propagates to the caller.
    ExclusiveUse sole(table);
    table.open();
    table.emptyTable();
}

// The index is set before the table opens under the exclusive hold. A server error leaves the
// table as it was found, and the caller is not told; every other error propagates.
void TDM::clearGuarded(Table& table, const QString& index, bool closeFirst)
{
    if (closeFirst)
        table.close();
    try {
        if (!index.isEmpty())
            table.setIndexName(index);
        ExclusiveUse sole(table);
        table.open();
        table.emptyTable();
    } catch (const Error& e) {
        if (!isServerError(e))
            throw;
    }
}

void TDM::ClearFamilies() { clearPlain(*tbFamilyInfo); }
void TDM::ClearIndividuals() { clearPlain(*tbIndivInfo); }
void TDM::ClearOffices() { clearPlain(*tbOffices); }
void TDM::ClearOfficesHistory() { clearPlain(*tbOfficesHistory); }
void TDM::ClearOfficesInterest() { clearPlain(*tbOfficesInterest); }
void TDM::ClearTalents() { clearPlain(*tbTalents); }
void TDM::ClearActivities() { clearPlain(*tbActivities); }
void TDM::ClearUser1() { clearPlain(*tbUser1); }
void TDM::ClearUser2() { clearPlain(*tbUser2); }
void TDM::ClearAttendance() { clearPlain(*tbAttendance); }
void TDM::ClearVisitation() { clearPlain(*tbVisitation); }
void TDM::ClearChildReg() { clearPlain(*tbChildReg); }
void TDM::ClearSchools() { clearPlain(*tbSchools); }
void TDM::ClearArchive() { clearPlain(*tbArchive); }
void TDM::ClearAddChanges() { clearPlain(*tbAddChanges); }
void TDM::ClearVisAtt() { clearPlain(*tbVisAtt); }
void TDM::ClearOrgs() { clearPlain(*tbOrg); }

// The quick list is not closed first and keeps whatever index it has.
void TDM::ClearQL() { clearGuarded(*tbQL, {}, false); }
void TDM::ClearConRecs() { clearGuarded(*tbConRecs, QStringLiteral("Con Date Order")); }
void TDM::ClearConSplits() { clearGuarded(*tbConSplits, QStringLiteral("Con ID Num Order")); }
void TDM::ClearConPledges() { clearGuarded(*tbConPledges, QStringLiteral("Indiv ID Num Order")); }
void TDM::ClearNomComID() { clearGuarded(*tbNomComID, QStringLiteral("Comm ID Num Order")); }
void TDM::ClearNomComMem() { clearGuarded(*tbNomComMem, QStringLiteral("Comm ID Num Order")); }
void TDM::ClearNomComOff() { clearGuarded(*tbNomComOff, QStringLiteral("Comm ID Num Order")); }
void TDM::ClearEvents() { clearGuarded(*tbEvents, QStringLiteral("Event Name Order")); }
void TDM::ClearElements() { clearGuarded(*tbElements, QStringLiteral("Element ID Num Order")); }
void TDM::ClearGroups() { clearGuarded(*tbGroups, QStringLiteral("Group Name Order")); }
void TDM::ClearPraise() { clearGuarded(*tbPraise, QStringLiteral("Event ID Num Order")); }
void TDM::ClearPicDir() { clearGuarded(*tbPicDir, QStringLiteral("Family ID Num Order")); }
void TDM::ClearLearning() { clearGuarded(*tbLearning, {}); }
void TDM::ClearHotList() { clearGuarded(*tbHotList, {}); }
void TDM::ClearInterests() { clearGuarded(*tbInterestFile, {}); }
void TDM::ClearEventsCast() { clearGuarded(*tbCast, {}); }
void TDM::ClearBackupInfo() { clearGuarded(*tbBackup, {}); }

// The second clear runs even when the first met a server error, since clearGuarded swallows those.
void TDM::ClearTemplates()
{
    clearGuarded(*tbTemplates, QStringLiteral("Template Name Order"));
    clearGuarded(*tbTemplateElements, QStringLiteral("Template ID Num Order"));
}

void TDM::ClearLearningDefinitions()
{
    clearGuarded(*tbLearningTM, {});
    clearGuarded(*tbLearningTD, {});
}

void TDM::ClearPlaces()
{
    clearGuarded(*tbPlacesInfo, {});
    clearGuarded(*tbPlacesRes, {});
    clearGuarded(*tbPlacesBlackouts, {});
}

QList<Table*> TDM::plainClearTables() const
{
    // These are exactly the tables the plain Clear methods empty, 17 in all, and ClearAllDataFiles
    // empties them together.
    return {tbFamilyInfo, tbIndivInfo, tbOffices,    tbOfficesHistory, tbOfficesInterest, tbTalents,
            tbUser1,      tbUser2,     tbActivities, tbAttendance,     tbVisitation,      tbArchive,
            tbAddChanges, tbVisAtt,    tbOrg,        tbChildReg,       tbSchools};
}

// Each guarded clear swallows its own server errors, so one failing table does not stop the ones
// after it.
void TDM::clearGuardedTables()
{
    ClearQL();
    ClearConRecs();
    ClearConSplits();
    ClearConPledges();
    ClearNomComID();
    ClearNomComMem();
    ClearNomComOff();
    ClearEvents();
    ClearElements();
    ClearGroups();
    ClearPraise();
    ClearTemplates();
    ClearPicDir();
    ClearLearning();
    ClearLearningDefinitions();
    ClearHotList();
    ClearPlaces();
    ClearInterests();
    ClearEventsCast();
    ClearBackupInfo();
}

void TDM::ClearAllDataFiles()
{
    // The plain tables go first and all or none. If they fail, the exception leaves before any
    // guarded table is touched.
    ClearTablesTogether(plainClearTables());
    clearGuardedTables();
}

void TDM::ClearTablesTogether(const QList<Table*>& tables)
{
    // Every table is held and opened before anything is emptied. A table in use elsewhere
    // therefore fails the call while all the tables are still intact. The holds last until return,
    // after the commit.
    std::vector<std::unique_ptr<ExclusiveUse>> held;
    for (Table* t : tables) {
        held.push_back(std::make_unique<ExclusiveUse>(*t));
        t->open();
    }
    // One transaction over all the emptying, so a failure partway leaves every table as it was.
    qel::db::Transaction work(db_);
    for (Table* t : tables)
        t->emptyTable();
    work.commit();
}

void TDM::ResetPickLists(const PickListMemos& defaults)
{
    // The pick-list table is closed on every way out, including a post that throws.
    struct CloseAtEnd {
        Table& t;
        ~CloseAtEnd() { t.close(); }
    } closeAtEnd{*tbPickLists};
    tbPickLists->open();
    // Only the first record is edited; each list is a memo field of that record.
    tbPickLists->first();
    tbPickLists->editStored(); // the defaults replace every list, as stored
    // Only the memo fields named in the defaults are set; any other field keeps its stored value.
    for (const auto& [memoName, text] : defaults)
        tbPickLists->setValue(memoName, text);
    tbPickLists->post();
}

void TDM::ReIndex(Table& table)
{
    // The table is left open after the reindex.
    ExclusiveUse sole(table);
    table.open();
    table.reindex();
}

void TDM::ReIndexAndOpen(Table& table)
{
    try {
        ReIndex(table);
    } catch (const Error&) {
        // The table is reopened so the windows do not stand empty, and the reindex error is then
        // rethrown.
        openAgainAfterFailure(table);
        throw;
    }
    // The table is opened again after the exclusive hold of ReIndex has ended.
    table.open();
}

bool TDM::PackFile(Table& table)
{
    // The open state is recorded before the exclusive hold, so the table is reopened only if it
    // was open on entry.
    const bool wasOpen = table.isOpen();
    // The result tells whether an index name was set on entry. For example, after SetBasicIndexes,
    // PackFile(*tbArchive) returns true.
    const bool indexed = !table.indexName().isEmpty();
    try {
        ExclusiveUse sole(table);
        table.open();
        table.pack();
    } catch (const Error&) {
        if (wasOpen)
            openAgainAfterFailure(table);
        throw;
    }
    if (wasOpen)
        table.open();
    return indexed;
}

} // namespace qel::core
