/*
 * Tests the bulk-mail presort at two levels. PresortBulkMail takes a list of ZIPs and an ADC table
 * and returns labels in which each bundle opens with a marker label whose last line names the
 * bundle kind. The first tests read those results directly, using the shipped table.
 * BulkMailLabelsTest then prints mailing labels through PrintRunDriver on the test data, with a
 * table in the work folder, and checks page texts, prompts, status texts, label positions and a
 * golden dump. The fixture writes that table in SetUp; tests that need it missing, damaged or
 * unchanged from the shipped file replace it first.
 */
#include "printing/presort/AdcTable.h"
#include "printing/presort/BulkMailPresort.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace qel::printing;
using namespace qel::widgets;

namespace {

using Pass = PresortLabel::Pass;
using qel::report::ReportDocument;

// Both the pure presort tests and the printing fixture read this one shipped file.
QString shippedTablePath()
{
    return QDir(qel::test::testSourceDir()).filePath(QStringLiteral("../src/printing/presort/QELPresortADC.txt"));
}

AdcTable shippedAdcTable()
{
    // Here a parse failure silently gives an empty table, and the bundle checks then fail instead.
    return AdcTable::Parse(QString::fromLatin1(qel::test::readFile(shippedTablePath()))).value_or(AdcTable());
}

// The markers of a presort as (pass, names in the bundle, last marker line).
struct Bundle {
    Pass pass;
    int names;
    QString labeledAs;
    friend bool operator==(const Bundle&, const Bundle&) = default;
};

// Each marker starts a new entry, and every following name label adds one to it. A name before any
// marker is not counted.
std::vector<Bundle> bundlesOf(const PresortedLabels& presorted)
{
    std::vector<Bundle> bundles;
    for (const PresortLabel& label : presorted.labels) {
        if (label.isMarker())
            bundles.push_back({label.pass, 0, presorted.marker(label).last()});
        else if (!bundles.empty())
            ++bundles.back().names;
    }
    return bundles;
}

// The names "Name 1", "Name 2"... (their index and one) of `zips`.
BulkMailZips recordsOf(const std::vector<std::pair<const char*, int>>& zips)
{
    // Records are added in list order, so record index i is the i-th ZIP written out. For example,
    // {{"44101", 2}, {"", 1}} gives indexes 0 and 1 for 44101 and index 2 for the empty ZIP.
    BulkMailZips records;
    for (const auto& [zip, count] : zips)
        for (int i = 0; i < count; ++i)
            records.add(QString::fromLatin1(zip));
    return records;
}

} // namespace

