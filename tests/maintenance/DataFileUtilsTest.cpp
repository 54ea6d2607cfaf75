// Data-file utilities: every row of the list reaches its tables, the rights of each action, a table
// another user holds, two tables cleared together, and the rebuilt indexes.
#include "MaintenanceSet.h"

#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/datafiles/DataFileRows.h"
#include "maintenance/datafiles/TDataFileUtilsForm.h"
#include "members/lookup/NameLookups.h"
#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "members/state/MembersState.h"
#include "platform/db/Ddl.h"
#include "platform/ui/CountedChange.h"
#include "support/SetUpBase.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>

#include <set>

using namespace qel::core;
using namespace qel::members;
using qel::maintenance::DataFileRows;
using qel::maintenance::IndexedTables;
using qel::maintenance::TDataFileUtilsForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// This is the start of the refusal shown to a user who is neither administrator nor super-user.
const QString NoRights = QStringLiteral("Only an administrator");

class DataFileUtilsTest : public MaintenanceSetTest {
protected:
    // The two program-wide rights flags are saved and then set so that each test starts as an
    // administrator only.
    void SetUp() override
    {
        QEL_SET_UP_BASE(MaintenanceSetTest);
        wasAdmin_ = Program().AdminUser;
        wasSuper_ = Program().SuperUser;
        Program().AdminUser = true;
        Program().SuperUser = false;
    }
    void TearDown() override
    {
        // The saved flags are restored before the base teardown, so later tests see the rights as
        // they were before this one.
        Program().AdminUser = wasAdmin_;
        Program().SuperUser = wasSuper_;
        MaintenanceSetTest::TearDown();
    }

    // Picks the single list row whose text matches exactly. The ASSERT stops the test if the text
    // is missing or appears more than once.
    void select(TDataFileUtilsForm& form, const QString& text)
    {
        const auto found = form.DataFilesList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(text);
        form.DataFilesList->setCurrentItem(found.first());
    }

    // A second workstation holding `table` open.
    std::unique_ptr<qel::db::Table> holdElsewhere(const QString& table)
    {
        // A second connection to the same set acts as another workstation. It lives in other_
        // because the returned table uses it. Each call replaces the connection from the previous
        // call.
        other_ = std::make_unique<qel::db::Connection>();
        set.open(*other_);
        auto held = std::make_unique<qel::db::Table>(*other_, *schema::findTable(table));
        held->open();
        return held;
    }

    // Reads index names from the backend's own catalogue: pg_indexes on PostgreSQL, and
    // sqlite_master otherwise.
    std::set<QString> storedIndexes(const QString& table)
    {
        // The dialect is identified by comparing its address with the PostgreSQL singleton.
        const bool server = &db.dialect() == &qel::db::Dialect::postgres();
        const QStringList names = column(server ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = ?")
                                                : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"),
                                         {table});
        return {names.begin(), names.end()};
    }

    std::unique_ptr<qel::db::Connection> other_;

private:
    bool wasAdmin_ = false;
    bool wasSuper_ = false;
};

