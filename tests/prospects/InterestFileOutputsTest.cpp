// The interest file's mail merge, name count, full information, name lists and visitation forms.
#include "ProspectPrintSet.h"
#include "../printing/PrintRequests.h"

#include "prospects/print/InterestFileRun.h"
#include "prospects/print/InterestFullInformation.h"
#include "prospects/print/InterestVisitationCards.h"
#include "prospects/print/TInterestFilePrintPage.h"

#include "core/DateTexts.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/report/ReportDump.h"
#include "widgets/PrinterFontBox.h"
#include "printing/outputs/Exports.h"
#include "printing/outputs/VisitationReports.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;
using qel::test::ScriptedPrompts;
using namespace qel::core;
using namespace qel::prospects;

// The prospects of ProspectPrintSet and, for these printouts, a household whose texts a CSV
// reader trips over (a comma and quotes, accents; only the husband has a title) standing between
// Ann Lee and Kim Park in the name order, a second household of the Smiths' family name, and
// Karen White's details and visits.
class InterestFileOutputsTest : public qel::test::BackendTest {
protected:
    // SetUp builds the data every test shares: print settings fixed so the dumps stay stable, the
    // page's hooks quieted, then the added households and Karen's interest file details and
    // visits. The everyone choice is checked after page.SetUp(), so each test starts from the same
    // choice that choose() falls back to.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // The line shade is a program-wide preference that outlives a test, so it is reset here;
        // VisitationRosterShadesOddLines relies on it being zero unless a test sets it.
        Program().GlobalLocalPreferences.setLineShade(0);
        // The preview hook swallows the finished document so no window opens; keepDocument leaves
        // it in page.LastDocument, which print() hands back.
        page.Hooks.preview = [](std::shared_ptr<const ReportDocument>, const QString&) {};
        page.Hooks.keepDocument = true;
        page.SetUp();
        page.rbAllNames->setChecked(true);

