// The address-certification exchange: the export file byte for byte, the answer file parsed whole
// before anything is written and written back in one transaction, and the address test's swap.
#include "MaintenanceSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "maintenance/postal/CassExchange.h"
#include "maintenance/postal/TCassAddressUpdateForm.h"
#include "maintenance/postal/TCassPrepForm.h"
#include "platform/ui/ModalShow.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"
#include "platform/text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qel::maintenance;
using qel::test::readFile;
using qel::test::ScriptedPrompts;
using qel::test::writeFile;

namespace {

// Each text given to ExportBlock loses only its first NUL, which becomes '!'. The name "Na\0me\0"
// goes out as "Na!me\0", with its second NUL kept. The expected line carries no CRLF, so
// ExportBlock returns one line with no ending. Block 0 goes out as "Residence", the family id
// becomes RecNum 7, and the block's sixth text is the DP field.
TEST(CassLineTest, TheFirstNulOfEachTextBecomesAnExclamationMark)
{
    HouseholdAddresses household;
    household.familyId = 7;
    household.familyName = QStringLiteral("Na") + QChar(0) + QStringLiteral("me") + QChar(0);
    household.blocks[0] = {QStringLiteral("1") + QChar(0) + QStringLiteral(" Main"), {}, QStringLiteral("Salem"),
                           QStringLiteral("OR"), QStringLiteral("97301"), QChar(0) + QStringLiteral("1")};
    EXPECT_EQ(ExportBlock(household, 0), QStringLiteral("\"Na!me") + QChar(0)
                                             + QStringLiteral("\",\"1! Main\",\"Salem\",\"OR\",\"97301\",\"7\",\"Residence\",\"!1\""));
}

// ParseCassLine wants exactly eight quoted values joined by "," and a RecNum that reads as a
// number, where a leading space is allowed (" 2" gives 2). Values longer than their field are cut:
// "ILLINOIS" keeps 4 letters and "62702-0001XX" keeps 10.
TEST(CassLineTest, OnlyEightQuotedValuesWithANumberAsRecNumAreRead)
{
    const auto line = ParseCassLine(QStringLiteral("\"Baker, Jim\",\"APT 4B\",\"SPRINGFIELD\",\"ILLINOIS\",\"62702-0001XX\","
                                                   "\" 2\",\"Residence\",\"99\""));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, QStringLiteral("Baker, Jim"));
    EXPECT_EQ(line->state, QStringLiteral("ILLI")) << "cut to the field's width";
    EXPECT_EQ(line->zip, QStringLiteral("62702-0001"));
    EXPECT_EQ(line->recNum, 2);
    // The refused lines, in order: three values, a missing opening quote, a RecNum of "x1", nine
    // values, and a ';' between the first two values.
    for (const char* bad : {"\"A\",\"B\",\"C\"", "A\",\"B\",\"C\",\"D\",\"E\",\"1\",\"Mail\",\"F\"",
                            "\"A\",\"B\",\"C\",\"D\",\"E\",\"x1\",\"Mail\",\"F\"",
                            "\"A\",\"B\",\"C\",\"D\",\"E\",\"1\",\"Mail\",\"F\",\"G\"", "\"A\";\"B\",\"C\",\"D\",\"E\",\"1\",\"Mail\",\"F\""})
        EXPECT_FALSE(ParseCassLine(QString::fromLatin1(bad))) << bad;
    // The filler of 223 letters brings the line to 256 characters, which is refused. Dropping the
    // character at index 20, one of the x's, gives 255, which is read.
    const QString longLine = QStringLiteral("\"A\",\"%1\",\"C\",\"D\",\"E\",\"1\",\"Mail\",\"F\"").arg(QString(223, QLatin1Char('x')));
    EXPECT_EQ(longLine.size(), 256);
    EXPECT_FALSE(ParseCassLine(longLine));
    EXPECT_TRUE(ParseCassLine(longLine.mid(0, 20) + longLine.mid(21)));
}

