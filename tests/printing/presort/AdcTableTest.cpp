/*
 * Checks the ADC table, which maps ZIP prefixes to ADC codes and codes to bundle label lines. The
 * tests cover lookups against the table shipped with the sources, line-numbered errors for damaged
 * text, and Load's refusal of a crafted file in the work folder. Parse takes the whole text and an
 * optional error string, and returns no table on failure. Load takes no path: it reads from
 * Program().SystemDir and reports through the same kind of error string.
 */
#include "printing/presort/AdcTable.h"

#include "core/ProgramState.h"
#include "support/CraftedFiles.h"
#include "support/TestData.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

// The table shipped beside the programs.
AdcTable shippedTable()
{
    // The path climbs from the test sources into the program sources, so the test reads the same
    // file the program ships.
    const QString path = QDir(qel::test::testSourceDir()).filePath(QStringLiteral("../src/printing/presort/QELPresortADC.txt"));
    QString error;
    const std::optional<AdcTable> table = AdcTable::Parse(QString::fromLatin1(qel::test::readFile(path)), &error);
    EXPECT_TRUE(table.has_value()) << error.toStdString();
    // A failed parse has already failed the check above. Returning an empty table lets the later
    // lookups run, so each missing row is reported on its own.
    return table.value_or(AdcTable());
}

} // namespace

TEST(AdcTableTest, ShippedTableHoldsTheKnownRows)
{
    const AdcTable table = shippedTable();
    struct Case {
        const char* zip;
        const char* code;  // nullptr: no ADC
    };
    // The pairs probe both ends of prefix ranges and the gaps between them; for example, 01799 is
    // still ADC 010 while 01801 is already 021. ZIP+4 uses its first digits, and empty, foreign or
    // malformed text has no code.
    const Case cases[] = {{"01001", "010"},   {"01799", "010"},   {"01801", "021"},  {"02001", nullptr},
                          {"02101", "021"},   {"02401", "021"},   {"05501", "021"},  {"00501", "117"},
                          {"11501", "117"},   {"11601", nullptr}, {"11901", "117"},  {"07001", "07099"},
                          {"08001", nullptr}, {"08901", "07099"}, {"29801", "30197"}, {"30201", nullptr},
                          {"30901", "30197"}, {"46301", "606"},   {"60801", "606"},  {"99501", "995"},
                          {"99701-1234", "995"}, {"99801", nullptr}, {"00001", nullptr}, {"", nullptr},
                          {"K1A 0B1", nullptr}, {"1-2", nullptr}};
    for (const Case& c : cases) {
        const std::optional<QString> code = table.CodeOfZip(QString::fromLatin1(c.zip));
        if (c.code)
            EXPECT_EQ(code.value_or(QStringLiteral("none")), QString::fromLatin1(c.code)) << c.zip;
        else
            EXPECT_FALSE(code.has_value()) << c.zip;
    }
    // A label line's text is returned whole, with or without the ADC word, as 200 and 962 show; a
    // code with no line falls back to ADC and the code.
    EXPECT_EQ(table.LabelLine(QStringLiteral("021")), QStringLiteral("ADC BOSTON MA 021"));
    EXPECT_EQ(table.LabelLine(QStringLiteral("200")), QStringLiteral("WASHINGTON DC 200"));
    EXPECT_EQ(table.LabelLine(QStringLiteral("962")), QStringLiteral("AMF SFO APO/FPO CA 962"));
    // A code without a destination line is still named on its bundle label.
    EXPECT_EQ(table.LabelLine(QStringLiteral("07099")), QStringLiteral("ADC 07099"));
    EXPECT_EQ(table.LabelLine(QStringLiteral("856")), QStringLiteral("ADC 856"));
}

TEST(AdcTableTest, DamagedLinesAreNamed)
{
    struct Case {
        const char* text;
        const char* line;  // the line the message names
    };
    const Case cases[] = {{"010 010", "Line 1"},
                          {"[Prefixes]\n010-017 010\n-4 956", "Line 3"},
                          {"[Prefixes]\n017-010 010", "Line 2"},
                          {"[Prefixes]\n010 01", "Line 2"},
                          {"[Prefixes]\n1000 010", "Line 2"},
                          {"# comment\n[Labels]\nADC BOSTON MA", "Line 3"}};
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(AdcTable::Parse(QString::fromLatin1(c.text), &error).has_value()) << c.text;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.line))) << error.toStdString();
    }
    QString error;
    // Windows line ends, a comment line and a five-digit code all parse, and the single prefix
    // line gives a prefix count of one.
    const auto table = AdcTable::Parse(QStringLiteral("# mine\r\n[Prefixes]\r\n441 44199\r\n[Labels]\r\nADC MINE OH 44199\r\n"), &error);
    ASSERT_TRUE(table.has_value()) << error.toStdString();
    EXPECT_EQ(table->CodeOfZip(QStringLiteral("44101")).value_or(QString()), QStringLiteral("44199"));
    EXPECT_EQ(table->prefixCount(), 1);
}

TEST(AdcTableTest, ACraftedTableInTheWorkFolderIsRefusedAtOnce)
{
    using qel::test::CraftedFile;
    // SystemDir is saved before the loop and restored after it, since each pass points it at a
    // fresh temporary folder.
    const QString savedSystemDir = qel::core::Program().SystemDir.str();
    for (const CraftedFile kind : qel::test::AllCraftedFiles) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder folder;
        qel::core::Program().SystemDir = folder.path() + QLatin1Char('/');
        qel::test::CraftedSetup setup;
        qel::test::craft(kind, folder.path(), QString::fromLatin1(AdcTable::FileName), setup, "[Prefixes]\n441 441\n");
        QString error;
        // None beside the test program either: a FIFO or a folder, which the work folder does not
        // offer as a file, leaves only that.
        EXPECT_FALSE(AdcTable::Load(&error));
        EXPECT_FALSE(error.isEmpty());
        // A kind that leaves no file has no path to name, so only a non-empty message is required.
        if (!qel::test::isNoFile(kind)) {
            EXPECT_TRUE(error.contains(setup.path)) << error.toStdString();
        }
    }
    qel::core::Program().SystemDir = savedSystemDir;
}
