// Every file the print-names window writes keeps every name of a household whose names a plain
// file trips over: accents, a hyphen and an apostrophe, letters that Windows-1252 lacks, a Goes By
// in quotes, an address with a comma, a confidential home phone and an address abroad. Each file
// is read back as its reader would: the Windows-1252 ones hold the names as written, or as their
// plain letters where the code page has no such letter, and no "?" that the data did not hold.
#include "printing/params/OutputFormList.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "platform/report/ReportDump.h"
#include "platform/report/RtfCodec.h"
#include "platform/text/Ansi.h"

#include "../PrintRunTest.h"
#include "EDirArchiveDatabase.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// The values of a comma-separated file: quoted or bare fields, a quote inside doubled, line
// breaks inside quotes kept.
QStringList csvValues(const QString& text)
{
    QStringList values;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                value += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                value += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            values << value.trimmed();
            value.clear();
        } else {
            value += c;
        }
    }
    values << value.trimmed();
    return values;
}

// The names, as written and as Windows-1252 keeps them.
struct Name {
    QString written;
    QString inAnsi;
};
const Name Names[] = {
    {QStringLiteral("N\u00fa\u00f1ez-O'Brien"), QStringLiteral("N\u00fa\u00f1ez-O'Brien")},
    {QStringLiteral("Ra\u00fal"), QStringLiteral("Ra\u00fal")},
    {QStringLiteral("Zo\u00eb"), QStringLiteral("Zo\u00eb")},
    {QStringLiteral("Nguy\u1ec5n"), QStringLiteral("Nguyen")},
    {QStringLiteral("\u0110\u00e0o"), QStringLiteral("Dao")},
};
// A line of the address abroad, in the outputs that list it.
const Name AddressAbroad{QStringLiteral("H\u00e0 N\u1ed9i"), QStringLiteral("Ha Noi")};
const QString ConfidentialPhone = QStringLiteral("300-0001");

class EveryNameInEveryFileTest : public PicturesRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PicturesRunTest);
        const qint32 nunez = data.addFamily(QStringLiteral("N\u00fa\u00f1ez-O'Brien, Ra\u00fal & Zo\u00eb"),
                                            {{"resAddress1", "12 Elm St, Apt 3"}, {"resCity", "Fairview"},
                                             {"resState", "OH"}, {"resZip", "44101"}, {"Home Phone", "555-300-0001"},
                                             {"Home Phone Confidential", 1}});
        const QString last = QStringLiteral("N\u00fa\u00f1ez-O'Brien");
        people << data.addPerson(nunez, 1, last, QStringLiteral("Ra\u00fal"), QStringLiteral("Ra\u00fal"),
                                 {{"Family Status", "Husband"}, {"Membership Status", "Member"}, {"Title", "Mr."}})
               << data.addPerson(nunez, 2, last, QStringLiteral("Zo\u00eb"), QStringLiteral("Zo\u00eb"),
                                 {{"Family Status", "Wife"}, {"Membership Status", "Member"}, {"Title", "Mrs."}})
               << data.addPerson(nunez, 3, last, QStringLiteral("John"), QStringLiteral("John \"Jack\""),
                                 {{"Family Status", "Other Dependent"}, {"Membership Status", "Member"}});
        const qint32 nguyen = data.addFamily(QStringLiteral("Nguy\u1ec5n, \u0110\u00e0o"),
                                             {{"resAddress1", "5 Hue St"},
                                              {"IntlAddress", QStringLiteral("5 Ph\u1ed1 Hu\u1ebf\r\nH\u00e0 N\u1ed9i\r\nVIET NAM")},
                                              {"Address for Directory", "International"}});
        people << data.addPerson(nguyen, 1, QStringLiteral("Nguy\u1ec5n"), QStringLiteral("\u0110\u00e0o"),
                                 QStringLiteral("\u0110\u00e0o"),
                                 {{"Family Status", "Single Adult"}, {"Membership Status", "Member"}});
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Include in Directory\" = 1"));
        parms.setDirectoryFormat(0);
    }

    // The household's people, on one road: its texts.
    PrintRequest request(OutputForm form, PrintDestination destination = PrintDestination::Disk)
    {
        PrintRequest r = chosenRequest(form, QString(), people);
        r.destination = destination;
        r.choices.includeSpouse = false;
        r.choices.oneEntryPerCouple = false;
        r.choices.useLabelText = false;
        r.choices.mergeFields = {true, true, true, false, true, false, true, true, true, true, true, false, false, true};
        r.choices.asciiFields = {0, 1, 3, 5, 6, 11, 13, 18, 53, 54};
        return r;
    }

    // Writes the file of a form; its bytes.
    QByteArray written(const PrintRequest& r, const QString& name)
    {
        const QString path = folder.file(name);
        prompts.thenChooseSaveFile(path);
        const PrintOutcome outcome = driver.BeginPrinting(r);
        EXPECT_TRUE(outcome.kind == PrintOutcome::Kind::Exported || outcome.kind == PrintOutcome::Kind::Delivered)
            << name.toStdString() << ": " << outcome.message.toStdString();
        return qel::test::readFile(path);
    }

    // Every name in `text` (and the address abroad where asked), as written or as the code page
    // keeps it; the one with a Goes By in quotes by either name.
    static void expectEveryName(const QString& text, bool ansi, bool addressAbroad, const std::string& file)
    {
        for (const Name& name : Names)
            EXPECT_TRUE(text.contains(ansi ? name.inAnsi : name.written)) << file << ": " << name.written.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Jack")) || text.contains(QStringLiteral("John"))) << file;
        if (addressAbroad) {
            EXPECT_TRUE(text.contains(ansi ? AddressAbroad.inAnsi : AddressAbroad.written)) << file;
        }
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << file;
        EXPECT_FALSE(text.contains(ConfidentialPhone)) << file;
    }

    QList<qint64> people;
    qel::test::TempFolder folder;
};

} // namespace

