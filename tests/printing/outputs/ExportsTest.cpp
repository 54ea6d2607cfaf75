#include "printing/outputs/ExportFile.h"
#include "printing/outputs/Exports.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;
using Kind = qel::test::ScriptedPrompts::Kind;

// The congregation of the printouts with a household whose texts a CSV reader trips over
// (quotes, commas, accents) and two partners of one first name.
class ExportsTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        const qint32 mullers = data.addFamily(QStringLiteral("Müller"),
                                              {{"resAddress1", QStringLiteral("5 Elm St, Apt \"B\"")},
                                               {"resCity", QStringLiteral("Québec")}, {"resState", "QC"},
                                               {"resZip", "G1R 4P5"}, {"Home Phone", "418-555-0101"},
                                               {"Label Text", QStringLiteral("The \"Müller\" Family")}});
        jose = data.addPerson(mullers, 1, QStringLiteral("Müller"), QStringLiteral("José"), QStringLiteral("Pepe"),
                              {{"Title", "Mr."}, {"Family Status", "Husband"}, {"Birth", "1970-04-03"},
                               {"Retired", 1}, {"Get Newsletter", 1}});
        data.addPerson(mullers, 2, QStringLiteral("Müller"), QStringLiteral("Zoë"), QStringLiteral("Zo \"Z\""),
                       {{"Title", "Mrs."}, {"Family Status", "Wife"}});
        data.office(jose, QStringLiteral("Usher"));
        data.office(jose, QStringLiteral("Elder, retired"));
        const qint32 kims = data.addFamily(QStringLiteral("Kim"), {{"resAddress1", "3 Ash Ln"}, {"resCity", "Fairview"},
                                                                  {"resState", "OH"}, {"resZip", "44101"}});
        data.addPerson(kims, 1, QStringLiteral("Kim"), QStringLiteral("Sam"), QStringLiteral("Sammy"),
                       {{"Family Status", "Partner"}});
        data.addPerson(kims, 2, QStringLiteral("Kim"), QStringLiteral("Sam"), QStringLiteral("Sasha"),
                       {{"Family Status", "Partner"}});
    }

    PrintRequest request(OutputForm form)
    {
        PrintRequest r = ListRequest(form, parms, QString());
        r.choices.includeSpouse = true;
        r.choices.mergeFields = {};
        return r;
    }

    // Runs an export into `name` of the work folder; the file's bytes (empty when none).
    QByteArray exportTo(const PrintRequest& r, const QString& name = QStringLiteral("export.csv"))
    {
        const QString path = folder.file(name);
        prompts.thenChooseSaveFile(path);
        const PrintOutcome outcome = driver.BeginPrinting(r);
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Exported);
        return qel::test::readFile(path);
    }

    qel::test::TempFolder folder;
    qint32 jose = 0;
};

QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());  // the last line ends too
    return lines;
}

} // namespace

TEST_P(ExportsTest, MailMergeFileByteForByte)
{
    PrintRequest r = request(OutputForm::MailMerge);
    for (int field : {0, 1, 4, 6, 7, 9, 11})  // Title, First Name, Last Name, Address, City, Zip, Birth
        r.choices.mergeFields[size_t(field)] = true;
    const QByteArray bytes = exportTo(r);
    const QStringList lines = linesOf(bytes);
    // The Zip box brings the country, empty at home.
    EXPECT_EQ(lines.first(), QStringLiteral("\"Title\",\"First Name\",\"Last Name\",\"Address 1\",\"Address 2\",\"City\","
                                            "\"Zip\",\"Country\",\"Birth\""));
    // Windows-1252, quotes inside a value doubled, the couple named husband first on both records.
    EXPECT_TRUE(bytes.contains("\"Mr. & Mrs.\",\"Jos\xe9 and Zo\xeb\",\"M\xfcller\",\"5 Elm St, Apt \"\"B\"\"\",\"\","
                               "\"Qu\xe9" "bec\",\"G1R 4P5\",\"\",\"4/3/1970\"\r\n"));
    EXPECT_EQ(lines.size(), 19);
    qel::test::expectGoldenBytes(QStringLiteral("printing/golden/MailMerge.csv"), bytes);
}