// Each test starts from the maintenance set's stored families and runs in a fresh temporary
// folder, which is also the program's data path. Every dialog is answered by the scripted prompts,
// queued before the click that shows it.
class CassExchangeTest : public MaintenanceSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MaintenanceSetTest);
        // The trailing '/' makes DataPath + "CASS.EXP" the full path the save dialog is expected
        // to start at.
        qel::core::Program().DataPath = folder.path() + QLatin1Char('/');
        // Quotes and commas are planted in the address values so the export must strip them. "I,L"
        // goes out as "IL", "1\"3" as "13", and "PO Box 5, Dept \"A\"" as "PO Box 5 Dept A".
        setValues(1, {{"resDPBC", "015"},
                {"mailAddress1", "PO Box 5, Dept \"A\""},
                {"mailCity", "Spring\"field"},
                {"mailState", "I,L"},
                {"mailZip", "62701-1234"},
                {"mailDPBC", "1\"3"},
                {"altAddress1", "1 Lake Rd"},
                {"altCity", "Havana"},
                {"altState", "IL"}});
        // Family 2's mail and alternate blocks have no city, and neither appears in
        // ExpectedExport. The name keeps its comma in the export but loses its quotes.
        setValues(2, {{"Family Name", "Baker, \"Jim\" & Sue"},
                {"resAddress2", "Apt 4"},
                {"mailAddress1", "x"},
                {"mailState", "IL"},
                {"altAddress1", "Rear"},
                {"altZip", "1234"}});
        // The umlaut checks that the export writes one ANSI byte for it, the \xfc in
        // ExpectedExport.
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = ? WHERE \"Family ID Num\" = 3"),
                {QStringLiteral("Carter-M\u00fcller")});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    }

    // Field names are pasted into the SQL and values are bound, so a value may hold quotes. Each
    // pair is its own UPDATE, and the table is reported changed once at the end.
    void setValues(qint32 familyId, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [field, value] : values)
            db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"%1\" = ? WHERE \"Family ID Num\" = ?").arg(QString::fromLatin1(field)),
                    {QString::fromLatin1(value), familyId});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    }

    // Reads one column of one family straight from the database as a string, bypassing the form.
    QString value(qint32 familyId, const char* field)
    {
        return stored(QStringLiteral("SELECT \"%1\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?").arg(QString::fromLatin1(field)),
                      {familyId})
            .toString();
    }

    // Chooses `bytes`, written as "Cass2.EXP", in the import of `form`.
    void importAnswer(TCassPrepForm& form, const QByteArray& bytes)
    {
        // Every import reads the same file name, so a later call replaces the answer written by an
        // earlier one.
        const QString path = folder.file(QStringLiteral("Cass2.EXP"));
        ASSERT_TRUE(writeFile(path, bytes));
        // The open-file answer must be queued before the click, since the click shows the dialog
        // at once.
        prompts.thenChooseOpenFile(path);
        form.ImportFromCassButtonClick();
    }

    // Exports as "CASS.EXP" of the test's folder; the file's bytes.
    QByteArray exportAddresses(TCassPrepForm& form)
    {
        const QString path = folder.file(QStringLiteral("CASS.EXP"));
        prompts.thenChooseSaveFile(path);
        form.ExportToCassButtonClick();
        // The bytes are read back as written, so tests can compare them exactly or feed them back
        // as an answer.
        return readFile(path);
    }

    // Every value of every block, family by family.
    QStringList everyAddress()
    {
        // Goes block by block, then field by field, with each column ordered by family id. Two
        // calls give lists in the same order, so comparing them detects any change to any stored
        // address value.
        QStringList values;
        for (const AddressBlock& block : AddressBlocks)
            for (const QString& field : BlockFields(block))
                values << column(QStringLiteral("SELECT \"%1\" FROM \"FamilyRecords\" ORDER BY \"Family ID Num\"").arg(field));
        return values;
    }

    qel::test::TempFolder folder;
};