TEST_P(EveryNameInEveryFileTest, CommaSeparatedFilesInWindows1252)
{
    struct Case {
        const char* file;
        OutputForm form;
        int directoryFormat;
        QString named;  // how the run names the record it wrote in plain letters
    };
    // The lines of the address abroad the files hold, as written.
    const QString abroad = QStringLiteral(", with the address lines \"5 Ph\u1ed1 Hu\u1ebf\" as \"5 Pho Hue\", "
                                          "\"H\u00e0 N\u1ed9i\" as \"H\u00e0 Noi\"");
    const QString person = QStringLiteral("\"\u0110\u00e0o Nguy\u1ec5n\" as \"Dao Nguyen\"");
    const Case cases[] = {{"merge.csv", OutputForm::MailMerge, 0, person + abroad},
                          {"fields.csv", OutputForm::ASCIIExport, 0, person + abroad},
                          {"tree.csv", OutputForm::PhoneTree, 0, person},
                          {"directory.csv", OutputForm::ChurchDirectory, 6,
                           QStringLiteral("\"Nguy\u1ec5n, \u0110\u00e0o\" as \"Nguyen, Dao\"") + abroad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        parms.setDirectoryFormat(qint16(c.directoryFormat));
        prompts.clear();
        const QByteArray bytes = written(request(c.form), QLatin1String(c.file));
        ASSERT_FALSE(bytes.isEmpty());
        const QString text = qel::text::fromAnsi(bytes);
        // The values read back, one to a line.
        expectEveryName(csvValues(text).join(QLatin1Char('\n')), true, false, c.file);
        // One record (one household in the directory) needed plain letters, and the run names it
        // with what was changed.
        ASSERT_EQ(prompts.count(Kind::Information), 1);
        const QString told = prompts.lastText();
        EXPECT_TRUE(told.startsWith(QStringLiteral("1 name was written into "))) << told.toStdString();
        EXPECT_EQ(told.section(QLatin1Char('\r'), 1), c.named) << told.toStdString();
    }
}

TEST_P(EveryNameInEveryFileTest, DirectoryTextFilesInWindows1252)
{
    for (int format : {0, 1, 3, 8}) {
        SCOPED_TRACE(format);
        parms.setDirectoryFormat(qint16(format));
        const QByteArray bytes = written(request(OutputForm::ChurchDirectory), QStringLiteral("directory%1.txt").arg(format));
        expectEveryName(qel::text::fromAnsi(bytes), true, false, "directory file");
    }
}

// The electronic directory is UTF-8: every name as written.
TEST_P(EveryNameInEveryFileTest, TheElectronicDirectoryKeepsEveryLetter)
{
    ASSERT_EQ(driver.BeginPrinting(request(OutputForm::EDirectoryExport)).kind, PrintOutcome::Kind::Exported);
    const ArchiveDatabase db(QDir(QString(Program().DataPath)).filePath(EDirArchiveName));
    QStringList values;
    for (const char* query : {"SELECT \"Family Name\", \"ChDir Name\", \"IntlAddress\", \"Home Phone\" FROM \"eDirFamilies\"",
                              "SELECT \"First Name\", \"Goes By\", \"Last Name\" FROM \"eDirIndividuals\""})
        for (const QVariantList& row : db.rows(QLatin1String(query)))
            for (const QVariant& value : row)
                values << value.toString();
    expectEveryName(values.join(QLatin1Char('\n')), false, true, "eDirData.db");
}

// The name list and full information to disk (RTF) and to PDF files, read back.
TEST_P(EveryNameInEveryFileTest, RichTextAndPdfFilesKeepEveryLetter)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, which scripts/install-deps.sh installs) reads the PDF back";
    for (OutputForm form : {OutputForm::NameAddressPhone, OutputForm::FullInformation}) {
        SCOPED_TRACE(OutputFormName(form));
        const std::optional<qel::report::RtfText> rtf =
            qel::report::readRtf(written(request(form), QStringLiteral("list%1.rtf").arg(OutputFormNumber(form))));
        ASSERT_TRUE(rtf);
        // Full information lists the residence, not the lines abroad.
        const bool abroad = form == OutputForm::NameAddressPhone;
        expectEveryName(rtf->plainLines().join(QLatin1Char('\n')), false, abroad, "RTF");

        const QString pdf = folder.file(QStringLiteral("list%1.pdf").arg(OutputFormNumber(form)));
        EXPECT_TRUE(written(request(form, PrintDestination::Pdf), QStringLiteral("list%1.pdf").arg(OutputFormNumber(form))).startsWith("%PDF-"));
        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_C);
        expectEveryName(text, false, abroad, "PDF");
    }
}

QEL_ON_EVERY_BACKEND(EveryNameInEveryFileTest);