// The letters Windows-1252 lacks are written plain, and the run names whom it wrote so and how,
// the address lines with them: a merge of Michał Łukasiewicz of ul. Długa, of An Nguyễn and of
// José Müller, whose letters it has.
TEST_P(ExportsTest, ThePlainLettersAreToldNameByNameWithTheirAddressLines)
{
    const qint32 polish = data.addFamily(QStringLiteral("\u0141ukasiewicz"),
                                         {{"resAddress1", QStringLiteral("ul. D\u0142uga 5")}, {"resCity", "Chicago"},
                                          {"resState", "IL"}, {"resZip", "60601"}});
    const qint32 michal = data.addPerson(polish, 1, QStringLiteral("\u0141ukasiewicz"), QStringLiteral("Micha\u0142"),
                                         QStringLiteral("Micha\u0142"), {{"Family Status", "Single Adult"}});
    const qint32 vietnamese = data.addFamily(QStringLiteral("Nguy\u1ec5n"), {{"resAddress1", "12 Elm St"}, {"resCity", "Fairview"},
                                                                         {"resState", "OH"}, {"resZip", "44101"}});
    const qint32 an = data.addPerson(vietnamese, 1, QStringLiteral("Nguy\u1ec5n"), QStringLiteral("An"), QStringLiteral("An"),
                                     {{"Family Status", "Single Adult"}});
    PrintRequest r = chosenRequest(OutputForm::MailMerge, QString(), {michal, an, jose});
    for (int field : {1, 4, 6, 7})  // First Name, Last Name, Address, City
        r.choices.mergeFields[size_t(field)] = true;
    const QString path = folder.file(QStringLiteral("letters.csv"));
    const QByteArray bytes = exportTo(r, QStringLiteral("letters.csv"));
    EXPECT_TRUE(bytes.contains("\"Michal\",\"Lukasiewicz\",\"ul. Dluga 5\""));
    ASSERT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("2 names were written into %1 in plain letters, for its code page, Windows-1252, lacks "
                             "some of their letters, the address lines of 1 of them too:\r"
                             "\"An Nguy\u1ec5n\" as \"An Nguyen\"\r"
                             "\"Micha\u0142 \u0141ukasiewicz\" as \"Michal Lukasiewicz\", with the address line "
                             "\"ul. D\u0142uga 5\" as \"ul. Dluga 5\"")
                  .arg(QDir::toNativeSeparators(path)));
}

TEST_P(ExportsTest, AsciiExportByteForByte)
{
    PrintRequest r = request(OutputForm::ASCIIExport);
    r.choices.asciiFields = {0, 1, 2, 5, 6, 8, 11, 13, 17, 18, 26, 40, 41, 44};
    const QByteArray bytes = exportTo(r);
    const QStringList lines = linesOf(bytes);
    EXPECT_EQ(lines.first(), QStringLiteral("\"Formal Name\",\"Informal Name\",\"Title\",\"Goes By\",\"Last Name\","
                                            "\"Label Text\",\"Address 1\",\"City\",\"E-Mail Address\",\"Home Phone\","
                                            "\"Offices\",\"Retired\",\"Gets Newsletter\",\"Birth Date\""));
    // Each partner names itself first, although both are called Sam.
    EXPECT_EQ(bytes.count("\"Sam and Sam Kim\",\"Sammy and Sasha Kim\""), 1);
    EXPECT_EQ(bytes.count("\"Sam and Sam Kim\",\"Sasha and Sammy Kim\""), 1);
    // A couple of two last names keeps each one's.
    EXPECT_EQ(bytes.count("\"Robert Brown and Susan Jones\",\"Bob Brown and Sue Jones\",\"Dr. & Ms.\""), 2);
    // No offices and no birth date: empty quoted values; not retired.
    EXPECT_TRUE(bytes.contains("\"\",\"Not Retired\",\"No\",\"\"\r\n"));
    EXPECT_TRUE(bytes.contains("\"Elder, retired, Usher\",\"Retired\",\"Yes\",\"4/3/1970\"\r\n"));
    EXPECT_EQ(lines.size(), 19);
    qel::test::expectGoldenBytes(QStringLiteral("printing/golden/AsciiExport.csv"), bytes);
}

TEST_P(ExportsTest, PhoneTreeByteForByte)
{
    // A row is one person's: the Müllers' label text and "Include Spouse" (both ticked) name
    // nobody in it.
    PrintRequest r = request(OutputForm::PhoneTree);
    ASSERT_TRUE(r.choices.useLabelText && r.choices.includeSpouse);
    r.choices.formalNames = false;
    r.choices.invertName = true;  // "Last, First": a comma inside the value
    const QByteArray bytes = exportTo(r);
    EXPECT_EQ(prompts.shown(Kind::SaveFile).front().caption, QStringLiteral("Save Phone Tree file as..."));
    const QStringList lines = linesOf(bytes);
    EXPECT_EQ(lines.first(), QStringLiteral("Name,E-Mail,Phone"));
    // Windows-1252; a quote in a name doubled, as a CSV reader expects.
    EXPECT_TRUE(bytes.contains("\"M\xfcller, Zo \"\"Z\"\"\",\"\",\"418-555-0101\"\r\n"));
    EXPECT_TRUE(bytes.contains("\"Smith, Jack\",\"john@example.org\",\"555-123-4567\"\r\n"));
    EXPECT_EQ(lines.size(), 19);
    qel::test::expectGoldenBytes(QStringLiteral("printing/golden/PhoneTree.csv"), bytes);

    // A name that cannot be written (a folder's) is told, and what was there stays.
    const QString taken = folder.file(QStringLiteral("tree.csv"));
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_TRUE(qel::test::writeFile(taken + QStringLiteral("/kept.txt"), "old"));
    prompts.clear();
    prompts.thenChooseSaveFile(taken);
    driver.BeginPrinting(r);
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("could not be written")));
    EXPECT_EQ(qel::test::readFile(taken + QStringLiteral("/kept.txt")), QByteArray("old"));
}

