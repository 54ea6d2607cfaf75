/*
 * Tests the helpers and routines behind the offices, visitation, comments-only, statistics and
 * dates outputs. Free tests check the small pure helpers: grid rows, family-status texts,
 * visit-file filtering, picture sizing and which routine the dispatcher picks. The
 * OfficesVisitationTest fixture builds on PrintRunTest. Its SetUp seeds one congregation with
 * offices, office history and interest, talents, visits and a picture file, then prints through
 * `print` or the driver. Most printed tests compare the dumped document with a golden file, so any
 * layout change shows up as a golden difference.
 */
#include "printing/outputs/CommentsOnly.h"
#include "printing/outputs/DatesList.h"
#include "printing/outputs/OfficesReports.h"
#include "printing/outputs/Statistics.h"
#include "printing/outputs/VisitationReports.h"
#include "printing/run/OutputDispatch.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/profile/ProfileLayout.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::members;

namespace {

using qel::report::ReportDocument;

TEST(CardTextsTest, GridRowsCutEachTextAt20)
{
    const QString long25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // Each of the six texts is cut to its first 20 characters before it is joined as "caption\t:
    // value", tab after tab. Here the 25-letter value loses its last five letters, "UVWXY".
    EXPECT_EQ(BuildCardGridRow(QStringLiteral("Age"), QStringLiteral("47"), QStringLiteral("Birth"),
                               QStringLiteral("12/5/1961"), QStringLiteral("SS Div"), long25),
              QStringLiteral("Age\t:  47\tBirth\t:  12/5/1961\tSS Div\t:  ABCDEFGHIJKLMNOPQRST"));
    // Empty values still produce their separators, so a row always has three caption/value pairs.
    EXPECT_EQ(BuildCardGridRow(long25, {}, {}, {}, {}, {}), QStringLiteral("ABCDEFGHIJKLMNOPQRST\t:  \t\t:  \t\t:  "));
}

TEST(CardTextsTest, FamilyStatusAbbreviations)
{
    // Only exact spellings are recognised. "Other Dependant" shortens to "Other Dep", while "Other
    // Dependent" (with an e) and any unknown or empty status give an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"Husband", "Husband"},           {"Wife", "Wife"},           {"Single Adult", "Single Adult"},
        {"Single Parent", "Single Parent"}, {"Adult Child", "Adult Child"}, {"Partner", "Partner"},
        {"Minor Child", "Child"},         {"Other Dependant", "Other Dep"}, {"Other Dependent", ""},
        {"Organization", ""},             {"Independent Minor", ""},  {"", ""}};
    for (const auto& [status, shown] : cases)
        EXPECT_EQ(CardFamilyStatus(QLatin1String(status)), QLatin1String(shown)) << status;
}

TEST(CardTextsTest, EmptyDatesAndTheVisitationFile)
{
    // A null QDate prints as an empty string, not as a placeholder date.
    EXPECT_EQ(DateTextOrEmpty(QDate()), QString());
    EXPECT_EQ(DateTextOrEmpty(QDate(2009, 3, 1)), QStringLiteral("3/1/2009"));
    // The six cases pin the filter's truth table. All passes everyone, InFile passes only people
    // with visits, and NotInFile passes only people without.
    const struct {
        VisitationNames names;
        bool visited, passes;
    } cases[] = {{VisitationNames::All, false, true},      {VisitationNames::All, true, true},
                 {VisitationNames::InFile, true, true},    {VisitationNames::InFile, false, false},
                 {VisitationNames::NotInFile, true, false}, {VisitationNames::NotInFile, false, true}};
    for (const auto& c : cases)
        EXPECT_EQ(PassesVisitationFileTest(c.names, c.visited), c.passes) << int(c.names) << c.visited;
}

TEST(CardTextsTest, RapSheetPictureFitsItsRectangle)
{
    // Each case keeps the picture's pixel proportions. 300x200 (3:2) gives 2.4 by 1.6 inches,
    // 100x200 gives 1 by 2, and a square gives 2 by 2.
    const struct {
        QSize pixels;
        QSizeF inches;
    } cases[] = {{{300, 200}, {2.4, 1.6}}, {{100, 200}, {1.0, 2.0}}, {{200, 200}, {2.0, 2.0}}};
    for (const auto& c : cases) {
        const QSizeF size = PrintedPictureSize(c.pixels);
        EXPECT_NEAR(size.width(), c.inches.width(), 1e-9);
        EXPECT_NEAR(size.height(), c.inches.height(), 1e-9);
    }
}