// Each of the 30 rows names one table, and optionally a second one, as pointers to members of dm.
// Every pointer must resolve to an existing table.
TEST_P(DataFileUtilsTest, EveryRowReachesItsTablesAndTheGlobalCommandsRunThroughAllThirty)
{
    ASSERT_EQ(DataFileRows.size(), 30u);
    for (const auto& row : DataFileRows) {
        EXPECT_NE(dm.get()->*(row.first.table), nullptr) << row.text;
        if (row.second.table) {
            EXPECT_NE(dm.get()->*(row.second.table), nullptr) << row.text;
        }
    }
    TDataFileUtilsForm form(*dm);
    EXPECT_EQ(form.DataFilesList->count(), 30);
    EXPECT_EQ(form.DataFilesList->item(29)->text(), QStringLiteral("Christian Learning definitions"));

    // The family table is closed on purpose. After re-indexing, the main tables come back open
    // while the others, such as offices, stay closed.
    family().close();
    prompts.thenAnswer(Answer::Yes, "Re-index all");
    form.dfReindexAllFilesClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished global re-index."));
    // The progress bar ends at 29, the index of the last of the 30 rows.
    EXPECT_EQ(form.ProgBar->value(), 29);
    // The main tables are open again; the others are left closed.
    EXPECT_TRUE(family().isOpen());
    EXPECT_TRUE(person().isOpen());
    EXPECT_TRUE(dm->tbAttendance->isOpen());
    EXPECT_FALSE(dm->tbOffices->isOpen());
    EXPECT_EQ(form.OpenButtons[0]->text(), QStringLiteral("Close family"));
    EXPECT_EQ(form.OpenButtons[2]->text(), QStringLiteral("Open offices"));

    prompts.clear();
    prompts.thenAnswer(Answer::Yes, "Pack all");
    form.dfPackClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished global file pack."));
    EXPECT_EQ(count(QStringLiteral("FamilyRecords")), qel::test::DataSetFixture::SeededFamilies);
    EXPECT_TRUE(family().isOpen()) << "a pack leaves an open table open";
}

// Re-indexing is allowed for everyone. Pack, clear, global pack and index erasing need either the
// administrator or the super-user flag.
TEST_P(DataFileUtilsTest, ClearAndPackNeedAnAdministratorAndEveryoneMayReindex)
{
    struct Case {
        const char* who;
        bool admin;
        bool super;
    };
    for (const Case c : {Case{"administrator", true, false}, Case{"super-user", false, true}, Case{"other", false, false}}) {
        SCOPED_TRACE(c.who);
        Program().AdminUser = c.admin;
        Program().SuperUser = c.super;
        const bool may = c.admin || c.super;
        // A talent is added on every pass, so a permitted clear always has something to remove.
        addItem(QStringLiteral("Talents"), QStringLiteral("Talent"), 1, QStringLiteral("Choir"));
        TDataFileUtilsForm form(*dm);
        select(form, QStringLiteral("Talents"));

        prompts.clear();
        form.rbReindex->setChecked(true);
        form.ActionButtonClick();
        EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished."));

        prompts.clear();
        form.rbPack->setChecked(true);
        form.ActionButtonClick();
        EXPECT_EQ(prompts.lastText().startsWith(NoRights), !may);

        prompts.clear();
        form.rbClear->setChecked(true);
        if (may)
            prompts.thenAnswer(Answer::Yes, "There is no undo");
        form.ActionButtonClick();
        EXPECT_EQ(count(QStringLiteral("Talents")) == 0, may);
        EXPECT_EQ(prompts.lastText().startsWith(NoRights), !may);

        for (auto command : {&TDataFileUtilsForm::dfPackClick, &TDataFileUtilsForm::dfEraseAllIndexFilesClick}) {
            prompts.clear();
            // When the command is allowed, the scripted No stops it. Either way the program must
            // keep running and the family table must stay open.
            if (may)
                prompts.thenAnswer(Answer::No);
            (form.*command)();
            EXPECT_EQ(prompts.lastText().startsWith(NoRights), !may);
            EXPECT_FALSE(form.ProgramMustEnd());
        }
        EXPECT_TRUE(family().isOpen());
    }
}

// With no row selected, each action reports which selection it needs.
TEST_P(DataFileUtilsTest, NoRowSelectedAsksOnlyForOne)
{
    TDataFileUtilsForm form(*dm);
    form.ReindexData();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select a data file to reindex first!"));
    prompts.thenAnswer(Answer::Yes, "There is no undo");
    form.rbClear->setChecked(true);
    form.ActionButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select a data file to clear first!"));
    form.PackData();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select a data file to pack first!"));
}