TEST_P(ExportsTest, CoupleNamesTakeTheCaseChoiceAndValuesKeepTheirLeadingBlanks)
{
    data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Occupation\" = ? WHERE \"Indiv ID Num\" = ?"),
                 {QStringLiteral("  sings bass"), data.robert});
    struct Case {
        PrintCaseMode mode;
        const char* couple;  // Formal Name, Informal Name, Title, First Name, Goes By of Robert's line
    };
    const Case cases[] = {
        {PrintCaseMode::AsIs, "\"Robert Brown and Susan Jones\",\"Bob Brown and Sue Jones\",\"Dr. & Ms.\",\"Robert and Susan\",\"Bob and Sue\""},
        {PrintCaseMode::LastNameUpper, "\"Robert BROWN and Susan JONES\",\"Bob BROWN and Sue JONES\",\"Dr. & Ms.\",\"Robert and Susan\",\"Bob and Sue\""},
        {PrintCaseMode::NameAndAddressUpper, "\"ROBERT BROWN and SUSAN JONES\",\"BOB BROWN and SUE JONES\",\"DR. & MS.\",\"ROBERT and SUSAN\",\"BOB and SUE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        PrintRequest ascii = request(OutputForm::ASCIIExport);
        ascii.choices.caseMode = c.mode;
        ascii.choices.asciiFields = {0, 1, 2, 3, 5, 39};
        const QByteArray bytes = exportTo(ascii);
        EXPECT_TRUE(bytes.contains(QByteArray(c.couple) + ",\"  sings bass\"\r\n")) << bytes.toStdString();
    }
    // The mail merge's couple texts follow the same choice.
    PrintRequest merge = request(OutputForm::MailMerge);
    merge.choices.caseMode = PrintCaseMode::FullNameUpper;
    for (int field : {0, 1, 2})  // Title, First Name, Goes By
        merge.choices.mergeFields[size_t(field)] = true;
    EXPECT_TRUE(exportTo(merge, QStringLiteral("merge.csv")).contains("\"DR. & MS.\",\"ROBERT and SUSAN\",\"BOB and SUE\"\r\n"));
}

TEST_P(ExportsTest, AsciiValueALineWithAndWithoutHeader)
{
    PrintRequest r = request(OutputForm::ASCIIExport);
    r.choices.asciiFields = {3, 6, 53};
    r.choices.asciiLinePerValue = true;
    QStringList lines = linesOf(exportTo(r));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("\"First Name\""), QStringLiteral("\"Last Name\""),
                                            QStringLiteral("\"Family ID\"")}));
    EXPECT_EQ(lines.size(), 3 * 19);
    r.choices.asciiHeader = false;
    lines = linesOf(exportTo(r, QStringLiteral("second.csv")));
    EXPECT_EQ(lines.size(), 3 * 18);
    EXPECT_EQ(lines.at(2), QStringLiteral("\"%1\"").arg(data.browns));
}

TEST_P(ExportsTest, ARunWithoutFieldsIsRefused)
{
    for (const OutputForm form : {OutputForm::MailMerge, OutputForm::ASCIIExport}) {
        prompts.clear();
        EXPECT_EQ(driver.BeginPrinting(request(form)).kind, PrintOutcome::Kind::Refused);
        ASSERT_EQ(prompts.count(Kind::Warning), 1) << OutputFormName(form);
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You must select the fields you wish to")));
        EXPECT_EQ(prompts.count(Kind::SaveFile), 0);
    }
}