TEST(BulkMailPresortTest, BundlesOfEachKind)
{
    const AdcTable table = shippedAdcTable();
    const QString five = QStringLiteral("as a \"5\" bundle.");
    const QString three = QStringLiteral("as a \"3\" bundle.");
    const QString mixed = QStringLiteral("as \"X\", or Mixed ADC Names.");
    const QString left = QStringLiteral("incorrectly.");
    const QString notInTable = QStringLiteral("the ADC table.");
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> zips;
        std::vector<Bundle> bundles;
    };
    // In these cases, ten names of one five-digit ZIP make a "5" bundle and nine do not. Names of
    // one prefix make a "3" bundle at ten (9 + 1) or more (9 + 9 = 18), and prefixes sharing an
    // ADC pool into an ADC bundle. Names with a known ADC that reach no bundle go to mixed ADC. In
    // the first case the three 44101 names fall through and are labeled as missing from the ADC
    // table.
    const Case cases[] = {
        {"ten of one ZIP, also last in the list", {{"44101", 3}, {"44102", 10}},
         {{Pass::FiveDigit, 10, five}, {Pass::Leftovers, 3, notInTable}}},
        {"ZIP+4 groups by its first five digits", {{"44101-1111", 6}, {"44101-2222", 4}},
         {{Pass::FiveDigit, 10, five}}},
        {"nine of one ZIP join their prefix", {{"44101", 9}, {"44199", 1}}, {{Pass::ThreeDigit, 10, three}}},
        {"nine and nine of one prefix", {{"44101", 9}, {"44102", 9}}, {{Pass::ThreeDigit, 18, three}}},
        {"an ADC of several prefixes", {{"01001", 4}, {"01201", 3}, {"01701", 3}},
         {{Pass::Adc, 10, QStringLiteral("as ADC SPRINGFIELD MA 010.")}}},
        {"an ADC without a destination line", {{"07001", 5}, {"08801", 5}},
         {{Pass::Adc, 10, QStringLiteral("as ADC 07099.")}}},
        {"what no bundle takes but an ADC knows", {{"01001", 2}, {"02101", 1}, {"99501", 1}},
         {{Pass::MixedAdc, 4, mixed}}},
        {"empty and foreign ZIPs are left over, however many; a prefix the table lacks is named apart",
         {{"", 12}, {"K1A 0B1", 10}, {"99801", 1}, {"00401", 2}},
         {{Pass::Leftovers, 3, notInTable}, {Pass::Leftovers, 22, left}}},
        {"five-digit bundles first, then three, ADC, mixed, leftovers",
         {{"", 1}, {"01001", 10}, {"01201", 1}, {"44101", 10}, {"44102", 5}, {"44103", 5}, {"46301", 1}},
         {{Pass::FiveDigit, 10, five}, {Pass::FiveDigit, 10, five}, {Pass::ThreeDigit, 10, three},
          {Pass::MixedAdc, 2, mixed}, {Pass::Leftovers, 1, left}}},
    };
    // The last case traces every pass. 01001 and 44101 each fill a "5" bundle, and 44102 and 44103
    // make a "3" bundle of ten. 01201 and 46301 are one name each under ADCs 010 and 606, so they
    // go mixed, and the empty ZIP is left over.
    for (const Case& c : cases) {
        const BulkMailZips records = recordsOf(c.zips);
        const PresortedLabels presorted = PresortBulkMail(records, table);
        EXPECT_EQ(bundlesOf(presorted), c.bundles) << c.name;
        // Every name is printed once.
        EXPECT_EQ(int(presorted.labels.size() - c.bundles.size()), int(records.size())) << c.name;
    }
}

TEST(BulkMailPresortTest, ABundleKeepsTheOrderOfTheList)
{
    // Records 0-4 and 15-19 are 44102 and records 5-14 are 44101, so Name 1 is record 0.
    const BulkMailZips records = recordsOf({{"44102", 5}, {"44101", 10}, {"44102", 5}});
    const PresortedLabels presorted = PresortBulkMail(records, shippedAdcTable());
    QStringList names;
    for (const PresortLabel& label : presorted.labels)
        names << (label.isMarker() ? QStringLiteral("marker") : QStringLiteral("Name %1").arg(label.record + 1));
    // The 44101 bundle comes first although its names start sixth in the list. Inside the 44102
    // bundle, names 1-5 and then 16-20 keep list order, so index 11 is its marker and Name 16
    // follows Name 5 at index 17.
    EXPECT_EQ(names.mid(0, 3), (QStringList{QStringLiteral("marker"), QStringLiteral("Name 6"), QStringLiteral("Name 7")}));
    EXPECT_EQ(names.mid(11, 4), (QStringList{QStringLiteral("marker"), QStringLiteral("Name 1"), QStringLiteral("Name 2"),
                                             QStringLiteral("Name 3")}));
    EXPECT_EQ(names.mid(16, 2), (QStringList{QStringLiteral("Name 5"), QStringLiteral("Name 16")}));
}

