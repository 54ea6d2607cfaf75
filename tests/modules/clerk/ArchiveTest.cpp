/*
 * Tests the clerk's archive of removed names: the SQL statement that picks archived rows by date
 * range, leave reason and sort order, and the three printed reports with their golden dumps. It
 * also covers the leave-reason statistics, the mail-merge file and print parameters of the names
 * window, the lookup window, and group-based access to confidential comments. SetUp stores five
 * archived people, three inside the fixture's Start..End range and two one day outside it. The
 * helpers build ArchiveChoices, run ArchiveStatement through a Query, and either list last names
 * or print the rows through ArchiveReport into a dumped document.
 */
#include "ClerkSet.h"

#include "modules/clerk/ArchiveReport.h"
#include "modules/clerk/TArchiveLookupForm.h"
#include "modules/clerk/TArchiveNamesForm.h"
#include "modules/clerk/tArcPrintParms.h"
#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "modules/state/ModulesState.h"
#include "widgets/PrintColumn.h"
#include "widgets/SearchingList.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/DateEdit.h"
#include "widgets/PrintStatusDisplay.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/SmallDisk.h"
#include "support/TestData.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;

namespace {

class ArchiveTest : public ClerkSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        // The pick list feeds the selection combo and the statistics report, which lists every
        // reason in it, including Transferred, which no row uses.
        Program().ArchivePickList = {QStringLiteral("Moved"), QStringLiteral("Deceased"), QStringLiteral("St. Mark's, Peoria"),
                           QStringLiteral("Transferred")};
        // Starts each test at -1, so the lookup test reads only the id its own choice stores.
        Modules().LookupArcID = -1;
        // Every address shares the state IL and zip 62701, which appear in each mail-merge line.
        const auto address = [](const char* a1, const char* a2, const char* city) {
            return QVariantMap{{QStringLiteral("Address1"), QLatin1String(a1)}, {QStringLiteral("Address2"), QLatin1String(a2)},
                               {QStringLiteral("City"), QLatin1String(city)}, {QStringLiteral("State"), QStringLiteral("IL")},
                               {QStringLiteral("Zip"), QStringLiteral("62701")}};
        };
        // Zoe's first address line holds a comma, which the merge file drops ("12 Elm St Apt 4").
        QVariantMap zoe = address("12 Elm St, Apt 4", "", "Springfield");
        zoe.insert(QStringLiteral("Leave Reason"), QStringLiteral("Moved"));
        zoe.insert(QStringLiteral("Birth"), QDate(1950, 3, 3));
        zoe.insert(QStringLiteral("Clerk Comments"), QStringLiteral("to Ohio"));
        addArchived(QStringLiteral("Zeller"), QStringLiteral("Zoe"), QDate(2009, 1, 1), QStringLiteral("Active Member"), zoe);
        QVariantMap jose = address("4 Oak Ave", "Unit 2", "Peoria");
        // José's reason holds both an apostrophe and a comma, testing the bound value and the
        // quoted merge field; his lower-case surname tests the sort.
        jose.insert(QStringLiteral("Leave Reason"), QStringLiteral("St. Mark's, Peoria"));
        addArchived(QStringLiteral("abbott"), QStringLiteral("José"), QDate(2009, 12, 31), QStringLiteral("Active Member"), jose);
        // No first address line: no address lines print, even with a city.
        QVariantMap ann = address("", "Rear", "Decatur");
        ann.insert(QStringLiteral("Leave Reason"), QStringLiteral("Deceased"));
        // Ann is archived mid-year, so she sits between Zoe and José in date order.
        addArchived(QStringLiteral("Marsh"), QStringLiteral("Ann"), QDate(2009, 6, 15), QStringLiteral("Inactive Member"), ann);
        // Outside the dates.
        addArchived(QStringLiteral("Early"), QStringLiteral("Ed"), QDate(2008, 12, 31), QStringLiteral("Active Member"),
                    {{QStringLiteral("Leave Reason"), QStringLiteral("Moved")}});
        // Early (2008-12-31) and Late (2010-01-01) flank the range, while Zoe (2009-01-01) and
        // José (2009-12-31) sit on its ends.
        addArchived(QStringLiteral("Late"), QStringLiteral("Lu"), QDate(2010, 1, 1), QStringLiteral("Active Member"),
                    {{QStringLiteral("Leave Reason"), QStringLiteral("Moved")}});
    }

    // With no reason given, no leave-reason filter applies: all three in-range rows come back
    // whatever their reason.
    ArchiveChoices choices(ArchiveOutputForm form, ArchiveSortOrder sort = ArchiveSortOrder::LastName,
                           std::optional<QString> reason = std::nullopt)
    {
        ArchiveChoices c;
        c.form = form;
        c.sort = sort;
        c.leaveReason = std::move(reason);
        c.start = Start;
        c.end = End;
        c.headline = QStringLiteral("Removed Names");
        return c;
    }

    // Runs the same statement the report uses and collects last names in row order, so a test sees
    // both the filter and the sort.
    QStringList names(const ArchiveChoices& c)
    {
        qel::db::Query q(db);
        const qel::db::Statement statement = ArchiveStatement(db, c);
        q.setSql(statement.sql, statement.values);
        q.open();
        QStringList shown;
        for (q.first(); !q.eof(); q.next())
            shown << q.value(QStringLiteral("Last Name")).toString();
        return shown;
    }

    // Prints the rows with ArchiveReport inside a ReportRun, then dumps the resulting document to
    // text for substring checks and golden comparison.
    QString printed(const ArchiveChoices& c)
    {
        qel::db::Query q(db);
        const qel::db::Statement statement = ArchiveStatement(db, c);
        q.setSql(statement.sql, statement.values);
        q.open();
        qel::report::ReportRun run;
        PrintStatusDisplay display;
        run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
            ArchiveReport report(canvas, r, q, c, Program().ArchivePickList, display);
            report.Print();
        });
        return qel::report::dumpDocument(*run.document());
    }

    // Opens the names window on the data module's archive table; each test closes it with
    // FormClose.
    std::unique_ptr<TArchiveNamesForm> window()
    {
        auto form = std::make_unique<TArchiveNamesForm>(*dm->tbArchive, db);
        form->FormShow();
        return form;
    }
};