        // The address holds a comma and double quotes, and the name accents, so the merge must
        // quote every value, double inner quotes and write the accents in the file's one-byte
        // encoding.
        mullers = data.addFamily(QStringLiteral("Müller, José & Zoë"),
                                 {{"Interest File Family", true}, {"resAddress1", QStringLiteral("5 Elm St, Apt \"B\"")},
                                  {"resCity", QStringLiteral("Québec")}, {"resState", "QC"}, {"resZip", "G1R 4P5"},
                                  {"Home Phone", "418-555-0101"}});
        // Only José has a title, middle name and suffix; the second merge case expects them on his
        // line alone, with empty columns for Zoë.
        jose = data.prospect(mullers, 1, QStringLiteral("Müller"), QStringLiteral("José"), QStringLiteral("Pepe"),
                             {{"Title", "Mr."}, {"Middle Name", "Luis"}, {"Suffix", "Jr."}},
                             {{"Family Status", "Husband"}});
        // Her Goes By name carries quotes, which come out doubled in the CSV, as in Pepe and Zo
        // ""Z"".
        zoe = data.prospect(mullers, 2, QStringLiteral("Müller"), QStringLiteral("Zoë"), QStringLiteral("Zo \"Z\""), {},
                            {{"Family Status", "Wife"}});
        // A second household with the Smiths' family name: the by-family printout must print both,
        // each with its own people, and its comment checks that family comments appear.
        otherSmiths = data.addFamily(QStringLiteral("Smith, John & Mary"),
                                     {{"Interest File Family", true}, {"resAddress1", "77 Oak Dr"}, {"resCity", "Westfield"},
                                      {"resState", "OH"}, {"resZip", "44120"}, {"Family Comments", "Moved in May."}});
        // A single adult in the second Smith household: he counts once in the name count and
        // prints once in full information.
        jon = data.prospect(otherSmiths, 1, QStringLiteral("Smith"), QStringLiteral("Jon"), QStringLiteral("Jon"), {},
                            {{"Family Status", "Single Adult"}});
        set("FamilyRecords", "Home Phone", "555-0111", "Family ID Num", data.whites);
        set("FamilyRecords", "Family Comments", "Met at the fall festival.", "Family ID Num", data.whites);
        set("Individuals", "Work Phone", "555-0122", "Indiv ID Num", data.karen);
        set("Individuals", "Cell", "555-0133", "Indiv ID Num", data.karen);
        set("Individuals", "Comments", "Prefers evening calls.", "Indiv ID Num", data.karen);
        set("Individuals", "Cell", "555-0144", "Indiv ID Num", data.bill);
        // Karen's interest file row. Retired is a bool, which set() writes as 1. The Decisions
        // memo is CR LF separated and prints as a comma list. Her last visit date, 2009-02-01,
        // prints as 2/1/2009 two lines after her occupation.
        const QVariantMap karen{{"Marital Status", "Married"}, {"Gender", "Female"}, {"Degree", "High"},
                                {"Source 1", "Walk-in"}, {"Occupation", "Teacher"}, {"Retired", true},
                                {"Learning", "Bible class"}, {"Religious Background", "Raised Methodist."},
                                {"Decisions", "Prayer\r\nBible study\r\nBaptism\r\n"}, {"Materials", "Tract\r\n"},
                                {"First Contact", "2008-09-14"}, {"Last Visit Date", "2009-02-01"},
                                {"Last Visit Type", "Home"}, {"Pastoral Contact", "Pastor Dahl"},
                                {"Lay Contact", "Ruth"}};
        // Each key names an InterestFile column and is written by its own UPDATE on Karen's row.
        for (auto it = karen.begin(); it != karen.end(); ++it)
            set("InterestFile", it.key(), it.value(), "Indiv ID Num", data.karen);
        // Visits are added out of date order: the log must still pick her latest, 2009-02-01, and
        // the history must list all three.
        visit(data.karen, "2008-10-01", "Pastor Dahl", "Home", "First visit.");
        // A visit with no type, so the history prints its comments alone, with no type after them.
        visit(data.karen, "2009-02-01", "Ruth", "", "Brought a tract.");
        visit(data.karen, "2008-12-24", "Pastor Dahl", "Phone", "Christmas greetings.");
        // Bill's only visit puts him in the visitation file, while John has none; the NotIn filter
        // test and the log rely on this.
        visit(data.bill, "2009-01-10", "Ruth", "Church", "");
    }

    // Writes one column of the rows whose key column equals id. Table, field and key names are
    // pasted into the SQL in double quotes, and only the value and id are bound.
    void set(const char* table, const QString& field, QVariant value, const char* key, qint32 id)
    {
        // Booleans are stored as 0 or 1, for example Retired true becomes 1.
        if (value.typeId() == QMetaType::Bool)
            value = int(value.toBool());
        data.db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                         .arg(QLatin1String(table), field, QLatin1String(key)),
                     {value, id});
    }

    // Adds one Visits row for a person. An empty type or empty comments are stored as empty text,
    // which the history and log print differently.
    void visit(qint32 person, const char* date, const char* visitor, const char* type, const char* comments)
    {
        data.addRow(QStringLiteral("Visits"), QStringLiteral("Visit ID Num"),
                    {{"Indiv ID Num", person}, {"Visit Date", date}, {"Visitor", visitor}, {"Visit Type", type},
                     {"Visitor Comments", comments}});
    }

    // The combo index is set and then the change handler is called directly, so the page switches
    // its options to the new form without depending on a signal reaching it.
    void chooseForm(InterestOutputForm form)
    {
        const int index = InterestOutputFormNumber(form);
        page.OutputFormCombo->setCurrentIndex(index);
        page.OutputFormComboChange(index);
    }

    // An empty list means every name; otherwise the Individuals choice is checked and the picker
    // hook answers with exactly these ids.
    void choose(QList<qint64> ids)
    {
        if (ids.isEmpty()) {
            page.rbAllNames->setChecked(true);
            return;
        }
        page.rbIndividuals->setChecked(true);
        // The ids are captured by value, so the hook still holds them when Run calls it after
        // choose() has returned.
        page.Hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
    }

    // Builds the request from the page's current widgets, then fixes today to 2009-03-01 so the
    // date-dependent text in the golden files never changes.
    void run()
    {
        PrintRequest r = page.Request();
        r.choices.today = QDate(2009, 3, 1);
        page.Run(r);
    }

    // Runs the page's choices for the people given (everyone when none); the pages drawn.
    const ReportDocument& print(QList<qint64> ids = {})
    {
        choose(ids);
        run();
        // An EXPECT and not an ASSERT, so the test goes on to report what it can even when the run
        // did not deliver.
        EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Delivered) << page.LastOutcome.message.toStdString();
        static const ReportDocument none;
        // When no document was kept, an empty static document is returned instead, so callers
        // always get a valid reference.
        return page.LastDocument ? *page.LastDocument : none;
    }

    // Runs the merge into the work folder; the file's bytes.
    QByteArray merge(QList<qint64> ids = {})
    {
        choose(ids);
        const QString path = folder.file(QStringLiteral("merge.csv"));
        // The old file is removed first, so bytes left by an earlier case cannot pass for this
        // run's output.
        QFile::remove(path);
        // The scripted prompts answer the save dialog with this path.
        prompts.thenChooseSaveFile(path);
        run();
        EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Exported);
        return qel::test::readFile(path);
    }

    // Declared before page, so data.db already exists when page is built from it; GetParam()
    // selects the backend each instance runs on.
    ProspectPrintSet data{GetParam()};
    ScriptedPrompts prompts;
    TInterestFilePrintPage page{data.db};
    qel::test::TempFolder folder;
    // Ids of the households and people SetUp adds; zero until SetUp runs.
    qint32 mullers = 0, jose = 0, zoe = 0, otherSmiths = 0, jon = 0;
};

