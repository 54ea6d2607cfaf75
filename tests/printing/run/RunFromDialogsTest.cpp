/*
 * Drives a print-names model the way its selection dialogs and newsletter wizard leave it, then
 * checks that the resulting request reaches the secondary filters and the print run. Each test
 * sets dialog values or form controls on model and builds a request with request(). It then either
 * calls PassesSecondaryFilters through passes(), or hands the request to a PrintRunDriver whose
 * preview hook captures the finished document. SetUp adds one visit and three attendance rows to
 * the parameterized data set. TearDown clears the program-wide attendance grid dates that one test
 * sets.
 */
#include "printing/names/PrintNamesModel.h"
#include "printing/params/tPrintParms.h"
#include "printing/outputs/PersonLookups.h"
#include "printing/outputs/SecondaryFilters.h"
#include "printing/run/PrintRunDriver.h"
#include "printing/wizard/TNewsLabelsWizardForm.h"

#include "platform/report/ReportDump.h"

#include "core/ProgramState.h"

#include "../PrintRequests.h"
#include "../PrintingSet.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

// What the selection dialogs leave in the window's model reaches the run's filters and headlines.

namespace {

// Discards every status update so the driver can run without a visible display.
class SilentDisplay : public PrintStatusDisplay {
public:
    void setStatusText(const QString&) override {}
    void setCountText(const QString&) override {}
    void setAbortEnabled(bool) override {}
};

// The iterative reports dialog answered with the statuses and the item-alone headline, or with
// what a test gives it.
class IterativeDialogs final : public PrintNamesDialogs {
public:
    explicit IterativeDialogs(PrintNamesModel& model, std::function<void(PrintNamesModel&)> answer = {})
        : model_(model), answer_(std::move(answer))
    {
    }
    QStringList PickFromMenu(qel::core::PickListId) override { return {}; }
    // Returns true in both branches. A given answer replaces the default statuses entirely, so a
    // test's lambda must set every iterative field it relies on.
    bool IterativeReportsSelection() override
    {
        if (answer_) {
            answer_(model_);
            return true;
        }
        model_.IterativeReportField = IterativeField::MembershipStatus;
        model_.IterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor")};
        model_.IterativeHeadlineMode = IterativeHeadline::ItemAlone;
        return true;
    }
    void SelectAttendance() override {}
    void SelectVisitation() override {}
    void SelectDates() override {}
    QStringList QuickListCategories() override { return {}; }

private:
    PrintNamesModel& model_;
    std::function<void(PrintNamesModel&)> answer_;
};

class RunFromDialogsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Ana gets the single visit the visits test filters by, dated 10 February 2009.
        data.db.exec(QStringLiteral("INSERT INTO \"Visits\" (\"Indiv ID Num\", \"Visit Date\", \"Visitor\") VALUES (?, ?, ?)"),
                     {data.ana, QStringLiteral("2009-02-10"), QStringLiteral("Pastor Ruth")});
        // Tommy is present at Sunday School on three February Sundays, and the attendance test
        // counts these against its thresholds.
        for (const char* date : {"2009-02-01", "2009-02-08", "2009-02-15"})
            data.db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
                         {data.tommy, QString::fromLatin1(date), QStringLiteral("Sunday School")});
    }
    // The grid dates live in program-wide state. They are cleared here, or a later test's request
    // would pick up the dates the attendance test set.
    void TearDown() override { Program().AttendanceGridDates.clear(); }

    // The request of the model as "Begin Printing" builds it.
    PrintRequest request()
    {
        tPrintParms parms;
        // Each call rereads the model, so a test sees its latest dialog values and checkbox
        // states. The parms conversion is expected to succeed for every form state used here.
        EXPECT_TRUE(model.FormToPrintParms(parms));
        PrintRequest r = model.Request(parms);
        // Fixing today at 1 March 2009 keeps any date-relative choice stable against the February
        // test rows.
        r.choices.today = QDate(2009, 3, 1);
        return r;
    }
    bool passes(const PrintRequest& r, qint32 family, qint32 person)
    {
        return PassesSecondaryFilters(r.choices, lookups, family, person);
    }

    // data is declared before lookups, so it is constructed first and lookups is built on its
    // database.
    PrintingSet data{GetParam()};
    PersonLookups lookups{data.db};
    PrintNamesModel model;
    qel::test::ScriptedPrompts prompts;
};

} // namespace