// The header and every data line end in CRLF, the last line included. The five data lines match
// the "5 addresses" of the status text. Family 2's residence goes out with "Apt 4", its second
// line, as its Address.
const QByteArray ExpectedExport = QByteArray(
    "\"Name\",\"Address\",\"City\",\"State\",\"Zip\",\"RecNum\",\"Add Type\",\"DP\"\r\n"
    "\"Anderson\",\"12 Oak St\",\"Springfield\",\"IL\",\"62701\",\"1\",\"Residence\",\"015\"\r\n"
    "\"Anderson\",\"PO Box 5 Dept A\",\"Springfield\",\"IL\",\"62701-1234\",\"1\",\"Mail\",\"13\"\r\n"
    "\"Anderson\",\"1 Lake Rd\",\"Havana\",\"IL\",\"\",\"1\",\"Alt Add\",\"\"\r\n"
    "\"Baker, Jim & Sue\",\"Apt 4\",\"Springfield\",\"IL\",\"62702\",\"2\",\"Residence\",\"\"\r\n"
    "\"Carter-M\xfcller\",\"7 Pine Rd\",\"Chatham\",\"IL\",\"62629\",\"3\",\"Residence\",\"\"\r\n");

TEST_P(CassExchangeTest, TheExportReplacesTheChosenFileWithEveryBlockThatCanBeSent)
{
    const QString path = folder.file(QStringLiteral("CASS.EXP"));
    // Pre-filling 5000 bytes proves the export truncates the file: leftover x's would make the
    // bytes differ from the shorter ExpectedExport.
    ASSERT_TRUE(writeFile(path, QByteArray(5000, 'x')));
    TCassPrepForm form(db);
    prompts.thenChooseSaveFile(path);
    form.ExportToCassButtonClick();
    // front() is the save dialog, the first prompt shown by this test.
    EXPECT_EQ(prompts.shown().front().start, qel::core::Program().DataPath.str() + QStringLiteral("CASS.EXP"));
    EXPECT_EQ(readFile(path), ExpectedExport);
    // The file written is named, as a print run names the file it saved.
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Finished exporting. 5 addresses saved to CASS.EXP."));
    EXPECT_EQ(form.StatusLabel->toolTip(), QDir::toNativeSeparators(path));

    // A file that cannot be made says so and leaves the old one whole.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("missing/CASS.EXP")));
    form.ExportToCassButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Nothing was exported."));
    EXPECT_TRUE(form.StatusLabel->toolTip().isEmpty());

    // A cancelled dialog writes nothing and raises no error.
    prompts.thenChooseSaveFile(std::nullopt);
    form.ExportToCassButtonClick();
    EXPECT_EQ(readFile(path), ExpectedExport);
}