// --- Mail merge and name count -------------------------------------------------------------------

TEST_P(InterestFileOutputsTest, MergeFilesForSetsOfBoxes)
{
    // Choosing the mail merge switches the output to the disk.
    chooseForm(InterestOutputForm::MailMerge);
    EXPECT_TRUE(page.rbDisk->isChecked());
    // The defaults: one entry per couple, spouse not included; the husband's entry names both.
    const QByteArray defaults = merge();
    // The whole default file is compared byte for byte with the stored golden copy.
    qel::test::expectGoldenBytes(QStringLiteral("prospects/golden/MergeDefaults.csv"), defaults);
    // Lines end in CR LF, so splitting on that leaves one empty last element after the final line
    // end.
    const QStringList lines = QString::fromLatin1(defaults).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("\"Title\",\"First Name\",\"Goes By\",\"Last Name\",\"Address 1\",\"Address 2\","
                                            "\"City\",\"State\",\"Zip\",\"Country\""));
    // Windows-1252; a quote inside a value doubled, so the columns stay in place.
    EXPECT_TRUE(defaults.contains("\"\",\"Jos\xe9 and Zo\xeb\",\"Pepe and Zo \"\"Z\"\"\",\"M\xfcller\","
                                  "\"5 Elm St, Apt \"\"B\"\"\",\"\",\"Qu\xe9" "bec\",\"QC\",\"G1R 4P5\",\"\"\r\n"));
    EXPECT_TRUE(defaults.contains("\"Mr. & Mrs.\",\"Jonathan and Mary\",\"John and Mary\",\"Smith\""));
    EXPECT_TRUE(defaults.contains("\"\",\"William and Karen\",\"Bill and Karen\",\"White\""));
    EXPECT_TRUE(defaults.contains("\"\",\"Ann and Kimberly\",\"Ann and Kim\",\"Lee\""));
    // With one entry per couple and no spouse included, Mary gets no line of her own.
    EXPECT_FALSE(defaults.contains("\"Mary\",\"Mary\",\"Smith\""));
    // Transferred into the membership, he keeps his prospect row.
    EXPECT_TRUE(defaults.contains("\"Gary\",\"Gary\",\"Gone\""));
    // The last record is also ended with CR LF.
    EXPECT_TRUE(defaults.endsWith("\r\n"));

    // boxes holds the indexes of the merge boxes to check. From the expected headers, box 0 is
    // Title, 1 First Name, 2 Goes By, 3 Middle Name, 4 Last Name, 5 Suffix and 10 Home Phone;
    // boxes 6 to 9 give the six address columns.
    struct Case {
        const char* what;
        std::vector<int> boxes;
        bool onePerCouple, spouse;
        QList<qint64> ids;
        const char* expected;
    };
    // The first case prints Mary's own entry with both names and the couple title, the second
    // stored names one per person, the third one line per couple, so Tommy and Liz give Smith and
    // White.
    const Case cases[] = {
        {"every column, the wife's own entry with both names", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, true, {data.mary},
         "\"Title\",\"First Name\",\"Goes By\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Address 1\",\"Address 2\",\"City\","
         "\"State\",\"Zip\",\"Country\",\"Home Phone\"\r\n"
         "\"Mr. & Mrs.\",\"Jonathan and Mary\",\"John and Mary\",\"\",\"Smith\",\"\",\"14 Maple Ave\",\"\",\"Fairview\","
         "\"OH\",\"44101\",\"\",\"\"\r\n"},
        {"names as stored without the spouse", {0, 1, 3, 4, 5, 10}, false, false, {jose, zoe},
         "\"Title\",\"First Name\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Home Phone\"\r\n"
         "\"Mr.\",\"Jos\xe9\",\"Luis\",\"M\xfcller\",\"Jr.\",\"418-555-0101\"\r\n"
         "\"\",\"Zo\xeb\",\"\",\"M\xfcller\",\"\",\"418-555-0101\"\r\n"},
        {"one column", {4}, true, false, {data.tommy, data.liz}, "\"Last Name\"\r\n\"Smith\"\r\n\"White\"\r\n"},
    };
    // Every box is set checked or cleared on each pass, so no choice from an earlier case leaks
    // into the next.
    for (const Case& c : cases) {
        for (size_t i = 0; i < page.MergeBoxes.size(); ++i)
            page.MergeBoxes[i]->setChecked(std::find(c.boxes.begin(), c.boxes.end(), int(i)) != c.boxes.end());
        page.cbOnePerHusbandAndWife->setChecked(c.onePerCouple);
        page.cbIncludeSpouse->setChecked(c.spouse);
        EXPECT_EQ(merge(c.ids), QByteArray(c.expected)) << c.what;
    }
}