TEST(BulkMailPresortTest, AListOfMoreThan32767Names)
{
    // Forty thousand records push indexes past 32767. The last label is the last empty-ZIP record,
    // index 39999, and three markers are added.
    const BulkMailZips records = recordsOf({{"44101", 20000}, {"01001", 15000}, {"", 5000}});
    const PresortedLabels presorted = PresortBulkMail(records, shippedAdcTable());
    // Here too the 01001 bundle comes before the larger 44101 bundle.
    EXPECT_EQ(bundlesOf(presorted), (std::vector<Bundle>{{Pass::FiveDigit, 15000, QStringLiteral("as a \"5\" bundle.")},
                                                      {Pass::FiveDigit, 20000, QStringLiteral("as a \"5\" bundle.")},
                                                      {Pass::Leftovers, 5000, QStringLiteral("incorrectly.")}}));
    EXPECT_EQ(presorted.labels.back().record, 39999);
    EXPECT_EQ(qsizetype(presorted.labels.size()), records.size() + 3);
}

namespace {

class BulkMailLabelsTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        // The appended comment line makes the work file differ from the shipped one. This is
        // unlike the unchanged copy in the last test, which draws a question before the run.
        QEL_SET_UP_BASE(PrintRunTest);
        // The table a user keeps in the work folder is the one the run reads: the shipped rows,
        // kept by the office as its own.
        ASSERT_TRUE(qel::test::writeFile(workTablePath(), qel::test::readFile(shippedTablePath()) + "# Our office's copy\n"));
    }

    // Adds count households at zip, each with one single adult. A running counter numbers them
    // across calls, padded to two digits, so every household name is distinct.
    void addNames(const char* zip, int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(++added).rightJustified(2, QLatin1Char('0'));
            const qint32 f = data.addFamily(QStringLiteral("Bulk ") + n, {{"resAddress1", QStringLiteral("%1 Post Rd").arg(n)},
                                                                         {"resCity", "Town"}, {"resState", "ST"},
                                                                         {"resZip", QString::fromLatin1(zip)}});
            data.addPerson(f, 1, QStringLiteral("Bulk"), QStringLiteral("Name ") + n, QStringLiteral("N") + n,
                           {{"Family Status", "Single Adult"}});
        }
    }

    PrintRequest bulk()
    {
        // Asks for three-up mailing labels from label 1, presorted, and not one entry per couple.
        PrintRequest r = ListRequest(OutputForm::MailingLabels, parms, QString());
        r.choices.bulkMail = true;
        r.choices.labelType = LabelType::ThreeUp;
        r.choices.startingLabel = 1;
        r.choices.oneEntryPerCouple = false;
        return r;
    }

    static QString workTablePath()
    {
        return QDir(qel::core::Program().SystemDir.str()).filePath(QString::fromLatin1(AdcTable::FileName));
    }

    int added = 0;
};

// The status panel's texts as a run shows them.
class RecordedStatuses : public PrintStatusDisplay {
public:
    // Keeps every status text in order, so a test can compare the whole sequence.
    void setStatusText(const QString& text) override { texts << text; }
    QStringList texts;
};

} // namespace