TEST_P(ArchiveTest, TheStatementTakesBothEndsTheReasonAsABoundValueAndTheOrder)
{
    // "abbott" comes before "Marsh" despite its lower case, so the last-name order ignores case.
    EXPECT_EQ(names(choices(ArchiveOutputForm::Basic)),
              (QStringList{QStringLiteral("abbott"), QStringLiteral("Marsh"), QStringLiteral("Zeller")}));
    // Date order: Zeller 2009-01-01, Marsh 2009-06-15, abbott 2009-12-31; the first and last rows
    // on the range's ends show both ends are inclusive.
    EXPECT_EQ(names(choices(ArchiveOutputForm::Basic, ArchiveSortOrder::ArchiveDate)),
              (QStringList{QStringLiteral("Zeller"), QStringLiteral("Marsh"), QStringLiteral("abbott")}));
    // An apostrophe in the reason is only a character.
    EXPECT_EQ(names(choices(ArchiveOutputForm::Basic, ArchiveSortOrder::LastName, QStringLiteral("St. Mark's, Peoria"))),
              QStringList{QStringLiteral("abbott")});
    // A reason shaped like SQL matches no row, because it is compared as a value and not spliced
    // into the text.
    EXPECT_TRUE(names(choices(ArchiveOutputForm::Basic, ArchiveSortOrder::LastName, QStringLiteral("x' OR '1'='1"))).isEmpty());
}

TEST_P(ArchiveTest, TheThreeReportsPrint)
{
    const QString basic = printed(choices(ArchiveOutputForm::Basic));
    EXPECT_TRUE(basic.contains(QStringLiteral("José abbott")));
    // Decatur is Ann's city; her empty first address line keeps all her address lines out of the
    // report.
    EXPECT_FALSE(basic.contains(QStringLiteral("Decatur")));
    const QString full = printed(choices(ArchiveOutputForm::FullInformation));
    // Only the full-information form prints the labelled clerk comments line.
    EXPECT_TRUE(full.contains(QStringLiteral("Clerk Comments : ")));
    // Statistics: every reason of the list, those without rows as 0, and a reason selection
    // leaves the others at 0.
    const QString stats = printed(choices(ArchiveOutputForm::Statistics, ArchiveSortOrder::LastName,
                                          QStringLiteral("Moved")));
    EXPECT_TRUE(stats.contains(QStringLiteral("Names archived for Transferred")));
    if (GetParam() != qel::test::Backend::SQLite)
        return; // one reference serves both engines: the dumps are the same
    // Each dump is compared with a stored reference file, so any change to report layout shows up
    // here.
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ArchiveBasicReport.txt"), basic);
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ArchiveFullInformation.txt"), full);
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ArchiveStatistics.txt"), stats);
}