TEST_P(RunFromDialogsTest, TheVisitsDialogsRangeFiltersOnlyWhileItsBoxIsTicked)
{
    // The range covers Ana's 10 February visit. With the box unticked, the request carries no
    // visits criterion and John still passes.
    model.DialogValues.visits = VisitsCriterion{QString(), QDate(2009, 2, 1), QDate(2009, 2, 28)};
    model.form().setChecked(QStringLiteral("cbVisitation"), false);
    EXPECT_FALSE(request().choices.criteria.visits.has_value());
    EXPECT_TRUE(passes(request(), data.smiths, data.john));

    model.form().setChecked(QStringLiteral("cbVisitation"), true);
    const PrintRequest r = request();
    ASSERT_TRUE(r.choices.criteria.visits.has_value());
    EXPECT_TRUE(passes(r, data.garcias, data.ana));
    EXPECT_FALSE(passes(r, data.smiths, data.john));  // no visit in February

    // Moving the start to 11 February leaves Ana's only visit outside the range.
    model.DialogValues.visits.from = QDate(2009, 2, 11);  // the visit was the day before
    EXPECT_FALSE(passes(request(), data.garcias, data.ana));
}

TEST_P(RunFromDialogsTest, TheAttendanceDialogsCriterionAndItsAbsenceDates)
{
    AttendanceCriterion& a = model.DialogValues.attendance;
    a.kind = AttendanceCriterion::Kind::PresentCount;
    a.event = QStringLiteral("Sunday School");
    a.from = QDate(2009, 2, 1);
    a.to = QDate(2009, 2, 28);
    a.countMode = AttendanceCriterion::CountMode::AtLeast;
    // Tommy has three attendances in the range, so an at-least-3 count passes him; John has none.
    a.count = 3;
    model.form().setChecked(QStringLiteral("cbAttendance"), true);
    EXPECT_TRUE(passes(request(), data.smiths, data.tommy));
    EXPECT_FALSE(passes(request(), data.smiths, data.john));

    // An absence count counts over the dates its dialog listed, not the grid's.
    a.kind = AttendanceCriterion::Kind::AbsenceCount;
    a.countMode = AttendanceCriterion::CountMode::Exactly;
    a.count = 1;
    // Strings in month/day/year form become the request's dates, as the next assertion shows.
    Program().AttendanceGridDates = {QStringLiteral("02/08/2009"), QStringLiteral("02/22/2009")};
    const PrintRequest r = request();
    EXPECT_EQ(r.choices.attendanceGridDates, (QList<QDate>{QDate(2009, 2, 8), QDate(2009, 2, 22)}));
    // Tommy attended on 8 February but not on 22 February, which is one absence and matches
    // exactly 1.
    EXPECT_TRUE(passes(r, data.smiths, data.tommy));
    EXPECT_FALSE(passes(r, data.smiths, data.john));  // absent twice

    // Unticking drops the criterion, so John passes again despite his two absences.
    model.form().setChecked(QStringLiteral("cbAttendance"), false);
    EXPECT_TRUE(passes(request(), data.smiths, data.john));
}

TEST_P(RunFromDialogsTest, AnIterativeRunTakesTheDialogsHeadlineChoice)
{
    SilentDisplay display;
    PrintRunDriver driver(data.db, display);
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    driver.hooks.preview = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { previewed = doc; };

    model.form().choose(QStringLiteral("OutputFormCombo"), 6);
    model.form().setGroupValue(QStringLiteral("NameOnlyLayout"), 3);
    model.form().setText(QStringLiteral("HeaderEdit"), QStringLiteral("Names"));
    // Before the iterative option is clicked, the headline mode stays at its default.
    EXPECT_EQ(request().iterativeHeadlineMode, IterativeHeadline::AsDefined);  // not an iterative run
    IterativeDialogs dialogs(model);
    // The dialogs are installed before the click, because ItemAlone is set only by
    // IterativeDialogs and the request below must carry it.
    model.SetDialogs(&dialogs);
    model.form().click(QStringLiteral("rbIterativeReports"));
    PrintRequest r = request();
    EXPECT_EQ(r.iterativeHeadlineMode, IterativeHeadline::ItemAlone);
    r.destination = PrintDestination::Screen;
    tPrintParms parms;
    parms.SetDefaults();
    // Delivery is asserted before previewed is dereferenced, since previewed stays null unless the
    // preview hook ran.
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    // There is one page per iterative item, each starting with that item's name: Member, then
    // Visitor.
    ASSERT_EQ(previewed->pageCount(), 2);
    EXPECT_EQ(PageTexts(*previewed, 0).first(), QStringLiteral("Member"));
    EXPECT_EQ(PageTexts(*previewed, 1).first(), QStringLiteral("Visitor"));
}

