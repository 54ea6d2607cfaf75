/*
 * Checks the clerk module's text helpers (dates, names, dot leaders, and how the two
 * address-change layouts pack their lines) and the fixed-size settings record kept by
 * tClerkPrintParms. Each helper takes plain values, so the tests call it directly. The record test
 * saves, reads the raw bytes at known offsets, loads them back, and then shows that a short or
 * missing file leaves a record as it was.
 */
#include "modules/clerk/ClerkText.h"
#include "modules/clerk/tClerkPrintParms.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qel::modules;

namespace {

TEST(ClerkTextTest, DatesNamesAndLeaveReasons)
{
    EXPECT_EQ(DisplayDate(QDate(2009, 3, 7)), QStringLiteral("3/7/2009"));
    // An invalid date and the date older sets store for none both print as dashes.
    EXPECT_EQ(DisplayDate(QDate()), QStringLiteral("--/--/----"));
    EXPECT_EQ(DisplayDate(QDate(1899, 12, 30)), QStringLiteral("--/--/----"));
    EXPECT_EQ(ClerkName(QStringLiteral("Mary"), QStringLiteral("Anderson"), false), QStringLiteral("Mary Anderson"));
    EXPECT_EQ(ClerkName(QStringLiteral("Mary"), QStringLiteral("Anderson"), true), QStringLiteral("Anderson, Mary"));
    EXPECT_EQ(ArcDestination(QStringLiteral("Moved"), QString()), QStringLiteral("Moved"));
    EXPECT_EQ(ArcDestination(QStringLiteral("Moved"), QStringLiteral("to Ohio")), QStringLiteral("Moved to Ohio"));
    // City and state are joined by a comma, and the zip follows after two spaces.
    EXPECT_EQ(CityLine({{}, {}, QStringLiteral("Chatham"), QStringLiteral("IL"), QStringLiteral("62629"), {}}),
              QStringLiteral("Chatham, IL  62629"));
    // Without a city the whole line is empty, even when state and zip are set.
    EXPECT_EQ(CityLine({{}, {}, {}, QStringLiteral("IL"), QStringLiteral("62629"), {}}), QString());
}

TEST(ClerkTextTest, PadWithDotsEndsAtTheWidthWithAtLeastOneDot)
{
    // Each character measures a tenth, so a width of 1.0 holds ten characters.
    const auto tenthPerLetter = [](const QString& text) { return text.size() * 0.1; };
    struct Case {
        QString text;
        double width;
        int length;
    };
    // Dots are added until the width is reached, and there is always at least one. "abc" at width
    // 1.0 gets seven dots, giving 10 characters. Twelve letters are already past 1.0 and get one
    // dot, giving 13. Width 0 still gets one dot, giving 4. Empty text reaches 0.55 at six dots,
    // 0.6.
    for (const Case& c : {Case{QStringLiteral("abc"), 1.0, 10}, Case{QStringLiteral("abcdefghijkl"), 1.0, 13},
                          Case{QStringLiteral("abc"), 0.0, 4}, Case{QString(), 0.55, 6}}) {
        const QString padded = PadWithDots(c.text, c.width, tenthPerLetter);
        EXPECT_EQ(padded.size(), c.length) << qPrintable(c.text);
        EXPECT_TRUE(padded.startsWith(c.text + QLatin1Char('.')));
    }
    // A width that never grows (no font) still ends, at 255 characters.
    EXPECT_EQ(PadWithDots(QStringLiteral("x"), 5.0, [](const QString&) { return 0.0; }).size(), 255);
    // Text longer than the cap is also cut to 255.
    EXPECT_EQ(PadWithDots(QString(300, QLatin1Char('x')), 5.0, tenthPerLetter).size(), 255);
}

TEST(ClerkTextTest, TheAddressChangeReportMovesLinesUpPastEmptyOnes)
{
    // Five slots: the family name first, then the address lines with empty ones skipped, and empty
    // slots at the end.
    const ClerkAddress full{QStringLiteral("1 Main"), QStringLiteral("Apt 2"), QStringLiteral("Cairo"),
                            QStringLiteral("IL"), QStringLiteral("62914"), QStringLiteral("555-0101")};
    EXPECT_EQ(AddressChangeReportLines(QStringLiteral("Baker"), full),
              (std::array<QString, 5>{QStringLiteral("Baker"), QStringLiteral("1 Main"), QStringLiteral("Apt 2"),
                                      QStringLiteral("Cairo, IL  62914"), QStringLiteral("555-0101")}));
    ClerkAddress noSecond = full;
    noSecond.address2.clear();
    EXPECT_EQ(AddressChangeReportLines(QStringLiteral("Baker"), noSecond),
              (std::array<QString, 5>{QStringLiteral("Baker"), QStringLiteral("1 Main"), QStringLiteral("Cairo, IL  62914"),
                                      QStringLiteral("555-0101"), QString()}));
    // Without a city the city line is empty, so the phone moves up to the third slot.
    ClerkAddress phoneOnly{QStringLiteral("1 Main"), {}, {}, {}, {}, QStringLiteral("555-0101")};
    EXPECT_EQ(AddressChangeReportLines(QStringLiteral("Baker"), phoneOnly),
              (std::array<QString, 5>{QStringLiteral("Baker"), QStringLiteral("1 Main"), QStringLiteral("555-0101"), {}, {}}));
}

TEST(ClerkTextTest, TheDenominationalLinesPutEachSideInItsColumn)
{
    // Each line holds the current side, a tab, then the logged side. Each side packs its own
    // non-empty lines upward, and here the city line has one space before the zip.
    const ClerkAddress now{QStringLiteral("9 New St"), {}, QStringLiteral("Cairo"), QStringLiteral("IL"),
                           QStringLiteral("62914"), QStringLiteral("555-0101")};
    ClerkAddress before{QStringLiteral("1 Old Rd"), QStringLiteral("Box 4"), QStringLiteral("Alton"), QStringLiteral("IL"),
                        QStringLiteral("62002"), QStringLiteral("555-0101")};
    // Moved without a phone change: the phone shows on both sides.
    EXPECT_EQ(DenominationalChangeLines(now, before),
              (QStringList{QStringLiteral("9 New St\t1 Old Rd"), QStringLiteral("Cairo, IL 62914\tBox 4"),
                           QStringLiteral("555-0101\tAlton, IL 62002"), QStringLiteral("\t555-0101")}));
    // The phone removed: the old phone shows in the old column only.
    ClerkAddress noPhone = now;
    noPhone.homePhone.clear();
    before.address2.clear();
    EXPECT_EQ(DenominationalChangeLines(noPhone, before),
              (QStringList{QStringLiteral("9 New St\t1 Old Rd"), QStringLiteral("Cairo, IL 62914\tAlton, IL 62002"),
                           QStringLiteral("\t555-0101"), QString()}));
    // A family no longer on file: only the logged side.
    EXPECT_EQ(DenominationalChangeLines({}, before).first(), QStringLiteral("\t1 Old Rd"));
    // The result always has four lines; with both sides empty the first line holds only tabs and
    // the other three are empty.
    EXPECT_EQ(DenominationalChangeLines({}, {}),
              (QStringList{QStringLiteral("\t\t"), QString(), QString(), QString()}));
}

TEST(ClerkTextTest, TheSettingsRecordKeepsItsOffsetsAndRefusesShortFiles)
{
    qel::test::TempFolder folder;
    // Every field gets a value whose bytes can be found at a fixed position in the saved file.
    tClerkPrintParms parms;
    parms.setOutputForm(2);
    // This title is longer than 40 characters, so the record keeps only its first 40.
    parms.setReportTitle(QStringLiteral("Clerk's Report of the Year 2009 for the Denomination"));
    parms.setReportAddress(-1);
    parms.setSummary(true);
    parms.setAddressChanges(true);
    parms.setLastNameFirst(true);
    parms.setDestination(1);
    parms.setFontName(QStringLiteral("Arial"));
    parms.setFontSize(11);
    ASSERT_TRUE(parms.Save({folder.path(), true}));

    QFile file(folder.file(QLatin1String(tClerkPrintParms::FileName)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The record is 86 bytes: the form at 0, the title length at 2, the address index in two bytes
    // at 44 and 45, six one-byte settings from 46 to 51, a length-prefixed font name from 52, and
    // the font size at 84.
    ASSERT_EQ(bytes.size(), 86);
    EXPECT_EQ(quint8(bytes[0]), 2);
    EXPECT_EQ(quint8(bytes[2]), 40);  // the title cut to 40
    EXPECT_EQ(quint8(bytes[44]), 0xFF);
    EXPECT_EQ(quint8(bytes[45]), 0xFF);
    EXPECT_EQ(bytes.mid(46, 6), QByteArray::fromHex("010000010101"));
    EXPECT_EQ(bytes.mid(52, 6), QByteArray("\x05" "Arial", 6));
    EXPECT_EQ(quint8(bytes[84]), 11);

    tClerkPrintParms read;
    ASSERT_TRUE(read.Load(folder.path()).loaded());
    // Loading gives back the same bytes that were saved.
    EXPECT_EQ(read.record().bytes(), parms.record().bytes());
    EXPECT_EQ(read.ReportTitle().size(), 40);
    EXPECT_EQ(read.ReportAddress(), -1);

    // A short file and a missing one leave the record as it was.
    file.close();
    QFile shortFile(file.fileName());
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    shortFile.write(bytes.left(40));
    shortFile.close();
    // A new record is all zero bytes, and it stays that way through both failed loads.
    tClerkPrintParms untouched;
    EXPECT_FALSE(untouched.Load(folder.path()).loaded());
    EXPECT_EQ(untouched.record().bytes(), QByteArray(86, '\0'));
    qel::test::TempFolder empty;
    EXPECT_FALSE(untouched.Load(empty.path()).loaded());
    // Loading never writes the file back.
    EXPECT_FALSE(QFile::exists(empty.file(QLatin1String(tClerkPrintParms::FileName))));
}

} // namespace