TEST_P(ArchiveTest, StatisticsCountEveryReasonOfTheList)
{
    QStringList reasons;
    // Twelve reasons placed before "Moved" make it the thirteenth entry of the list.
    for (int i = 1; i <= 12; ++i)
        reasons << QStringLiteral("Reason %1").arg(i);
    reasons << QStringLiteral("Moved");
    qel::db::Query q(db);
    const qel::db::Statement all = ArchiveStatement(db, choices(ArchiveOutputForm::Statistics));
    q.setSql(all.sql, all.values);
    q.open();
    QList<int> expected(13, 0);
    // Of the three rows in range, only Zoe's "Moved" is in this list; José's and Ann's reasons
    // match no entry, and Early's and Late's rows fall outside the dates.
    expected[12] = 1; // the 13th reason, beyond the old ten counters
    EXPECT_EQ(LeaveReasonCounts(q, reasons), expected);
}

TEST_P(ArchiveTest, FormatNameAndTheMailMergeBytes)
{
    auto form = window();
    form->Pages->setCurrentIndex(1);
    // Choosing mail merge turns output to disk and disables the printer choice.
    form->OutputFormCombo->setCurrentIndex(int(ArchiveOutputForm::MailMerge));
    EXPECT_TRUE(form->rbDisk->isChecked());
    EXPECT_FALSE(form->rbPrinter->isEnabled());
    form->StartDateEdit->setDate(Start);
    form->EndDateEdit->setDate(End);
    // Inverted names put the last name first, as in "abbott Jos…" below.
    form->cbInvertName->setChecked(true);
    const QString path = programFolder.path() + QStringLiteral("/merge.csv");
    // This hook stands in for the file dialog, so the run writes to a known path.
    form->ChooseMergeFile = [&] { return std::optional(path); };
    form->BeginPrintingButtonClick();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Commas of the name and address go (the inverted name's, the address's); the leave reason keeps
    // its commas as a quoted field; accents in the ANSI code page; CR LF; no header.
    EXPECT_EQ(file.readAll(),
              QByteArray("abbott Jos\xE9,4 Oak Ave Unit 2,Peoria,IL,62701,12/31/2009,\"St. Mark's, Peoria\"\r\n"
                         "Marsh Ann, Rear,Decatur,IL,62701,6/15/2009,\"Deceased\"\r\n"
                         "Zeller Zoe,12 Elm St Apt 4,Springfield,IL,62701,1/1/2009,\"Moved\"\r\n"));

    // A merge the disk cannot hold keeps the old file and tells no count.
    const QByteArray merged = qel::test::readFile(path);
    // Errors are counted before the failing run so that exactly one new error prompt is required.
    const int errors = prompts.count(qel::test::ScriptedPrompts::Kind::Error);
    {
        // The small disk applies only inside this block, around the one run that must fail.
        const qel::test::SmallDisk small(40);
        form->ChooseMergeFile = [&] { return std::optional(path); };
        form->BeginPrintingButtonClick();
    }
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), errors + 1);
    EXPECT_EQ(qel::test::readFile(path), merged);
    // After the failure the status returns to its idle texts and shows no count.
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral("  Printing Status"));
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  Idle"));

    // A cancelled file choice writes nothing, and the last merge's count does not stay to claim it.
    form->BeginPrintingButtonClick();
    // A successful run first shows the count of 3 rows, so the cancelled run below is seen
    // clearing it.
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  3"));
    QFile::remove(path);
    form->ChooseMergeFile = [] { return std::optional<QString>(); };
    form->BeginPrintingButtonClick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral("  Printing Status"));
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  Idle"));
    EXPECT_TRUE(form->FormClose());
}