// Blocks whose "Country" box names a country not home are never sent to the certification
// program, whatever their postcode looks like: Berlin's "10115" would pass for a ZIP of New York,
// Mexico City's block would go by its second line. Those at home are sent as before, whatever is
// typed there as their country. The export says how many it left out and why; an answer naming a
// block left out writes nothing back into it.
TEST_P(CassExchangeTest, NoAddressAbroadIsSentAndTheExportSaysHowManyItLeftOut)
{
    // Values map to the fields in order, so a shorter list leaves the later fields as they were.
    const auto setBlock = [this](qint32 family, const QString& block, const QStringList& values) {
        const char* const fields[] = {"Address1", "Address2", "City", "State", "Zip", "Country"};
        for (int i = 0; i < values.size(); ++i)
            db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"%1%2\" = ? WHERE \"Family ID Num\" = ?")
                        .arg(block, QLatin1String(fields[i])),
                    {values[i], family});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    };
    const struct {
        qint32 family;
        const char* block;
        QStringList values;  // Address 1, Address 2, City, State, Zip, Country
        const char* sent;    // the Address value of its line; "" when it is not sent
    } blocks[] = {
        {3, "res", {QStringLiteral("Hauptstraße 5"), {}, QStringLiteral("Berlin"), {}, QStringLiteral("10115"), QStringLiteral("Germany")}, ""},
        {2, "mail", {QStringLiteral("Calle Niños Héroes 123"), QStringLiteral("Col. Doctores"), QStringLiteral("Ciudad de México"),
                     QStringLiteral("CDMX"), QStringLiteral("06720"), QStringLiteral("México")}, ""},
        {1, "alt", {QStringLiteral("45 rue Laval"), {}, QStringLiteral("Gatineau"), QStringLiteral("QC"), QStringLiteral("J8X 2K1"),
                    QStringLiteral("Canada")}, ""},
        {2, "res", {QStringLiteral("48 Elm Ave"), QStringLiteral("Apt 4"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                    QStringLiteral("62702"), QStringLiteral("US")}, "Apt 4"},
        {1, "mail", {QStringLiteral("9 Elm St"), QStringLiteral("PO Box 12"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                     QStringLiteral("62701"), QStringLiteral("United States")}, "PO Box 12"},
    };
    for (const auto& b : blocks)
        setBlock(b.family, QLatin1String(b.block), b.values);
    TCassPrepForm form(db);
    const QString exported = qel::text::fromAnsi(exportAddresses(form));
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.values.first().toStdString());
        // For a sent block the pattern is `","<Address>","<City>",`, which matches the middle of
        // its line. For a left-out block it uses Address 1, which must then appear nowhere.
        const QString line = QStringLiteral("\",\"%1\",\"%2\",").arg(*b.sent ? QString::fromLatin1(b.sent) : b.values.first(), b.values[2]);
        EXPECT_EQ(exported.contains(line), *b.sent != 0) << exported.toStdString();
        // A left-out block's postcode must not appear anywhere, so it cannot slip out through
        // another field.
        EXPECT_FALSE(exported.contains(b.values[4]) && !*b.sent) << exported.toStdString();
    }
    // Three at home sent plus three abroad left out accounts for all six entries of blocks.
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Finished exporting. 3 addresses saved to CASS.EXP, 3 abroad left out."));
    // The notice separates lines with '\r', lists each left-out block by family name with its kind
    // of block, and keeps the name's quotes, which the export drops.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("3 addresses abroad were left out of CASS.EXP, for the certification program "
                                                 "checks addresses at home only:\rAnderson (alternate address)\r"
                                                 "Baker, \"Jim\" & Sue (Mail address)\rCarter-Müller (Residence address)"));

    // An answer for the block in Berlin, as if it had been sent, is not written back.
    importAnswer(form, "\"Name\",\"Address\",\"City\",\"State\",\"Zip\",\"RecNum\",\"Add Type\",\"DP\"\r\n"
                       "\"Carter\",\"HAUPTSTRASSE 5\",\"NEW YORK\",\"NY\",\"10115-0001\",\"3\",\"Residence\",\"12\"\r\n");
    EXPECT_EQ(value(3, "resCity"), QStringLiteral("Berlin"));
    EXPECT_EQ(value(3, "resZip"), QStringLiteral("10115"));
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("1 line was not in the export and was skipped."))) << qPrintable(prompts.lastText());
}

const QByteArray CassReply = QByteArray(
    "\"Name\",\"Address\",\"City\",\"State\",\"Zip\",\"RecNum\",\"Add Type\",\"DP\"\r\n"
    "\"Anderson\",\"12 OAK ST\",\"SPRINGFIELD\",\"IL\",\"62701-4321\",\"1\",\"Residence\",\"0155\"\r\n"
    "\"Baker Jim & Sue\",\"APT 4B\",\"SPRINGFIELD\",\"IL\",\"62702-0001\",\"2\",\"Residence\",\"99\"\r\n"
    "\"Nobody\",\"1 X\",\"Y\",\"IL\",\"12345\",\"999\",\"Residence\",\"1\"\r\n"
    "\"Carter\",\"7 Pine\",\"Chatham\",\"IL\",\"62629\",\"3\",\"Home\",\"1\"\r\n"
    "\"Carter\",\"7 Pine\",\"Chatham\"\r\n"
    "\"Carter\",\"" + QByteArray(250, 'A') + "\",\"Chatham\",\"IL\",\"62629\",\"3\",\"Residence\",\"1\"\r\n"
    "\"Carter\",\"7\",\"C\",\"IL\",\"62629\",\"x3\",\"Residence\",\"1\"\r\n"
    "\"Carter\",\"BOX 7\",\"M\xdcNSTER\",\"IL\",\"62629-7777\",\"3\",\"Alt Add\",\"44\"\r\n"
    "\"Baker\",\"SUITE 9\",\"SPRINGFIELD\",\"IL\",\"62702\",\"2\",\"Mail\",\"7\"");