// The Contributions row clears two tables together. If its splits table is held elsewhere, the
// error names ContribSplits and ContribRecords keeps its rows. Re-indexing is refused the same
// way.
TEST_P(DataFileUtilsTest, ATableHeldElsewhereIsNamedAndNothingIsCleared)
{
    insert(QStringLiteral("QuickList"), QStringLiteral("QL ID Num"),
           {{QStringLiteral("Indiv ID Num"), 1}, {QStringLiteral("QLCat"), QStringLiteral("Greeters")}});
    const int gifts = count(QStringLiteral("ContribRecords"));
    insert(QStringLiteral("ContribRecords"), QStringLiteral("Con ID Num"), {{QStringLiteral("Indiv ID Num"), 1}});
    insert(QStringLiteral("ContribSplits"), QStringLiteral("Split ID Num"), {{QStringLiteral("Con ID Num"), 1}});
    TDataFileUtilsForm form(*dm);
    form.rbClear->setChecked(true);

    struct Case {
        const char* row;
        const char* held;
        const char* kept;
    };
    for (const Case c : {Case{"Quick List", "QuickList", "QuickList"}, Case{"Contributions", "ContribSplits", "ContribRecords"},
                         Case{"Individuals", "Individuals", "Individuals"}}) {
        SCOPED_TRACE(c.row);
        const QString kept = QString::fromLatin1(c.kept);
        const int before = count(kept);
        ASSERT_GT(before, 0);
        auto held = holdElsewhere(QString::fromLatin1(c.held));
        select(form, QString::fromLatin1(c.row));
        // Person is closed so that only the other workstation's hold can cause the refusal.
        person().close(); // our own open view would be refused first
        prompts.clear();
        prompts.thenAnswer(Answer::Yes, "There is no undo");
        form.ActionButtonClick();
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(c.held))) << qPrintable(prompts.lastText());
        EXPECT_EQ(count(kept), before);

        prompts.clear();
        form.rbReindex->setChecked(true);
        form.ActionButtonClick();
        EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(c.held))) << qPrintable(prompts.lastText());
        EXPECT_NE(prompts.lastText(), QStringLiteral("Finished."));
        form.rbClear->setChecked(true);
    }
    // Releasing the second connection shows that the gift inserted at the start was never cleared.
    other_.reset();
    EXPECT_GT(count(QStringLiteral("ContribRecords")), gifts);
}

TEST_P(DataFileUtilsTest, APackRefusedByAnotherWorkstationNamesItAndLeavesEveryTableOpen)
{
    // The front desk of another workstation has the set open.
    const QString thisProgram = QCoreApplication::applicationName();
    // The application name is set only while the second connection opens, so that session carries
    // the other program's name. It is restored right afterwards.
    QCoreApplication::setApplicationName(QStringLiteral("QELFrontDesk2009"));
    auto held = holdElsewhere(QStringLiteral("FamilyRecords"));
    QCoreApplication::setApplicationName(thisProgram);
    QWidget owner;
    CreateNameLookups(db, &owner);
    Members().FamilyNameLookupForm->tbFamilyInfo()->open();

    TDataFileUtilsForm form(*dm);
    prompts.thenAnswer(Answer::Yes, "Pack all");
    form.dfPackClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    // A server names the session by its login first, then by what the session calls itself.
    const QString named = GetParam() == qel::test::Backend::PostgreSQL
                              ? db.scalar(QStringLiteral("SELECT session_user")).toString()
                                    + QStringLiteral(" (its session says \"QELFrontDesk2009 on %1")
                              : QStringLiteral("QELFrontDesk2009 on %1");
    // The refusal lists the connected sessions after the table name: on PostgreSQL by login with
    // the session's own name in parentheses, and on other backends as "name on host".
    EXPECT_TRUE(prompts.lastText().contains(
        QStringLiteral("FamilyRecords is in use by another user and cannot be opened for sole use.\r\rConnected now:\r    ")
        + named.arg(QSysInfo::machineHostName())))
        << qPrintable(prompts.lastText());
    EXPECT_TRUE(family().isOpen());
    EXPECT_TRUE(person().isOpen());
    EXPECT_TRUE(Members().FamilyNameLookupForm->tbFamilyInfo()->isOpen());
    EXPECT_EQ(form.OpenButtons[0]->text(), QStringLiteral("Close family"));

    // The records window opened next shows the households.
    prompts.clear();
    // A records window opened after the refused pack shows households without any prompt. That
    // shows the family table really stayed usable.
    TEnterModifyNamesForm records(nullptr, RecordsWindowLinks::Defaults());
    records.ActivateTables();
    records.FormActivate();
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
    EXPECT_EQ(records.FamilyNameEdit->text(), QStringLiteral("Anderson"));
    EXPECT_EQ(family().recordCount(), qel::test::DataSetFixture::SeededFamilies);
}