// No save answer is scripted for the first run: a merge with no columns must stop before the save
// dialog, leaving the file already in the folder unchanged.
TEST_P(InterestFileOutputsTest, AMergeWithoutColumnsIsRefusedAndLeavesTheOldFile)
{
    chooseForm(InterestOutputForm::MailMerge);
    const QString path = folder.file(QStringLiteral("old.csv"));
    qel::test::writeFile(path, "old");
    for (QCheckBox* box : page.MergeBoxes)
        box->setChecked(false);
    run();
    EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Refused);
    EXPECT_EQ(prompts.lastText(), NoMergeFieldsMessage);
    EXPECT_EQ(qel::test::readFile(path), QByteArray("old"));
    // A cancelled save dialog writes nothing and says nothing.
    page.MergeBoxes[4]->setChecked(true);
    prompts.clear();
    // An empty answer stands for a cancelled dialog.
    prompts.thenChooseSaveFile(std::nullopt);
    run();
    EXPECT_TRUE(prompts.shown(ScriptedPrompts::Kind::Information).empty());
}

// The count takes every prospect row: 3 Smiths + Ann and Kim 2 + 5 Whites + José and Zoë 2 + Jon 1
// + Gary 1 = 14.
TEST_P(InterestFileOutputsTest, NameCountCountsEveryProspectRow)
{
    chooseForm(InterestOutputForm::NameCountOnly);
    run();
    // Three Smiths, Ann and Kim, five Whites, José and Zoë, Jon, and Gary of a transferred family:
    // the couples each count twice.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Name count for your list = 14"));
    EXPECT_EQ(page.PrintStatusPanel->text(), QStringLiteral("  Names counted."));
    // A field-based list limited to a source of interest no one has counts 0 rows.
    page.rbFieldBased->setChecked(true);
    page.cbSourceOfInterest->setChecked(true);
    page.SourceOfInterestCombo->setEditText(QStringLiteral("Nobody knows"));
    run();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Name count for your list = 0"));
}

// --- Full information ------------------------------------------------------------------------------

TEST_P(InterestFileOutputsTest, MemoItemsAndCardLines)
{
    // Memo lines split on CR LF, empty lines dropped and the rest joined by a comma and a space;
    // an empty memo gives an empty list.
    const std::pair<const char*, const char*> memos[] = {
        {"Prayer\r\nBible study\r\nBaptism\r\n", "Prayer, Bible study, Baptism"},
        {"Prayer\r\nBible study\r\nBaptism", "Prayer, Bible study, Baptism"},  // no last line end
        {"Baptism\r\n\r\n", "Baptism"},
        {"", ""},
    };
    for (const auto& [memo, list] : memos)
        EXPECT_EQ(MemoToCommaList(QString::fromLatin1(memo)), QLatin1String(list)) << memo;
    // Each half is label, tab, a colon and two spaces, then the value; an empty value leaves the
    // colon and spaces at the end.
    EXPECT_EQ(TwoColumnLine(QStringLiteral("Degree"), QStringLiteral("High"), QStringLiteral("MarStat"), QString()),
              QStringLiteral("Degree\t:  High\tMarStat\t:  "));
    // An invalid date prints as dashes; the full information and visitation forms show it for a
    // missing last visit.
    EXPECT_EQ(DateToDisplayText(QDate()), QStringLiteral("--/--/----"));
}