TEST_P(CassExchangeTest, TheAnswerIsWrittenBackBlockByBlockAndWhatCannotBeReadIsCounted)
{
    TCassPrepForm form(db);
    exportAddresses(form);
    importAnswer(form, CassReply);
    // at(1) is the open dialog, the prompt that follows the export's save dialog.
    EXPECT_EQ(prompts.shown().at(1).start, qel::core::Program().DataPath.str() + QStringLiteral("Cass2.EXP"));
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Finished importing CASS."));
    // The counts trace to CassReply: 2 written (Anderson and Baker residences), 3 unreadable (too
    // few values, too long, "x3"), 2 not exported, 1 unknown family, 1 unknown type.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("2 addresses changed and written back.\r0 addresses came back unchanged "
                                                 "and stayed as stored.\r3 lines could not be read and were skipped.\r"
                                                 "2 lines were not in the export and were skipped.\r"
                                                 "1 line named no family on file.\r1 line had an address type other "
                                                 "than \"Residence\", \"Mail\" or \"Alt Add\"."));
    // What came back in capitals only stays as typed; what the certifier changed is written.
    const struct {
        qint32 family;
        const char* field;
        const char* value;
    } rows[] = {
        {1, "resAddress1", "12 Oak St"},     {1, "resCity", "Springfield"},  {1, "resZip", "62701-4321"},
        {1, "resDPBC", "0155"},              {2, "resAddress1", "48 Elm Ave"}, {2, "resAddress2", "APT 4B"},
        {2, "resZip", "62702-0001"},         {2, "resDPBC", "99"},           {2, "mailAddress1", "x"},
        {2, "mailCity", ""},                 {2, "mailDPBC", ""},            {3, "resAddress1", "7 Pine Rd"},
        {3, "resDPBC", ""},                  {3, "altAddress1", ""},         {3, "altZip", ""},
        {3, "altDPBC", ""},                  {2, "Family Name", "Baker, \"Jim\" & Sue"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(value(row.family, row.field), QString::fromLatin1(row.value)) << row.family << ' ' << row.field;
    // The shared tables are open again as they were.
    EXPECT_TRUE(family().isOpen());
    // The family table must be reopened on the same index after the write-back, not only reopened.
    EXPECT_EQ(family().indexName().toUpper(), QStringLiteral("FAMILY ID NUM ORDER"));
    EXPECT_TRUE(person().isOpen());
}

TEST_P(CassExchangeTest, WhatTheAnswerEchoesKeepsItsLettersAndCommasAndOnlyChangesAreWritten)
{
    // Lines the file's code page cannot carry whole: they go out in plain letters and without
    // commas ("ul. Lodzka 5 m. 12", "Gyor").
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress1\" = ? WHERE \"Family ID Num\" = 1"),
            {QStringLiteral("Hauptstra\u00dfe 7, Hinterhaus")});
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress2\" = ?, \"resCity\" = ?, \"altAddress1\" = ?, "
                           "\"altCity\" = ?, \"altState\" = ?, \"altZip\" = ? WHERE \"Family ID Num\" = 3"),
            {QStringLiteral("ul. \u0141\u00f3dzka 5, m. 12"), QStringLiteral("Gy\u0151r"),
             QStringLiteral("Sz\u0151l\u0151 k\u00f6z 1, \u0141om\u017ca"), QStringLiteral("Gy\u0151r"), QStringLiteral("HU"),
             QStringLiteral("90210")});
    db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    TCassPrepForm form(db);
    const QString exported = folder.file(QStringLiteral("CASS.EXP"));
    prompts.thenChooseSaveFile(exported);
    form.ExportToCassButtonClick();
    QByteArray answer = readFile(exported);
    // Letters the code page lacks go out as plain letters, commas are dropped, and ö is kept as
    // its single byte.
    ASSERT_TRUE(answer.contains("\"ul. Lodzka 5 m. 12\",\"Gyor\",\"IL\",\"62629\",\"3\",\"Residence\""));
    ASSERT_TRUE(answer.contains("\"Szolo k\xf6z 1 Lomza\",\"Gyor\",\"HU\",\"90210\",\"3\",\"Alt Add\""));

    // Read back as it went out, nothing changes.
    const auto stored = [this] {
        QStringList values;
        for (const char* field : {"resAddress1", "resAddress2", "resCity", "resZip", "mailAddress1", "mailCity",
                                  "mailState", "mailDPBC", "altAddress1", "altCity", "altZip"})
            for (qint32 family : {1, 2, 3})
                values << value(family, field);
        return values;
    };
    const QStringList before = stored();
    // The answer is the export itself. Each value equals what was sent, so nothing is written,
    // although the stored text differs from the line in the file.
    importAnswer(form, answer);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(value(3, "resAddress2"), QStringLiteral("ul. \u0141\u00f3dzka 5, m. 12"));
    EXPECT_EQ(value(3, "altAddress1"), QStringLiteral("Sz\u0151l\u0151 k\u00f6z 1, \u0141om\u017ca"));
    EXPECT_EQ(value(1, "resAddress1"), QStringLiteral("Hauptstra\u00dfe 7, Hinterhaus"));
    // Six blocks were sent: Anderson's three, Baker's residence, and Carter's residence and
    // alternate.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("0 addresses changed and written back.\r"
                                                 "6 addresses came back unchanged and stayed as stored."));

    // A new ZIP is written and the echoed line beside it stays; a corrected street replaces its line.
    answer.replace("\"62629\",\"3\",\"Residence\"", "\"62629-0123\",\"3\",\"Residence\"");
    answer.replace("\"Szolo k\xf6z 1 Lomza\"", "\"SZOLO KOZ 1\"");
    importAnswer(form, answer);
    EXPECT_EQ(value(3, "resZip"), QStringLiteral("62629-0123"));
    EXPECT_EQ(value(3, "resAddress2"), QStringLiteral("ul. \u0141\u00f3dzka 5, m. 12"));
    EXPECT_EQ(value(3, "resCity"), QStringLiteral("Gy\u0151r"));
    EXPECT_EQ(value(3, "altAddress1"), QStringLiteral("SZOLO KOZ 1"));
    EXPECT_EQ(value(3, "altCity"), QStringLiteral("Gy\u0151r"));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("2 addresses changed and written back.\r"
                                                 "4 addresses came back unchanged and stayed as stored."));
}