TEST(OfficesVisitsDispatchTest, EachChoiceReachesItsRoutine)
{
    using Routine = void (*)(PrintRunContext&);
    // The lambda yields a function pointer only when dispatch builds exactly one routine and that
    // routine wraps a plain function of this signature. Any other result becomes nullptr, so the
    // EXPECT_EQ fails instead of crashing.
    const auto routine = [](OutputForm form, const OfficesVisitsChoices& c, DispatchRoad road) -> Routine {
        PrintRunChoices choices;
        choices.officesVisits = c;
        const std::vector<OutputRoutine> routines = OutputRoutinesFor(form, choices, road);
        if (routines.size() != 1)
            return nullptr;
        const Routine* target = routines.front().target<Routine>();
        return target ? *target : nullptr;
    };
    OfficesVisitsChoices rap;
    rap.officesRapSheet = true;
    EXPECT_EQ(routine(OutputForm::OfficesReports, {}, DispatchRoad::Report), &PrintOfficesNamePhone);
    EXPECT_EQ(routine(OutputForm::OfficesReports, rap, DispatchRoad::Report), &PrintOfficesRapSheet);
    // A rap sheet on the RTF road falls back to the name-and-phone list, so the rap-sheet flag
    // alone does not decide the routine.
    EXPECT_EQ(routine(OutputForm::OfficesReports, rap, DispatchRoad::Rtf), &PrintOfficesNamePhone);  // the RTF writer: the list only
    const Routine visitation[] = {&PrintVisitationReportCards, &PrintVisitationRoster, &PrintVisitationLog,
                                  &PrintVisitationHistory};
    // Casting 0..3 to VisitationReport assumes the enum order Cards, Roster, Log, History, which
    // matches the routine array. Each report must map to the same routine on all three roads.
    for (int report = 0; report < 4; ++report) {
        OfficesVisitsChoices c;
        c.visitationReport = VisitationReport(report);
        for (DispatchRoad road : {DispatchRoad::Report, DispatchRoad::Rtf, DispatchRoad::Iterative})
            EXPECT_EQ(routine(OutputForm::VisitationReports, c, road), visitation[report]) << report;
    }
    OfficesVisitsChoices families;
    families.statisticsFamilyData = true;
    EXPECT_EQ(routine(OutputForm::CommentsOnly, {}, DispatchRoad::Rtf), &PrintCommentsOnly);
    EXPECT_EQ(routine(OutputForm::Statistics, families, DispatchRoad::Rtf), &PrintFamilyStatistics);
    EXPECT_EQ(routine(OutputForm::Statistics, {}, DispatchRoad::Report), &PrintIndividualStatistics);
    EXPECT_EQ(routine(OutputForm::Dates, {}, DispatchRoad::Iterative), &PrintDatesList);
}