// Two church offices, each a section headed by its name, of the people of one affiliation; the
// apostrophe in the affiliation is a plain character of a bound value.
TEST_P(RunFromDialogsTest, AnIterativeRunOverTwoOfficesOfOneAffiliationPrintsASectionEach)
{
    // The affiliation with its apostrophe is passed as a bound parameter, and the dialog answer
    // below filters by the same string.
    for (const qint32 person : {data.john, data.mary})
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Affiliation\" = ? WHERE \"Indiv ID Num\" = ?"),
                     {QStringLiteral("St. Mark's"), person});
    SilentDisplay display;
    PrintRunDriver driver(data.db, display);
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    driver.hooks.preview = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { previewed = doc; };

    model.form().choose(QStringLiteral("OutputFormCombo"), 6);
    model.form().setGroupValue(QStringLiteral("NameOnlyLayout"), 3);
    model.form().setText(QStringLiteral("HeaderEdit"), QStringLiteral("Offices"));
    // This answer replaces the default membership statuses with two offices and restricts them to
    // the affiliation set above.
    IterativeDialogs dialogs(model, [](PrintNamesModel& m) {
        m.IterativeReportField = IterativeField::Office;
        m.IterativeItems = {QStringLiteral("Choir"), QStringLiteral("Youth Choir")};
        m.IterativeAffiliation = QStringLiteral("St. Mark's");
        m.IterativeHeadlineMode = IterativeHeadline::ItemAlone;
    });
    model.SetDialogs(&dialogs);
    model.form().click(QStringLiteral("rbIterativeReports"));
    PrintRequest r = request();
    r.destination = PrintDestination::Screen;
    tPrintParms parms;
    parms.SetDefaults();
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    ASSERT_EQ(previewed->pageCount(), 2);
    EXPECT_EQ(PageTexts(*previewed, 0).first(), QStringLiteral("Choir"));
    EXPECT_EQ(PageTexts(*previewed, 1).first(), QStringLiteral("Youth Choir"));
    // The golden file pins the full content of both sections beyond their headlines.
    qel::test::expectGolden(QStringLiteral("printing/golden/IterativeOfficesOfOneAffiliation.txt"),
                            qel::report::dumpDocument(*previewed));
}

// The newsletter wizard answered by keyboard with its defaults (all names, 3-up labels, the
// screen first), then Begin Printing: labels of the names on the newsletter list only.
TEST_P(RunFromDialogsTest, NewsletterLabelsFromTheWizardGoToTheNewsletterNamesOnly)
{
    // These two people get the newsletter flag, so their labels must appear in the run.
    for (const qint32 person : {data.john, data.ana})
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Get Newsletter\" = ? WHERE \"Indiv ID Num\" = ?"),
                     {1, person});
    SilentDisplay display;
    PrintRunDriver driver(data.db, display);
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    driver.hooks.preview = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { previewed = doc; };

    {
        // The enclosing block destroys the wizard before the request is built, leaving only what
        // it wrote into model.
        TNewsLabelsWizardForm wizard(model);
        auto* next = wizard.findChild<QPushButton*>(QStringLiteral("NextButton"));
        ASSERT_NE(next, nullptr);
        // Four Next presses step through the wizard's pages with each page's defaults. Focus is
        // set each time so the Space key reaches the button.
        for (int page = 0; page < 4; ++page) {
            next->setFocus();
            QTest::keyClick(next, Qt::Key_Space);
        }
        ASSERT_EQ(wizard.result(), QDialog::Accepted);
    }
    PrintRequest r = request();
    // The wizard's default destination is the screen, which routes the run to the preview hook.
    ASSERT_EQ(r.destination, PrintDestination::Screen);
    tPrintParms parms;
    parms.SetDefaults();
    ASSERT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Delivered);
    const QString dump = qel::report::dumpDocument(*previewed);
    EXPECT_TRUE(dump.contains(QStringLiteral("Jack Smith"))) << qPrintable(dump);
    EXPECT_TRUE(dump.contains(QStringLiteral("Ana Garcia"))) << qPrintable(dump);
    // A name outside the newsletter list must not appear; the golden file then pins the whole
    // three-up label layout.
    EXPECT_FALSE(dump.contains(QStringLiteral("Karen"))) << qPrintable(dump);
    qel::test::expectGolden(QStringLiteral("printing/golden/NewsletterLabels3Up.txt"), dump);
}

// Registers the parameterized fixture, so each test runs once for every parameter the macro
// supplies.
QEL_ON_EVERY_BACKEND(RunFromDialogsTest);