// The answer as certifiers often give it: every name and address in capital letters.
QByteArray inCapitals(const QByteArray& answer)
{
    QStringList lines = qel::text::fromAnsi(answer).split(QStringLiteral("\r\n"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList values = lines[i].split(QStringLiteral("\",\""));
        for (qsizetype v = 0; v < values.size() && v < 5; ++v)
            values[v] = values[v].toUpper();
        lines[i] = values.join(QStringLiteral("\",\""));
    }
    // Going through QString lets toUpper turn ß into "SS", as the check on "HAUPTSTRASSE" relies
    // on.
    return qel::text::toAnsi(lines.join(QStringLiteral("\r\n")));
}

TEST_P(CassExchangeTest, ChangesMadeAfterTheExportAreKeptAndNamedWhetherTheAnswerEchoesOrIsInCapitals)
{
    // The byte \xdf is read as Latin-1, so this stores "Hauptstraße 7, Hinterhaus".
    setValues(3, {{"resAddress1", "Hauptstra\xdf" "e 7, Hinterhaus"}});
    TCassPrepForm form(db);
    const QByteArray sent = exportAddresses(form);
    // The export also writes "CASS Sent.EXP", and import compares each answer line against that
    // copy.
    EXPECT_EQ(readFile(folder.file(QStringLiteral("CASS Sent.EXP"))), sent) << "what was sent is kept beside the export";
    ASSERT_TRUE(sent.contains("\"Hauptstra\xdf" "e 7 Hinterhaus\""));
    {
        // Another desk corrects a street and a ZIP after the export.
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress1\" = ? WHERE \"Family ID Num\" = 1"),
                       {QStringLiteral("14 Oak St")});
        otherDesk.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resZip\" = ? WHERE \"Family ID Num\" = 2"),
                       {QStringLiteral("62702-0004")});
    }
    db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    // Snapshot after the other desk's edits. Neither answer below may alter it.
    const QStringList stored = everyAddress();
    ASSERT_TRUE(stored.contains(QStringLiteral("14 Oak St")));
    const QByteArray capitals = inCapitals(sent);
    ASSERT_TRUE(capitals.contains("\"HAUPTSTRASSE 7 HINTERHAUS\",\"CHATHAM\""));
    // The same outcome is expected whether the answer echoes the export byte for byte or raises it
    // to capitals.
    for (const QByteArray& answer : {sent, capitals}) {
        importAnswer(form, answer);
        EXPECT_EQ(everyAddress(), stored);
        // Three blocks came back unchanged: Anderson's mail and alternate, and Carter's residence.
        // The two edited after the export are named and not overwritten.
        EXPECT_EQ(prompts.lastText(),
                  QStringLiteral("0 addresses changed and written back.\r3 addresses came back unchanged and stayed as "
                                 "stored.\rAnderson (Residence address) was changed after the export and was not "
                                 "overwritten.\rBaker, \"Jim\" & Sue (Residence address) was changed after the export and "
                                 "was not overwritten."));
    }

    // A correction the certifier made is written, in its letters, beside the capitals it only echoed.
    QByteArray corrected = capitals;
    // Anderson's alternate ZIP went out empty. Filling it is a real change, so it is written,
    // while the raised "HAVANA" beside it stays as stored.
    corrected.replace("\"HAVANA\",\"IL\",\"\"", "\"HAVANA\",\"IL\",\"62644\"");
    importAnswer(form, corrected);
    EXPECT_EQ(value(1, "altZip"), QStringLiteral("62644"));
    EXPECT_EQ(value(1, "altAddress1"), QStringLiteral("1 Lake Rd"));
    EXPECT_EQ(value(1, "altCity"), QStringLiteral("Havana"));
    // Two blocks still count as unchanged: Anderson's mail and Carter's residence. The two changed
    // after the export are reported again.
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("1 address changed and written back.\r2 addresses came back")));
}