// The congregation with visits, past and wished-for offices, talents and a picture.
class OfficesVisitationTest : public PrintRunTest {
protected:
    // Program() is process-wide state, so the pictures folder is saved here and restored in
    // TearDown; otherwise later tests would look in a deleted temporary folder.
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        SetUserFieldCaptions();
        Program().GlobalLocalPreferences.setLineShade(15);
        savedPictures = QString(Program().PicturesFolder);
        ASSERT_TRUE(QDir(pictures.path()).mkdir(QStringLiteral("p")));
        Program().PicturesFolder = pictures.file(QStringLiteral("p"));
        // A 300x200 image is written so that the rap-sheet test can expect the 2.4 by 1.6 inch
        // size checked by PrintedPictureSize.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(pictures.file(QStringLiteral("p/john.jpg")), "JPG"));
        qel::db::Connection& db = data.db;
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Pic File\" = ?, \"SS Dept\" = ?, \"Quick Comments\" = ?, "
                               "\"Get Newsletter\" = 1, \"Last Visit\" = ?, \"Anniversary\" = ? WHERE \"Indiv ID Num\" = ?"),
                {QStringLiteral("john.jpg"), QStringLiteral("Adults"), QStringLiteral("Call after 5"),
                 QStringLiteral("2009-02-10"), QStringLiteral("1985-06-15"), data.john});
        db.exec(QStringLiteral("UPDATE \"Offices\" SET \"Position\" = ?, \"Term Start\" = ? WHERE \"Indiv ID Num\" = ?"),
                {QStringLiteral("Director"), QStringLiteral("2008-01-01"), data.john});
        // Nineteen offices give Robert more office lines than his address block has, which is what
        // the OfficesBesideTheAddressBlock spacing check relies on.
        for (const char* office : {"Elder", "Treasurer", "Usher", "Trustee", "Greeter", "Nursery Helper", "Finance Committee",
                                   "Worship Committee", "Lector", "Acolyte Coordinator", "Property Committee",
                                   "Stewardship Committee", "Youth Advisor", "Vacation Bible School", "Church Council",
                                   "Altar Guild", "Memorial Committee", "Evangelism Committee", "Cemetery Board"})
            data.office(data.robert, QLatin1String(office));
        // History and interest rows give John past and wished-for offices alongside his current
        // "Director" position.
        db.exec(QStringLiteral("INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\", \"Position\", \"Term Start\", "
                               "\"Term End\") VALUES (?, ?, ?, ?, ?)"),
                {data.john, QStringLiteral("Deacon"), QStringLiteral("Chair"), QStringLiteral("2001-01-01"),
                 QStringLiteral("2004-12-31")});
        db.exec(QStringLiteral("INSERT INTO \"OfficesInterest\" (\"Indiv ID Num\", \"Office\", \"Position\") VALUES (?, ?, ?)"),
                {data.john, QStringLiteral("Elder"), QString()});
        for (const char* talent : {"Piano", "Carpentry"})
            db.exec(QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)"),
                    {data.john, QLatin1String(talent)});
        db.exec(QStringLiteral("INSERT INTO \"Activities\" (\"Indiv ID Num\", \"Activity\") VALUES (?, ?)"),
                {data.mary, QStringLiteral("Bible study")});
        db.exec(QStringLiteral("INSERT INTO \"User1\" (\"Indiv ID Num\", \"User 1 Item\") VALUES (?, ?)"),
                {data.john, QStringLiteral("Visiting")});
        // John: three visits, entered out of date order; Mary one, at home.
        visit(data.john, "2009-02-10", "Pastor Dahl", "Hospital", "Recovering well.");
        // This visit is inserted second but is the earliest by date. The Log test then proves the
        // latest visit is chosen by date rather than by insertion order.
        visit(data.john, "2008-11-02", "Deacon Ruth", "", "Brought a meal.");
        visit(data.john, "2008-12-24", "Pastor Dahl", "Home", "Christmas communion.");
        visit(data.mary, "2009-01-15", "Deacon Ruth", "Home", "Asked about the choir.");
    }
    void TearDown() override { Program().PicturesFolder = savedPictures; }

    void visit(qint32 person, const char* date, const char* visitor, const char* type, const QString& comments)
    {
        // The visit type may be an empty string, which the Log text handles by omitting the "(...
        // visit)" suffix only where a type exists.
        data.db.exec(QStringLiteral("INSERT INTO \"Visits\" (\"Indiv ID Num\", \"Visit Date\", \"Visitor\", \"Visit Type\", "
                                    "\"Visitor Comments\") VALUES (?, ?, ?, ?, ?)"),
                     {person, QLatin1String(date), QLatin1String(visitor), QLatin1String(type), comments});
    }

    PrintRequest request(OutputForm form, QList<qint64> ids = {})
    {
        // Every request in this fixture goes through chosenRequest with the same name, so all
        // outputs share one selection set-up.
        return chosenRequest(form, QStringLiteral("Pastoral Care"), ids);
    }

    PrintRequest visitation(VisitationReport report, QList<qint64> ids = {})
    {
        PrintRequest r = request(OutputForm::VisitationReports, ids);
        r.choices.officesVisits.visitationReport = report;
        // All names is set so that the visit-file filter drops nobody; NamesNotInTheVisitationFile
        // overrides it per run.
        r.choices.officesVisits.visitationNames = VisitationNames::All;
        return r;
    }

    qel::test::TempFolder pictures;
    QString savedPictures;
};

} // namespace