TEST_P(BulkMailLabelsTest, PresortedSheetsWithTheirMarkers)
{
    // With the congregation's own names (44101 three times, 44102 twice by the Smiths' mailing
    // address, 44103, 44110, two without a ZIP, and Ana Garcia, whose labels go abroad and who is
    // named rather than sorted at her residence's street line): a "5" bundle of 44101, a "3" bundle
    // of 441, an ADC bundle of 010, three names for the mixed ADC bundle and three left over.
    addNames("44101", 7);
    addNames("44105", 6);
    addNames("01001", 4);
    addNames("01201", 3);
    addNames("01501", 3);
    addNames("07001", 2);
    addNames("02101", 1);
    addNames("K1A 0B1", 1);
    addNames("99999", 1);
    PrintRequest r = bulk();
    r.choices.includeSpouse = true;  // couples named on one label, which is printed once
    const ReportDocument& doc = print(r);
    const QStringList texts = PageTexts(doc);
    // With spouses included, each couple's single label appears once, in the given name order.
    EXPECT_EQ(texts.count(QStringLiteral("John & Mary Smith")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Robert Brown/Susan Jones")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Alex & Samuel Lee")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Samuel & Alex Lee")));
    EXPECT_TRUE(texts.contains(QStringLiteral("as ADC SPRINGFIELD MA 010.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The following 3 names should")));  // mixed ADC
    // The name whose prefix the table lacks is told apart from those abroad or without a ZIP.
    EXPECT_TRUE(texts.contains(QStringLiteral("The following 1 name(s) have")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The following 3 name(s) are")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Names Printed : 37")));
    // The household mailed abroad is left out entirely, its residence street line included, and is
    // named in the closing prompt.
    EXPECT_FALSE(texts.contains(QStringLiteral("Calle Mayor 3")));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The printout leaves out:\rGarcia: mailed abroad, which the presort cannot sort"));
    // The full document dump must match the stored golden file.
    qel::test::expectGolden(QStringLiteral("printing/golden/BulkMailPresort.txt"), qel::report::dumpDocument(doc));
}

TEST_P(BulkMailLabelsTest, AHouseholdNamedByItsLabelTextIsOnePiece)
{
    // The label text stands for the whole household, so no label is printed under a member's own
    // name.
    data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ? WHERE \"Family ID Num\" = ?"),
                 {QStringLiteral("The Smith Family"), data.smiths});
    const QStringList texts = PageTexts(print(bulk()));
    EXPECT_EQ(texts.count(QStringLiteral("The Smith Family")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Thomas Smith")));
}

TEST_P(BulkMailLabelsTest, TheWorkstationsLabelOffsetsPlaceTheLabels)
{
    // The offsets of the labels page, as every other label printout of this workstation uses them;
    // the set's shared offsets are not the ones that were set for this printer.
    qel::core::Program().GlobalLocalPreferences.setLabelOffsetLeft(0.1);
    qel::core::Program().GlobalLocalPreferences.setLabelOffsetTop(0.25);
    qel::core::Program().GlobalPreferences.setLabelOffsetLeft(1.0);
    qel::core::Program().GlobalPreferences.setLabelOffsetTop(1.0);
    const ReportDocument& doc = print(bulk());
    const auto first = doc.texts(0).front();
    EXPECT_NEAR(first->x, 0.4, 0.001);
    EXPECT_NEAR(first->y, 1.102, 0.001);
    qel::core::Program().GlobalPreferences.setLabelOffsetLeft(0);
    qel::core::Program().GlobalPreferences.setLabelOffsetTop(0);
}

TEST_P(BulkMailLabelsTest, ADamagedOrMissingTableIsToldAndNothingPrinted)
{
    const QString table = QDir(qel::core::Program().SystemDir.str()).filePath(QString::fromLatin1(AdcTable::FileName));
    ASSERT_TRUE(qel::test::writeFile(table, "[Prefixes]\n441 1\n"));
    EXPECT_EQ(driver.BeginPrinting(bulk()).kind, PrintOutcome::Kind::Empty);
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Line 2"))) << prompts.lastText().toStdString();

    // None in the work folder and none beside the test program.
    ASSERT_TRUE(QFile::remove(table));
    EXPECT_EQ(driver.BeginPrinting(bulk()).kind, PrintOutcome::Kind::Empty);
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 2);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("could not be read"))) << prompts.lastText().toStdString();
}