TEST_P(CassExchangeTest, WithoutTheCopyOfWhatWasSentNothingIsReadBack)
{
    TCassPrepForm form(db);
    const QByteArray sent = exportAddresses(form);
    // With the copy of what was sent gone, there is nothing to compare the answer with.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("CASS Sent.EXP"))));
    const QStringList stored = everyAddress();
    // Raising the whole file makes every value differ in case only. No value is written, and one
    // error names the missing copy.
    importAnswer(form, sent.toUpper());
    EXPECT_EQ(everyAddress(), stored);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"CASS Sent.EXP\"")));
}

TEST_P(CassExchangeTest, AReindexThatMustWaitIsToldAsSuchAfterTheWriteBackAndTheTableIsSharedAgain)
{
    TCassPrepForm form(db);
    exportAddresses(form);
    // A second connection holds the family table open, so the reindex after the write-back cannot
    // get the table to itself.
    qel::db::Connection other;
    set.open(other);
    qel::db::Table held(other, *qel::core::schema::findTable(QStringLiteral("FamilyRecords")));
    held.open();
    importAnswer(form, CassReply);
    // The held table does not stop the write-back, which still succeeds with no error. Only the
    // reindex is put off, and the summary ends by saying so.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 0);
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Finished importing CASS."));
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("2 addresses changed and written back.")));
    EXPECT_TRUE(prompts.lastText().endsWith(
        QStringLiteral("Re-indexing the family data must wait: another workstation has it open. Re-index it under "
                       "Utilities > Data files when no one else is using it.")));
    EXPECT_EQ(value(1, "resZip"), QStringLiteral("62701-4321"));
    EXPECT_TRUE(family().isOpen());
    // Afterwards the table is open again but not held exclusively.
    EXPECT_FALSE(family().isExclusive());
}