TEST_P(ExportsTest, TheSaveDialogStartsInTheMergeFolderAndMayBeCancelled)
{
    qel::core::Program().GlobalLocalPreferences.SetDefaultLocalPreferences(qel::core::Program().SystemDir);
    PrintRequest r = request(OutputForm::ASCIIExport);
    r.choices.asciiFields = {0};
    prompts.thenChooseSaveFile(std::nullopt);
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Exported);
    // A new workstation's merge folder is the home folder.
    ASSERT_EQ(prompts.count(Kind::SaveFile), 1);
    EXPECT_EQ(QDir(prompts.shown(Kind::SaveFile).front().start), QDir::home());
    EXPECT_EQ(prompts.shown(Kind::SaveFile).front().caption, QStringLiteral("Save Merge File As..."));
    // Cancelled: no file, no message.
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // A merge folder that is not there (a path of another system) gives way to the data folder.
    qel::core::Program().GlobalLocalPreferences.setMergePath(QStringLiteral("C:\\"));
    EXPECT_EQ(ExportFile::StartFolder(), qel::core::Program().DataPath.str());
}

TEST_P(ExportsTest, AFileIsReplacedOnlyWhenAskedAndWrittenWhole)
{
    PrintRequest r = request(OutputForm::ASCIIExport);
    r.choices.asciiFields = {6};
    const QString old = folder.file(QStringLiteral("names.csv"));
    ASSERT_TRUE(qel::test::writeFile(old, "old"));
    // Named without its extension: the dialog did not see the file it would replace, so the
    // program asks.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("names")));
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("already exists"));
    driver.BeginPrinting(r);
    EXPECT_EQ(qel::test::readFile(old), QByteArray("old"));
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("names")));
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("already exists"));
    driver.BeginPrinting(r);
    EXPECT_TRUE(qel::test::readFile(old).startsWith("\"Last Name\"\r\n"));

    // A file that cannot be written is told; nothing else is touched.
    prompts.clear();
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("missing/names.csv")));
    driver.BeginPrinting(r);
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("could not be written")));
}

TEST_P(ExportsTest, AnAbortedExportLeavesTheOldFile)
{
    AbortingRun aborting(data.db, 1);  // clicked while the first name is counted
    PrintRunDriver& abortable = aborting.driver;
    PrintRequest r = request(OutputForm::MailMerge);
    r.choices.mergeFields[4] = true;
    const QString old = folder.file(QStringLiteral("merge.csv"));
    ASSERT_TRUE(qel::test::writeFile(old, "old"));
    prompts.thenChooseSaveFile(old);
    const PrintOutcome outcome = abortable.BeginPrinting(r);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(qel::test::readFile(old), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("merge.csv")});
}

TEST_P(ExportsTest, AMergeWhoseFileCouldNotBeWrittenEndsAsFailedAndKeepsTheOldFile)
{
    PrintRequest r = request(OutputForm::MailMerge);
    r.choices.mergeFields[4] = true;
    const QString old = folder.file(QStringLiteral("merge.csv"));
    ASSERT_TRUE(qel::test::writeFile(old, "old"));
    // The disk takes no more than 40 bytes of a file: the merge's writes fail half way.
    {
        prompts.thenChooseSaveFile(old);
        PrintOutcome outcome;
        {
            const qel::test::SmallDisk small(40);
            outcome = driver.BeginPrinting(r);
        }
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Failed);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("could not be written"))) << outcome.message.toStdString();
    }
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(qel::test::readFile(old), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("merge.csv")});

    // A file that cannot even be begun is no export either.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("missing/merge.csv")));
    EXPECT_EQ(driver.BeginPrinting(r).kind, PrintOutcome::Kind::Failed);
    EXPECT_EQ(prompts.count(Kind::Error), 2);
}

TEST_P(ExportsTest, NameCountAndTheEMailList)
{
    EXPECT_EQ(driver.BeginPrinting(request(OutputForm::NameCountOnly)).names, 18);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Name count for your list = 18"));
    PrintRequest nobody = request(OutputForm::NameCountOnly);
    nobody.choices.criteria.offices = {QStringLiteral("No such office")};
    driver.BeginPrinting(nobody);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Name count for your list = 0"));

    PrintRequest list = request(OutputForm::NameEMail);
    list.choices.includeSpouse = false;
    list.choices.eMailNames = EMailNames::WithoutAddress;
    ASSERT_EQ(driver.BeginPrinting(list).kind, PrintOutcome::Kind::Delivered);
    const QStringList texts = PageTexts(*driver.lastDocument());
    EXPECT_FALSE(texts.contains(QStringLiteral("John Smith")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Mary Smith")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Names Printed : 16")));
    list.choices.eMailNames = EMailNames::WithAddress;
    driver.BeginPrinting(list);
    EXPECT_EQ(PageTexts(*driver.lastDocument()),
              (QStringList{QStringLiteral("Susan Jones"), QStringLiteral("sue@example.org"), QStringLiteral("John Smith"),
                           QStringLiteral("john@example.org"), QStringLiteral("Names Printed : 2")}));
}

QEL_ON_EVERY_BACKEND(ExportsTest);