TEST_P(ArchiveTest, ParametersFileHoldsEightBytesAndIsNotWrittenByLoading)
{
    const QString path = QString(Program().DataPath) + QLatin1String(tArcPrintParms::FileName);
    // With the file removed, the window must show its defaults, and loading alone must not create
    // the file.
    QFile::remove(path);
    auto form = window();
    // The defaults, and no file.
    EXPECT_EQ(form->SelectionCombo->currentText(), TArchiveNamesForm::AllNames);
    EXPECT_EQ(form->OutputFormCombo->currentIndex(), 0);
    EXPECT_EQ(form->SortOrderCombo->currentIndex(), 0);
    EXPECT_TRUE(form->rbPrinter->isChecked());
    EXPECT_FALSE(form->rbDisk->isEnabled());
    EXPECT_FALSE(QFile::exists(path));

    // With "All names" first, index 3 picks the third pick-list reason, St. Mark's, Peoria, which
    // is expected back after reopening.
    form->SelectionCombo->setCurrentIndex(3);
    form->OutputFormCombo->setCurrentIndex(2);
    form->SortOrderCombo->setCurrentIndex(1);
    form->cbInvertName->setChecked(true);
    form->rbScreen->setChecked(true);
    form->SaveArcPrintParms();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, length included.
    EXPECT_EQ(file.readAll(), QByteArray("\x03\x00\x02\x00\x01\x00\x01\x01", 8));
    file.close();
    // Sort order index 1 also switches the archive table's index to archive-date order.
    EXPECT_EQ(dm->tbArchive->indexName().toUpper(), QStringLiteral("ARCHIVE DATE ORDER"));
    EXPECT_TRUE(form->FormClose());

    // A second window reads the saved choices back from the file.
    auto again = window();
    EXPECT_EQ(again->SelectionCombo->currentText(), QStringLiteral("St. Mark's, Peoria"));
    EXPECT_EQ(again->OutputFormCombo->currentIndex(), 2);
    EXPECT_TRUE(again->rbScreen->isChecked());
    EXPECT_TRUE(again->cbInvertName->isChecked());
    EXPECT_TRUE(again->FormClose());
}

TEST_P(ArchiveTest, TheLookupFindsByTypingAndReopensAfterTheChosenRow)
{
    TPreferences preferences;
    // Goes-by mode is set in the preferences before the lookup opens, and the lookup follows it on
    // activation.
    preferences.setPickersUseGoesBy(true);
    TArchiveLookupForm lookup(db, preferences);
    lookup.OpenTable();
    lookup.FormActivate();
    EXPECT_TRUE(lookup.GoesByMode());
    // Typing "ma" lands on Marsh, the first last name with that start.
    qel::test::typeInto(lookup.List()->SearchEdit(), QStringLiteral("ma"));
    EXPECT_EQ(lookup.Names().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Marsh"));
    lookup.CallNameButtonClick();
    const qint32 chosen = Modules().LookupArcID;
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Last Name\" FROM \"Archive\" WHERE \"Arc ID Num\" = ?"), {chosen}).toString(),
              QStringLiteral("Marsh"));
    // Reactivating moves past the chosen row: in last-name order (abbott, Early, Late, Marsh,
    // Zeller), Zeller follows Marsh.
    lookup.FormActivate();
    EXPECT_EQ(lookup.List()->SearchEdit()->text(), lookup.List()->ChosenName()) << "the box names the row it opens on";
    EXPECT_EQ(lookup.Names().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Zeller"));

    // The mode button switches the order and keeps the choice in the preferences.
    lookup.SwapFirstNameButtonClick();
    EXPECT_FALSE(lookup.GoesByMode());
    EXPECT_EQ(lookup.SwapFirstNameButton->text(), QStringLiteral("Use Goes By instead of First Name"));
    // A fresh preferences object reread from the data path shows that the switch was written to
    // disk.
    TPreferences reread;
    ASSERT_TRUE(reread.LoadPreferences(Program().DataPath));
    EXPECT_FALSE(reread.PickersUseGoesBy());
}