// A refused re-index must not leave a main table closed. Each case opens the table, has it held
// elsewhere, and then checks that it is still open.
TEST_P(DataFileUtilsTest, ARefusedReindexOfAMainTableLeavesItOpen)
{
    TDataFileUtilsForm form(*dm);
    form.rbReindex->setChecked(true);
    struct Case {
        const char* row;
        const char* table;
    };
    for (const Case c : {Case{"Family data", "FamilyRecords"}, Case{"Individuals", "Individuals"},
                         Case{"Attendance", "Attendance"}}) {
        SCOPED_TRACE(c.row);
        qel::db::Table& table = *dm->TableByName(QString::fromLatin1(c.table));
        table.open();
        auto held = holdElsewhere(table.name());
        select(form, QString::fromLatin1(c.row));
        prompts.clear();
        form.ActionButtonClick();
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("cannot be opened for sole use")))
            << qPrintable(prompts.lastText());
        EXPECT_TRUE(table.isOpen());
    }
}

// The lookups' open views do not block re-indexing. Clearing individuals needs the table closed,
// and afterwards new keys start again at 1.
TEST_P(DataFileUtilsTest, TheLookupsStandAsideAndClearingIndividualsRestartsTheKey)
{
    // The name lookups keep their own views open; the program's own views never stand in the way.
    QWidget owner;
    CreateNameLookups(db, &owner);
    ASSERT_TRUE(Members().IndividualNameLookupForm && Members().FamilyNameLookupForm);
    Members().IndividualNameLookupForm->tbIndivInfo()->open();
    Members().FamilyNameLookupForm->tbFamilyInfo()->open();
    TDataFileUtilsForm form(*dm);
    for (const char* row : {"Family data", "Individuals"}) {
        select(form, QString::fromLatin1(row));
        prompts.clear();
        form.ReindexData();
        EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished.")) << row;
    }
    EXPECT_TRUE(Members().IndividualNameLookupForm->tbIndivInfo()->isOpen());
    EXPECT_TRUE(Members().FamilyNameLookupForm->tbFamilyInfo()->isOpen());

    form.rbClear->setChecked(true);
    // Button 1 is the individuals toggle. Its caption changes to "Open individuals" once the table
    // is closed.
    form.ToggleClick(1); // "Close individuals"
    prompts.thenAnswer(Answer::Yes, "There is no undo");
    form.ActionButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished."));
    EXPECT_EQ(count(QStringLiteral("Individuals")), 0);
    EXPECT_FALSE(person().isOpen());
    EXPECT_EQ(form.OpenButtons[1]->text(), QStringLiteral("Open individuals"));
    EXPECT_EQ(addPerson(QStringLiteral("Ann"), QStringLiteral("Ames")), 1);
}