TEST_P(OfficesVisitationTest, OfficesBesideTheAddressBlock)
{
    const ReportDocument& doc = print(request(OutputForm::OfficesReports, {data.robert, data.john, data.mary, data.pat}));
    const QStringList all = PageTexts(doc);
    EXPECT_TRUE(all.contains(QStringLiteral("Apt 4")));  // John's block has six lines
    // Robert's offices take more lines than his block: John starts one empty line below them.
    const auto y = [&doc](const QString& text) {
        for (const auto* item : doc.texts(0))
            if (qel::report::StyleCodes::strip(item->text) == text)
                return item->y;
        return -1.0;
    };
    // John's name must start more than 0.57 below Robert's last phone line, so his block cannot
    // overlap Robert's longer office column.
    EXPECT_GT(y(QStringLiteral("John Smith")), y(QStringLiteral("555-444-5555")) + 0.19 * 3);
    EXPECT_TRUE(all.contains(QStringLiteral("Youth Choir")));
    // The totals line counts the four requested names.
    EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 4")));
    qel::test::expectGolden(QStringLiteral("printing/golden/OfficesNamePhone.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, RapSheetIsAPagePerPersonWithPictureAndOffices)
{
    // Mary's picture name reaches outside the pictures folder: no picture.
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Pic File\" = ? WHERE \"Indiv ID Num\" = ?"),
                 {QStringLiteral("../p/john.jpg"), data.mary});
    PrintRequest r = request(OutputForm::OfficesReports, {data.john, data.pat, data.mary});
    r.choices.officesVisits.officesRapSheet = true;
    const ReportDocument& doc = print(r);
    // One page per person: three people give three pages, in name order.
    ASSERT_EQ(doc.pageCount(), 3);
    // John, Mary, Pat in name order; John's picture is 2.4 by 1.6 inches.
    int pictures = 0;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const auto& item : doc.items(page))
            if (item.kind == qel::report::PrimitiveKind::Image) {
                ++pictures;
                EXPECT_NEAR(item.width, 2.4, 1e-6);
                EXPECT_NEAR(item.height, 1.6, 1e-6);
            }
    // Only John's picture is drawn; Pat has none and Mary's path is refused.
    EXPECT_EQ(pictures, 1);
    // Rap sheets carry no "Names Printed" total, unlike the name-and-phone list.
    EXPECT_FALSE(PageTexts(doc).join(QLatin1Char('|')).contains(QStringLiteral("Names Printed")));
    qel::test::expectGolden(QStringLiteral("printing/golden/OfficesRapSheet.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, RapSheetStopsWhenAborted)
{
    // "&Abort Printing" is clicked while the second person is counted.
    AbortingRun aborting(data.db, 2);
    PrintRunDriver& abortable = aborting.driver;
    PrintRequest r = request(OutputForm::OfficesReports);
    r.choices.officesVisits.officesRapSheet = true;
    // The request has no chosen ids, so the whole congregation is walked until the abort.
    abortable.BeginPrinting(r);
    ASSERT_TRUE(abortable.lastDocument());
    // Robert Brown and Ana Garcia, then no one: Susan Jones would be third.
    const QStringList all = PageTexts(*abortable.lastDocument());
    EXPECT_TRUE(all.contains(QStringLiteral("Ana Garcia")));
    EXPECT_FALSE(all.contains(QStringLiteral("Susan Jones")));
}

TEST_P(OfficesVisitationTest, CardsTwoAPage)
{
    // Two cards fit a page, so three people need two pages, with Mary on the second.
    const ReportDocument& doc = print(visitation(VisitationReport::Cards, {data.john, data.mary, data.robert}));
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList second = PageTexts(doc, 1);
    EXPECT_TRUE(second.contains(QStringLiteral("Mrs. Mary Smith")) || second.join(QLatin1Char('|')).contains(QStringLiteral("Mary")));
    EXPECT_TRUE(PageTexts(doc, 0).join(QLatin1Char('|')).contains(QStringLiteral("OFFICES: Youth Choir")));
    qel::test::expectGolden(QStringLiteral("printing/golden/VisitationCards.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, RosterShadesEveryOtherLine)
{
    const ReportDocument& doc = print(visitation(VisitationReport::Roster, {data.john, data.mary, data.robert, data.pat}));
    // The roster is laid out in landscape.
    EXPECT_EQ(doc.page(0).setup.orientation, qel::report::Orientation::Landscape);
    const QStringList all = PageTexts(doc);
    EXPECT_TRUE(all.contains(QStringLiteral("2/10/2009")));
    // A person without a last visit shows the dash placeholder instead of an empty date.
    EXPECT_TRUE(all.contains(QStringLiteral("--/--/----")));
    qel::test::expectGolden(QStringLiteral("printing/golden/VisitationRoster.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, LogShowsTheLastVisit)
{
    const ReportDocument& doc = print(visitation(VisitationReport::Log, {data.john, data.mary, data.robert}));
    const QStringList all = PageTexts(doc);
    // The log prints the latest visit's comment followed by its type in parentheses. John's
    // 2009-02-10 hospital visit is shown and his older ones are not.
    EXPECT_TRUE(all.contains(QStringLiteral("Recovering well. (Hospital visit)")));
    EXPECT_FALSE(all.contains(QStringLiteral("Brought a meal.")));
    EXPECT_TRUE(all.contains(QStringLiteral("Asked about the choir. (Home visit)")));
    qel::test::expectGolden(QStringLiteral("printing/golden/VisitationLog.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, HistoryGoesOnAcrossPagesUnderItsHeading)
{
    // Karen's visits fill more than a page; none is printed below the bottom margin.
    for (int i = 1; i <= 45; ++i)
        visit(data.karen, QStringLiteral("2007-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).toLatin1().constData(),
              "Elder Kim", "", QStringLiteral("Visit number %1.").arg(i));
    const ReportDocument& doc = print(visitation(VisitationReport::History, {data.john, data.karen}));
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList all = PageTexts(doc);
    // The person's name is printed only beside his first visit row, not on each visit.
    EXPECT_EQ(all.count(QStringLiteral("John Smith")), 1);  // the name on the first visit only
    // The "Name" column heading is repeated once on every page.
    EXPECT_EQ(all.count(QStringLiteral("Name")), doc.pageCount());
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const auto* item : doc.texts(page))
            EXPECT_LE(item->y, 10.5 + 1e-6);
    qel::test::expectGolden(QStringLiteral("printing/golden/VisitationHistory.txt"), qel::report::dumpDocument(doc));
}

TEST_P(OfficesVisitationTest, NamesNotInTheVisitationFile)
{
    // Robert and Susan both get a visit, so both are in the visit file.
    for (qint32 person : {data.robert, data.susan})
        visit(person, "2009-01-01", "Pastor Dahl", "", QString());
    // All four visitation reports must honour the names filter the same way.
    for (int report = 0; report < 4; ++report) {
        SCOPED_TRACE(report);
        PrintRequest r = visitation(VisitationReport(report), {data.robert, data.susan});
        r.choices.officesVisits.visitationNames = VisitationNames::NotInFile;
        const PrintOutcome outcome = driver.BeginPrinting(r);
        // With NotInFile, both visited people are filtered out, so zero names print and neither
        // surname appears.
        EXPECT_EQ(outcome.names, 0);
        const QStringList all = driver.lastDocument() ? PageTexts(*driver.lastDocument()) : QStringList();
        EXPECT_TRUE(all.filter(QStringLiteral("Brown")).isEmpty());
        EXPECT_TRUE(all.filter(QStringLiteral("Jones")).isEmpty());
        r.choices.officesVisits.visitationNames = VisitationNames::InFile;
        // Switching the same request to InFile prints both names.
        EXPECT_EQ(driver.BeginPrinting(r).names, 2);
    }
}

// The fixture runs once per database backend.
QEL_ON_EVERY_BACKEND(OfficesVisitationTest);