TEST_P(ArchiveTest, FindIndividualsGoesToTheRowAndTypingCorrectsIt)
{
    auto form = window();
    // This hook replaces the modal lookup by typing "zel" and choosing, which puts the window on
    // Zeller.
    form->ShowLookup = [](TArchiveLookupForm& lookup) {
        qel::test::typeInto(lookup.List()->SearchEdit(), QStringLiteral("zel"));
        lookup.CallNameButtonClick();
        return true;
    };
    form->SearchButtonClick();
    EXPECT_EQ(form->LastNameEdit->text(), QStringLiteral("Zeller"));
    form->ClerkCommentsEdit->clear();
    qel::test::typeInto(form->ClerkCommentsEdit, QStringLiteral("to Dayton, Ohio"));
    // The scripted Yes answers the save question that closing the window asks about the edited
    // comment.
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this archived name?"));
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Clerk Comments\" FROM \"Archive\" WHERE \"Last Name\" = 'Zeller'")).toString(),
              QStringLiteral("to Dayton, Ohio"));
}

TEST_P(ArchiveTest, ConfidentialCommentsAndEditingFollowTheGroup)
{
    db.exec(QStringLiteral("UPDATE \"Archive\" SET \"Confidential Comments\" = 'pastoral note'"));
    {
        // General Access hides and disables the confidential memo but leaves the archive fields
        // editable.
        db.setAccessPolicy(std::make_shared<GroupRightsPolicy>(QStringLiteral("General Access")));
        auto form = window();
        EXPECT_TRUE(form->ConfidentialMemo->toPlainText().isEmpty());
        EXPECT_FALSE(form->ConfidentialMemo->isEnabled());
        EXPECT_TRUE(form->ArchiveFields->isEnabled());
        EXPECT_TRUE(form->FormClose());
    }
    {
        // Read Only Full Access shows the memo text but disables the archive fields.
        db.setAccessPolicy(std::make_shared<GroupRightsPolicy>(QStringLiteral("Read Only Full Access")));
        auto form = window();
        EXPECT_EQ(form->ConfidentialMemo->toPlainText(), QStringLiteral("pastoral note"));
        EXPECT_FALSE(form->ArchiveFields->isEnabled());
        EXPECT_TRUE(form->FormClose());
    }
    // Clearing the policy stops the last group's rights from applying to later statements.
    db.setAccessPolicy(nullptr);
}

TEST_P(ArchiveTest, AListThatFindsNobodySaysSoAndTheStatisticsStillCount)
{
    auto form = window();
    form->rbScreen->setChecked(true);
    // No archived row falls in 1990, so every list comes up empty.
    form->StartDateEdit->setDate(QDate(1990, 1, 1));
    form->EndDateEdit->setDate(QDate(1990, 12, 31));
    int previews = 0;
    form->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++previews; };
    for (ArchiveOutputForm output : {ArchiveOutputForm::Basic, ArchiveOutputForm::FullInformation}) {
        form->OutputFormCombo->setCurrentIndex(int(output));
        prompts.clear();
        form->BeginPrintingButtonClick();
        // Each empty list gives exactly one prompt, cleared before each run.
        ASSERT_EQ(prompts.shown().size(), 1U);
        EXPECT_EQ(prompts.lastText(),
                  QStringLiteral("No names were found in the archive for the dates and leave reason you selected."));
    }
    EXPECT_EQ(previews, 0);
    // No run was recorded, so neither empty list started a print.
    EXPECT_FALSE(form->Column->LastRun.has_value());
    form->OutputFormCombo->setCurrentIndex(int(ArchiveOutputForm::Statistics));
    // Statistics still previews with no rows, since it counts every reason of the list, 0s
    // included.
    form->BeginPrintingButtonClick();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(form->FormClose());
}

TEST_P(ArchiveTest, PrintingWithoutDatesIsRefused)
{
    auto form = window();
    // The window opens with no dates entered, so printing is refused before any run starts.
    form->BeginPrintingButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a date range before you can print!"));
    EXPECT_FALSE(form->Column->LastRun.has_value());
    EXPECT_TRUE(form->FormClose());
}

} // namespace

QEL_ON_EVERY_BACKEND(ArchiveTest);