TEST_P(BulkMailLabelsTest, AHouseholdWithAMailingAddressOnlyIsMailed)
{
    const qint32 box = data.addFamily(QStringLiteral("Boxholder"), {{"mailAddress1", "PO Box 77"}, {"mailCity", "Town"},
                                                                    {"mailState", "ST"}, {"mailZip", "44109"}});
    data.addPerson(box, 1, QStringLiteral("Boxholder"), QStringLiteral("Bea"), QStringLiteral("Bea"),
                   {{"Family Status", "Single Adult"}});
    PrintRequest r = bulk();
    // Names without an address are not requested, yet the household whose only address is its
    // mailing one is printed, so that address counts.
    ASSERT_FALSE(r.selection.includeNoAddress);
    const QStringList texts = PageTexts(print(r));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bea Boxholder")));
    EXPECT_TRUE(texts.contains(QStringLiteral("PO Box 77")));
}

// Each household goes where its labels would: one with an alternate address only is sorted there,
// one mailed abroad or with no address at all is named at the end.
TEST_P(BulkMailLabelsTest, AHouseholdWithNoAddressToSortIsNamedAtTheEnd)
{
    const std::pair<const char*, QVariantMap> households[] = {
        {"Laker", {{"altAddress1", "3 Lake Rd"}, {"altCity", "Lakeside"}, {"altState", "OH"}, {"altZip", "44110"}}},
        {"Abroad", {{"resAddress1", "4 Home St"}, {"IntlAddress", "3 Lake Rd\r\n1000 Brussel\r\nBELGIUM"}}},
        {"Nowhere", {{"resCity", "Fairview"}}}};
    // Each household gets a husband and a wife. With one label per member, that is two labels per
    // household.
    for (const auto& [name, fields] : households) {
        const qint32 family = data.addFamily(QLatin1String(name), fields);
        data.addPerson(family, 1, QLatin1String(name), QStringLiteral("Pat"), QStringLiteral("Pat"),
                       {{"Family Status", "Husband"}});
        data.addPerson(family, 2, QLatin1String(name), QStringLiteral("Kim"), QStringLiteral("Kim"),
                       {{"Family Status", "Wife"}});
    }
    PrintRequest r = bulk();
    r.selection.includeNoAddress = true;
    const QStringList texts = PageTexts(print(r));
    // Two labels carry 3 Lake Rd, both the lakeside couple's. The abroad household's international
    // address, whose first line is also 3 Lake Rd, is not printed.
    EXPECT_EQ(texts.count(QStringLiteral("3 Lake Rd")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("Lakeside OH 44110")), 4);  // Alex and Sam Lee, Pat and Kim Laker
    EXPECT_FALSE(texts.contains(QStringLiteral("4 Home St")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 Oak St")));
    // One warning lists every left-out household with its reason, separated by carriage returns.
    // Names without an address are requested here, so the household with only a city reaches the
    // presort and is named there.
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The printout leaves out:\r"
                                                 "Abroad: mailed abroad, which the presort cannot sort\r"
                                                 "Garcia: mailed abroad, which the presort cannot sort\r"
                                                 "Nowhere: no address to presort"));
}

// A run whose every name was left out names them rather than saying it found nobody.
TEST_P(BulkMailLabelsTest, ARunOfHouseholdsMailedAbroadOnlyNamesThem)
{
    PrintRequest r = chosenRequest(OutputForm::MailingLabels, QString(), {data.ana});
    r.choices.bulkMail = true;
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Empty);
    // Only the leaving-out prompt is shown, with no second message about an empty run.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The printout leaves out:\rGarcia: mailed abroad, which the presort cannot sort"));
}

TEST_P(BulkMailLabelsTest, TheStatusPanelFollowsThePasses)
{
    addNames("44105", 10);
    RecordedStatuses statuses;
    // A second driver on the same database reports to the recorder and takes the fixture driver's
    // hooks.
    PrintRunDriver recorded(data.db, statuses);
    recorded.hooks = driver.hooks;
    ASSERT_EQ(recorded.BeginPrinting(bulk()).kind, PrintOutcome::Kind::Delivered);
    // The texts are compared whole and in order, so an extra, missing or moved pass fails.
    const QStringList expected{QStringLiteral("  Gathering information..."), QStringLiteral("  Printing List..."),
                               QStringLiteral("  Names Printed"), QStringLiteral("  Scanning file..."),
                               QStringLiteral("  Printing \"3\" Bundles"), QStringLiteral("  Prepping ADC Bundles"),
                               QStringLiteral("  Sorting..."), QStringLiteral("  Printing ADC Bundles"),
                               QStringLiteral("  Sorting..."), QStringLiteral("  Printing Mixed ADC's"),
                               QStringLiteral("  Printing Leftovers"), QStringLiteral("  Names Printed")};
    EXPECT_EQ(statuses.texts, expected);
}