// An open family table is refused before any question is asked. Once it is closed, the question
// counts the families and the people who would be left without one.
TEST_P(DataFileUtilsTest, AnOpenFamilyTableIsRefusedUntilClosedAndTheQuestionCountsWhatGoes)
{
    TDataFileUtilsForm form(*dm);
    select(form, QStringLiteral("Family data"));
    form.rbClear->setChecked(true);
    form.ActionButtonClick(); // no question: the open table is refused first
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Close it on the Open/Close page"))) << qPrintable(prompts.lastText());
    EXPECT_EQ(count(QStringLiteral("FamilyRecords")), qel::test::DataSetFixture::SeededFamilies);
    // Called without its window the clear refuses too.
    EXPECT_THROW(qel::maintenance::ClearDataFileRow(*dm, 0), qel::db::Error);
    // The direct call with row 0 (Family data) threw before deleting anything, so every seeded
    // family is still there.
    EXPECT_EQ(count(QStringLiteral("FamilyRecords")), qel::test::DataSetFixture::SeededFamilies);

    form.ToggleClick(0);
    EXPECT_EQ(form.OpenButtons[0]->text(), QStringLiteral("Open family"));
    prompts.clear();
    prompts.thenAnswer(Answer::No, "This deletes 3 families and leaves 6 people without a family.");
    form.ActionButtonClick();
    EXPECT_EQ(count(QStringLiteral("FamilyRecords")), qel::test::DataSetFixture::SeededFamilies);

    prompts.thenAnswer(Answer::Yes, "There is no undo");
    form.ActionButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished."));
    EXPECT_EQ(count(QStringLiteral("FamilyRecords")), 0);
    EXPECT_EQ(form.OpenButtons[0]->text(), QStringLiteral("Open family"));

    // Another row's question counts its entries.
    addItem(QStringLiteral("Talents"), QStringLiteral("Talent"), 1, QStringLiteral("Choir"));
    // For other rows, the question counts entries, using the singular or plural form that countOf
    // gives.
    select(form, QStringLiteral("Talents"));
    const int talents = count(QStringLiteral("Talents"));
    prompts.thenAnswer(Answer::No, QStringLiteral("This deletes %1 of \"Talents\".").arg(
        qel::ui::countOf(talents, QStringLiteral("entry"), QStringLiteral("entries"))));
    form.ActionButtonClick();
}

// One index is dropped first. Erasing all indexes must rebuild every index of each listed table,
// the dropped one included, and then require a restart.
TEST_P(DataFileUtilsTest, ErasingTheIndexesBuildsEveryOneAgainAndEndsTheProgram)
{
    const auto& def = *schema::findTable(QStringLiteral("Individuals"));
    const QString lost = qel::db::Ddl::indexName(def, def.indexes.first(), db.dialect());
    db.exec(QStringLiteral("DROP INDEX %1").arg(qel::db::Dialect::quote(lost)));
    ASSERT_FALSE(storedIndexes(QStringLiteral("Individuals")).count(lost));

    TDataFileUtilsForm form(*dm);
    prompts.thenAnswer(Answer::Yes, "Erase");
    form.dfEraseAllIndexFilesClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Finished erasing indices.\rYou must restart QEL now."));
    EXPECT_TRUE(form.ProgramMustEnd());
    for (const char* name : IndexedTables) {
        const auto& table = *schema::findTable(QString::fromLatin1(name));
        const auto stored = storedIndexes(table.name);
        for (const auto& index : table.indexes)
            EXPECT_TRUE(stored.count(qel::db::Ddl::indexName(table, index, db.dialect()))) << name << " " << qPrintable(index.name);
    }
}

TEST_P(DataFileUtilsTest, ErasingWhileATableIsHeldElsewhereChangesNothingAndKeepsTheProgramRunning)
{
    // While WorshipPraise is held elsewhere, erasing names that table, changes nothing and does
    // not end the program.
    auto held = holdElsewhere(QStringLiteral("WorshipPraise"));
    TDataFileUtilsForm form(*dm);
    prompts.thenAnswer(Answer::Yes, "Erase");
    form.dfEraseAllIndexFilesClick();
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("WorshipPraise")));
    EXPECT_FALSE(form.ProgramMustEnd());
    EXPECT_TRUE(family().isOpen());
}

} // namespace

// Runs every DataFileUtilsTest case once on each database backend.
QEL_ON_EVERY_BACKEND(DataFileUtilsTest);