TEST_P(CassExchangeTest, AWriteBackThatFailsMidwayWritesNothing)
{
    TCassPrepForm form(db);
    exportAddresses(form);
    // "99" is the DP of Baker's line, which comes after Anderson's in CassReply. Anderson's ZIP
    // staying "62701" shows the earlier line was rolled back too.
    refuseWriting(QStringLiteral("FamilyRecords"), QStringLiteral("resDPBC"), QStringLiteral("99"));
    importAnswer(form, CassReply);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Nothing was imported."));
    EXPECT_EQ(value(1, "resZip"), QStringLiteral("62701"));
    EXPECT_EQ(value(2, "resAddress2"), QStringLiteral("Apt 4"));
}

TEST_P(CassExchangeTest, TheAddressTestStoresASavedSwapAndStopsAtAbort)
{
    setValues(1, {{"mailAddress2", "Suite 2"}});
    setValues(3, {{"altAddress2", "Rear Door"}});
    // Dixon is a new family with only a second residence line. It is not among the three blocks
    // shown, since the third dialog aborts.
    insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
           {{QStringLiteral("Family Name"), QStringLiteral("Dixon")}, {QStringLiteral("resAddress2"), QStringLiteral("Unit 1")}});
    TCassPrepForm form(db);
    QStringList shown;
    // Each dialog is handled without a real modal loop. It is recorded, swapped, and closed
    // through a different button depending on its place in the run, and its result is returned in
    // place of a modal exec.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& block = dynamic_cast<TCassAddressUpdateForm&>(dialog);
        shown << block.FamilyNameLabel->text() + QLatin1Char(' ') + block.BlockLabel->text();
        block.SwapButton->click();
        if (shown.size() == 1)
            block.RecordOKButton->click(); // a swap not saved is not stored
        else if (shown.size() == 2)
            block.SaveButton->click();
        else
            block.AbortButton->click();
        return dialog.result();
    });
    form.AddressTestButtonClick();
    // Each block shown here has a second address line. The label names the family, then the kind
    // of block.
    EXPECT_EQ(shown, (QStringList{"Anderson (Mail address)", "Baker, \"Jim\" & Sue (Residence address)",
                                  "Carter-M\u00fcller (alternate address)"}));
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Address test aborted."));
    // The first swap was closed with OK, not Save, so Anderson's mail lines stay in their original
    // order.
    EXPECT_EQ(value(1, "mailAddress1"), QStringLiteral("PO Box 5, Dept \"A\""));
    EXPECT_EQ(value(1, "mailAddress2"), QStringLiteral("Suite 2"));
    // The second swap was saved, so Baker's two residence lines trade places.
    EXPECT_EQ(value(2, "resAddress1"), QStringLiteral("Apt 4"));
    EXPECT_EQ(value(2, "resAddress2"), QStringLiteral("48 Elm Ave"));
    // The third swap was aborted, so Carter's alternate lines stay unchanged.
    EXPECT_EQ(value(3, "altAddress2"), QStringLiteral("Rear Door"));
}

} // namespace

// Runs each TEST_P above once for every database backend.
QEL_ON_EVERY_BACKEND(CassExchangeTest);