TEST_P(BulkMailLabelsTest, TheTotalsLineGoesWhereThereIsRoom)
{
    // How many labels the run takes, markers included.
    PrintRequest r = bulk();
    const PrintOutcome counted = driver.BeginPrinting(r);
    ASSERT_TRUE(driver.lastDocument());
    // A run at label 1 gives the label count: printed names plus the markers, counted by their
    // "The following" lines.
    const int labels = counted.names + int(PageTexts(*driver.lastDocument()).filter(QStringLiteral("The following")).size());
    ASSERT_LT(labels, 20);
    // The start that puts the last label on the bottom row of a column.
    const int bottom = (labels + 9) / 10 * 10 - labels + 1;
    for (const int start : {bottom, bottom == 1 ? 2 : bottom - 1}) {
        SCOPED_TRACE(start);
        r.choices.startingLabel = start;
        const ReportDocument& doc = print(r);
        ASSERT_EQ(doc.pageCount(), 1);
        const auto texts = doc.texts(0);
        ASSERT_GE(texts.size(), 2u);
        const auto* total = texts.back();
        const auto* lastLine = texts.at(texts.size() - 2);
        ASSERT_TRUE(total->text.contains(QStringLiteral("Names Printed")));
        // Whichever start is used, the totals line ends above 11.0, the page's bottom edge.
        EXPECT_LT(total->y + 0.2, 11.0);
        // Below the last label where the page has room; else on the next label, at the next column's top.
        if (start == bottom) {
            EXPECT_GT(total->x, lastLine->x + 2.0);
            EXPECT_LT(total->y, 1.5);
        } else {
            EXPECT_NEAR(total->x, lastLine->x, 0.01);
            EXPECT_GT(total->y, lastLine->y);
        }
    }
}

TEST_P(BulkMailLabelsTest, TheShippedPartialTableIsToldBeforeTheRun)
{
    // The work table becomes an exact copy of the shipped partial table.
    ASSERT_TRUE(QFile::remove(workTablePath()));
    ASSERT_TRUE(QFile::copy(shippedTablePath(), workTablePath()));
    const int prefixes = shippedAdcTable().prefixCount();
    // The No is scripted for the question containing that text. The cancelled run's question must
    // name the work file's native path, its prefix count out of 1000, and leftovers.
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("partial one shipped with the program"));
    EXPECT_EQ(driver.BeginPrinting(bulk()).kind, PrintOutcome::Kind::Cancelled);
    const QString question = prompts.lastText();
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(workTablePath())));
    EXPECT_TRUE(question.contains(QStringLiteral("maps %1 of the 1000").arg(prefixes)));
    EXPECT_TRUE(question.contains(QStringLiteral("leftovers")));

    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("partial one shipped with the program"));
    // Answering Yes lets the presorted labels print.
    EXPECT_TRUE(PageTexts(print(bulk())).contains(QStringLiteral("John Smith")));
    // Labels that are not presorted do not need the table.
    PrintRequest plain = bulk();
    plain.choices.bulkMail = false;
    print(plain);
    // Nothing is pending, so the one scripted Yes was used by the bulk run.
    EXPECT_FALSE(prompts.pending());
}

// Instantiates the fixture's tests on each backend the macro provides.
QEL_ON_EVERY_BACKEND(BulkMailLabelsTest);