TEST_P(InterestFileOutputsTest, FullInformationByFamily)
{
    chooseForm(InterestOutputForm::FullInformation);
    // Families run on without page breaks here; the second half of the test turns breaks on.
    page.cbOnePerPage->setChecked(false);
    page.HeaderEdit->setText(QStringLiteral("Prospect Families"));
    const ReportDocument& doc = print();
    const QStringList all = PageTexts(doc);
    // Each household once, the two of one name each with its own people; the Lees once although
    // the Müllers stand between Ann Lee and Kim Park.
    EXPECT_EQ(all.count(QStringLiteral("Smith, John & Mary")), 2);
    EXPECT_EQ(all.count(QStringLiteral("Lee, Ann")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Kim Park")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Jon Smith")), 1);
    // The occupation line shows the Retired flag from SetUp; the last visit date is two text items
    // further on.
    const int retired = int(all.indexOf(QStringLiteral(":  Teacher (Retired)")));
    ASSERT_GE(retired, 0);
    EXPECT_EQ(all.at(retired + 2), QStringLiteral(":  2/1/2009"));  // the last visit still shows
    EXPECT_TRUE(all.contains(QStringLiteral("Prayer, Bible study, Baptism")));
    EXPECT_TRUE(all.contains(QStringLiteral(":  --/--/----")));
    EXPECT_TRUE(all.contains(QStringLiteral("Moved in May.")));
    EXPECT_TRUE(all.contains(QStringLiteral("Prefers evening calls.")));
    EXPECT_GE(doc.pageCount(), 2);
    // The second page's headline carries the header text with the page number.
    EXPECT_TRUE(PageTexts(doc, 1).contains(QStringLiteral("Prospect Families - Page 2")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/FullInfoByFamily.txt"), qel::report::dumpDocument(doc));

    // One family a page: every household begins a page, under the headline.
    page.cbOnePerPage->setChecked(true);
    const ReportDocument& onePerPage = print();
    const QStringList households{QStringLiteral("Lee, Ann"), QStringLiteral("Müller, José & Zoë"),
                                 QStringLiteral("Smith, John & Mary"), QStringLiteral("White, Bill & Karen")};
    int found = 0;
    for (int p = 0; p < onePerPage.pageCount(); ++p)
        for (const auto* item : onePerPage.texts(p))
            if (households.contains(qel::report::StyleCodes::strip(item->text))) {
                ++found;
                // With one family per page, every household title is the first line under the
                // headline.
                EXPECT_LT(item->y, 1.1) << p;  // the first line under the headline
            }
    // Five from four titles: the two Smith households share one.
    EXPECT_EQ(found, 5);
}

TEST_P(InterestFileOutputsTest, FullInformationByIndividual)
{
    chooseForm(InterestOutputForm::FullInformation);
    page.rbByIndividuals->setChecked(true);
    page.HeaderEdit->setText(QStringLiteral("Prospects"));
    const ReportDocument& doc = print({data.karen, data.john});
    // One page per person.
    ASSERT_EQ(doc.pageCount(), 2);
    // With a second street line the city shares its line with the e-mail; without, with the cell.
    const QStringList karen = PageTexts(doc, 1);
    EXPECT_TRUE(karen.contains(QStringLiteral("Suite 2")));
    EXPECT_TRUE(karen.contains(QStringLiteral("Fairview, OH 44101")));
    EXPECT_TRUE(karen.contains(QStringLiteral("Met at the fall festival.")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/FullInfoByIndividual.txt"), qel::report::dumpDocument(doc));
}

TEST_P(InterestFileOutputsTest, GeneralAccessGetsFullInformationWithoutComments)
{
    // The General Access group rights are installed, and the full information printed under them
    // must leave out every comment.
    InstallGroupRights(data.db, QStringLiteral("General Access"), true);
    chooseForm(InterestOutputForm::FullInformation);
    // Both by family and by individual must drop the Comments caption and the comment text.
    for (QRadioButton* kind : {page.rbByFamily, page.rbByIndividuals}) {
        kind->setChecked(true);
        const QString text = PageTexts(print({data.karen})).join(QLatin1Char('|'));
        EXPECT_TRUE(text.contains(QStringLiteral("Karen White"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Comments"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("evening"))) << text.toStdString();
    }
}

// --- Lists ------------------------------------------------------------------------------------------

TEST_P(InterestFileOutputsTest, ListsAcrossAPageBreak)
{
    // Enough prospects for a second page.
    const qint32 family = data.addFamily(QStringLiteral("Young"), {{"Interest File Family", true}, {"resAddress1", "3 Ash Ln"},
                                                                  {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
    // Twelve children fill a second page. Only odd numbers get an e-mail address, so Kid 01 has
    // one and Kid 02 has none.
    for (int i = 1; i <= 12; ++i)
        data.prospect(family, i, QStringLiteral("Young"), QStringLiteral("Kid %1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Kid %1").arg(i, 2, 10, QLatin1Char('0')),
                      {{"EMail Address", i % 2 ? QStringLiteral("kid%1@example.org").arg(i) : QString()}},
                      {{"Family Status", "Minor Child"}});
    page.HeaderEdit->setText(QStringLiteral("Prospects"));
    // A 20 point font makes fewer lines fit on a page, so each list breaks onto a second page.
    page.PrinterBox->SetFont(QFont(QStringLiteral("Times New Roman"), 20));

    chooseForm(InterestOutputForm::NameEMailList);
    page.rbEMailAllNames->setChecked(true);
    qel::test::expectGolden(QStringLiteral("prospects/golden/NameEMailList.txt"), qel::report::dumpDocument(print()));
    // The list of names without e-mail must include Kid 02 and exclude both Kid 01 and John.
    page.rbWithoutEMail->setChecked(true);
    const QStringList without = PageTexts(print());
    EXPECT_FALSE(without.contains(QStringLiteral("john@example.org")));
    EXPECT_TRUE(without.contains(QStringLiteral("Kid 02 Young")));
    EXPECT_FALSE(without.contains(QStringLiteral("Kid 01 Young")));

    chooseForm(InterestOutputForm::NamePhoneList);
    // With e-mail included, the phone list block grows, which the golden dump records.
    page.cbIncludeEMail->setChecked(true);
    const ReportDocument& phones = print();
    EXPECT_GE(phones.pageCount(), 2);
    // The spouse joined by the couple rule brings her phones, headed by her Goes By name.
    const QStringList phoneTexts = PageTexts(phones);
    EXPECT_TRUE(phoneTexts.contains(QStringLiteral("Bill & Karen White")));
    EXPECT_TRUE(phoneTexts.contains(QStringLiteral("Karen's Phones")));
    EXPECT_TRUE(phoneTexts.contains(QStringLiteral("555-0133")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/NamePhoneList.txt"), qel::report::dumpDocument(phones));

    chooseForm(InterestOutputForm::NameAddressPhoneList);
    const ReportDocument& addresses = print();
    EXPECT_GE(addresses.pageCount(), 2);
    qel::test::expectGolden(QStringLiteral("prospects/golden/NameAddressPhoneList.txt"), qel::report::dumpDocument(addresses));
    // Each block stays whole on its page: nothing is drawn below the section bottom.
    for (int p = 0; p < addresses.pageCount(); ++p)
        for (const auto* item : addresses.texts(p))
            EXPECT_LT(item->y, 10.5) << p;
}

// --- Visitation ---------------------------------------------------------------------------------------

TEST_P(InterestFileOutputsTest, VisitationCardsTwoASheet)
{
    chooseForm(InterestOutputForm::VisitationForms);
    page.rbVisitAllNames->setChecked(true);
    // Two cards a sheet: Karen and John share the first page, Bill's card is on the second.
    const ReportDocument& doc = print({data.karen, data.john, data.bill});
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = PageTexts(doc, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Karen White")));
    EXPECT_TRUE(first.contains(QStringLiteral("John Smith")));
    EXPECT_TRUE(PageTexts(doc, 1).contains(QStringLiteral("Bill White")));
    EXPECT_TRUE(first.contains(QStringLiteral(":  --/--/----")));  // John has no last visit
    EXPECT_TRUE(first.contains(QStringLiteral(":  Teacher (Retired)")));
    // A caption prints only with its number: John has none, Karen all three.
    for (const char* caption : {"Home", "Work", "Cell"})
        EXPECT_EQ(first.count(QString::fromLatin1(caption)), 1) << caption;
    qel::test::expectGolden(QStringLiteral("prospects/golden/VisitationCards.txt"), qel::report::dumpDocument(doc));
}

// The printouts that describe or visit a household print its residence, the country below it
// when it is not home, and the address abroad of a household without a residence in its place.
TEST_P(InterestFileOutputsTest, EachHouseholdPrintsItsResidenceOrElseItsAddressAbroadWithItsCountry)
{
    // Adds a household from an address map and one prospect, Ana, whose last name is the
    // household's name, and returns her id.
    const auto household = [this](const QString& name, const QVariantMap& address) {
        QVariantMap fields = address;
        fields.insert(QStringLiteral("Interest File Family"), true);
        const qint32 family = data.addFamily(name, fields);
        return data.prospect(family, 1, name, QStringLiteral("Ana"), QStringLiteral("Ana"), {}, {{"Family Status", "Single Adult"}});
    };
    struct Household {
        qint32 person;
        // The printed lines must appear in this order, each one as a whole text.
        QStringList printed;  // whole, in this order
        QString notPrinted;
    };
    // Tavares has both a residence and an address abroad, so only the residence prints. Tremblay's
    // residence prints with its country below it. Kowalski has no residence, so the three lines
    // abroad print in its place.
    const Household households[] = {
        {household(QStringLiteral("Tavares"), {{"resAddress1", "12 Elm St"}, {"resCity", "Springfield"}, {"resState", "IL"},
                                               {"resZip", "62701"}, {"IntlAddress", "Rua Augusta 100\r\n1100-053 Lisboa\r\nPORTUGAL"}}),
         {QStringLiteral("12 Elm St"), QStringLiteral("Springfield")}, QStringLiteral("Lisboa")},
        {household(QStringLiteral("Tremblay"), {{"resAddress1", "45 rue Laval"}, {"resCity", "Gatineau"}, {"resState", "QC"},
                                                {"resZip", "J8X 2K1"}, {"resCountry", "Canada"}}),
         {QStringLiteral("45 rue Laval"), QStringLiteral("Gatineau"), QStringLiteral("Canada")}, QString()},
        {household(QStringLiteral("Kowalski"), {{"IntlAddress", "ul. Dluga 5\r\n00-950 Warszawa\r\nPOLAND"}}),
         {QStringLiteral("ul. Dluga 5"), QStringLiteral("00-950 Warszawa"), QStringLiteral("POLAND")}, QString()},
    };
    // Each entry sets up one printout: full information by family, full information by individual,
    // and visitation forms.
    const std::function<void()> outputs[] = {
        [this] { chooseForm(InterestOutputForm::FullInformation); page.rbByFamily->setChecked(true); },
        [this] { chooseForm(InterestOutputForm::FullInformation); page.rbByIndividuals->setChecked(true); },
        [this] { chooseForm(InterestOutputForm::VisitationForms); page.rbVisitAllNames->setChecked(true); },
    };
    for (size_t output = 0; output < std::size(outputs); ++output) {
        outputs[output]();
        for (const Household& h : households) {
            SCOPED_TRACE(std::to_string(output) + " " + h.printed.first().toStdString());
            const QString text = PageTexts(print({h.person})).join(QLatin1Char('\n'));
            // Each line is searched from where the previous one was found, which enforces the
            // order.
            qsizetype at = 0;
            for (const QString& line : h.printed) {
                const qsizetype found = text.indexOf(line, at);
                // A line not found gives -1, which is below at and fails here.
                EXPECT_GE(found, at) << line.toStdString() << "\n" << text.toStdString();
                // The max keeps at from dropping to -1 after a miss, so the later lines are still
                // searched from the last real match.
                at = std::max(at, found);
            }
            if (!h.notPrinted.isEmpty())
                EXPECT_FALSE(text.contains(h.notPrinted)) << text.toStdString();
        }
    }
}

TEST_P(InterestFileOutputsTest, VisitationRosterShadesOddLines)
{
    chooseForm(InterestOutputForm::VisitationForms);
    page.rbVisitRoster->setChecked(true);
    page.rbVisitAllNames->setChecked(true);
    const QList<qint64> ids{data.karen, data.john, data.bill, data.tommy};
    // The roster is printed with shading off and at 25, and each result is checked against its own
    // golden file.
    for (int shade : {0, 25}) {
        // The preference is read when the printout runs, so it is set before each print.
        Program().GlobalLocalPreferences.setLineShade(qint16(shade));
        const ReportDocument& doc = print(ids);
        const QString dump = qel::report::dumpDocument(doc);
        qel::test::expectGolden(QStringLiteral("prospects/golden/VisitationRosterShade%1.txt").arg(shade), dump);
        // The dump names shading only when the preference is above zero.
        EXPECT_EQ(dump.contains(QStringLiteral("shade")), shade > 0);
        const QStringList texts = PageTexts(doc);
        EXPECT_TRUE(texts.contains(QStringLiteral("--/--/----")));   // John: no last visit
        EXPECT_TRUE(texts.contains(QStringLiteral("Suite 2")));      // the Whites' second line
        // A missing last visit prints as dashes and never as a converted empty date.
        EXPECT_FALSE(texts.contains(QStringLiteral("12/30/1899")));
    }
}

TEST_P(InterestFileOutputsTest, VisitationLogAndHistory)
{
    chooseForm(InterestOutputForm::VisitationForms);
    // No names choice is set here, so the log takes the page's own choice; the later checks need
    // it to list only people in the visitation file.
    page.rbVisitLog->setChecked(true);
    const ReportDocument& log = print();
    const QStringList logTexts = PageTexts(log);
    // "Names in Visitation File": Karen with her latest visit, Bill with his.
    EXPECT_TRUE(logTexts.contains(QStringLiteral("Brought a tract.")));
    // The log shows only each person's latest visit, so Karen's first visit is absent; John has no
    // visits and is left out.
    EXPECT_FALSE(logTexts.contains(QStringLiteral("First visit. (Home visit)")));
    EXPECT_FALSE(logTexts.contains(QStringLiteral("John Smith")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/VisitationLog.txt"), qel::report::dumpDocument(log));

    page.rbVisitHistory->setChecked(true);
    const ReportDocument& history = print({data.karen});
    const QStringList texts = PageTexts(history);
    // Her name heads only the first of her three visit lines.
    EXPECT_EQ(texts.count(QStringLiteral("Karen White")), 1);  // on the first of her three visits
    EXPECT_TRUE(texts.contains(QStringLiteral("First visit. (Home visit)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Brought a tract.")));  // no type: the comments alone
    qel::test::expectGolden(QStringLiteral("prospects/golden/VisitationHistory.txt"), qel::report::dumpDocument(history));
}

TEST_P(InterestFileOutputsTest, TheVisitFilterTakesAllInOrNotIn)
{
    // All passes whatever the flag; InFile needs the person to be in the visitation file, and
    // NotInFile needs them not to be.
    EXPECT_TRUE(PassesVisitationFileTest(VisitationNames::All, false));
    EXPECT_TRUE(PassesVisitationFileTest(VisitationNames::InFile, true));
    EXPECT_FALSE(PassesVisitationFileTest(VisitationNames::InFile, false));
    EXPECT_FALSE(PassesVisitationFileTest(VisitationNames::NotInFile, true));
    chooseForm(InterestOutputForm::VisitationForms);
    // With NotIn chosen, Karen, who has visits, must be left out of all four kinds, while John,
    // who has none, stays.
    page.rbVisitNamesNotIn->setChecked(true);
    // A visited person is left out of every report kind.
    for (QRadioButton* kind : {page.rbVisitCards, page.rbVisitRoster, page.rbVisitLog, page.rbVisitHistory}) {
        kind->setChecked(true);
        const QStringList texts = PageTexts(print({data.karen, data.john}));
        EXPECT_TRUE(texts.contains(QStringLiteral("John Smith"))) << kind->text().toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Karen White"))) << kind->text().toStdString();
    }
}

TEST_P(InterestFileOutputsTest, ADoubleClickOnLineShadingOpensThePreferences)
{
    std::optional<int> opened;
    // The preferences hook stands in for the dialog: it records the page it was asked to open and
    // changes the shade, as a user would.
    page.EditPreferences = [&opened](int preferencesPage) {
        opened = preferencesPage;
        Program().GlobalLocalPreferences.setLineShade(30);
    };
    page.ShadeEditDblClick();
    EXPECT_EQ(opened, int(TPreferencesForm::LineShadingPage));
    // After the dialog the shade box shows 30, so the page reads the preference again once the
    // dialog returns.
    EXPECT_EQ(page.ShadeEdit->text(), QStringLiteral("30"));
}

// The parameterised tests above run once for each backend, and GetParam() in the fixture takes its
// value from this.
QEL_ON_EVERY_BACKEND(InterestFileOutputsTest);

} // namespace
