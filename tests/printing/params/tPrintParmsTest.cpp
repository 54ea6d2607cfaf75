/*
 * Tests tPrintParms, the fixed-size byte record of print choices, and the separator tables beside
 * it. Values are checked at byte offsets: defaults, little-endian integers and doubles,
 * length-prefixed strings cut to their field, and reserved bytes that must survive a load and
 * save. Loading takes whole records only, never writes the file, and gives each out-of-range value
 * its default with one "damaged" message. Names other than the default file or a numbered macro
 * file are refused. The last test goes through Program().DataPath, which it sets and then clears.
 */
#include "core/ProgramState.h"
#include "printing/params/PrintSeparators.h"
#include "printing/params/tPrintParms.h"

#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::readFile;
using qel::test::writeFile;

namespace {

quint8 at(const tPrintParms& p, int offset)
{
    // The byte is read as unsigned so that values above 127 compare as numbers.
    return static_cast<quint8>(p.record().bytes().at(offset));
}

} // namespace

TEST(tPrintParms, FreshRecordIsZeroAndDefaultsSitAtTheirOffsets)
{
    tPrintParms p;
    // Before SetDefaults, every byte of the record is zero.
    EXPECT_EQ(p.record().bytes(), QByteArray(tPrintParms::RecordSize, '\0'));

    p.SetDefaults();
    struct Golden { int offset; quint8 value; };
    // Offset and value pairs written by SetDefaults. A change in layout or defaults shows up here
    // by offset.
    const Golden golden[] = {
        {11, 1}, {12, 1}, {13, 0}, {18, 1}, {20, 0}, {21, 1}, {22, 1},
        {28, 1}, {29, 1}, {30, 1}, {31, 0}, {32, 1}, {33, 0}, {34, 1}, {37, 1}, {38, 0}, {40, 0},
        {47, 1}, {49, 1}, {57, 0}, {58, 1}, {59, 1}, {62, 1}, {64, 3}, {68, 1},
        {70, 15}, {71, 'T'}, {85, 'n'}, {86, 0}, {102, 12}, {103, 0},
        {192, 1}, {193, 0}, {199, 1}, {206, 1}, {2044, 1}, {2048, 0},
    };
    for (const auto& g : golden)
        EXPECT_EQ(at(p, g.offset), g.value) << "offset " << g.offset;
    EXPECT_DOUBLE_EQ(p.TabSpaceA(), 0.85);
    EXPECT_DOUBLE_EQ(p.TabSpaceB(), 0.25);
    EXPECT_DOUBLE_EQ(p.MarginRight(), 0.5);
    // 0.5 as a little-endian double: the sign/exponent bytes come last.
    EXPECT_EQ(p.record().bytes().mid(2008, 8), QByteArray::fromHex("000000000000e03f"));
    // Reserved stretches stay zero.
    for (int offset : {20, 23, 60, 69, 101, 105, 130, 158, 162, 167, 2041, 2043, 2051, 2055})
        EXPECT_EQ(at(p, offset), 0) << "reserved offset " << offset;
}

TEST(tPrintParms, EveryFieldRoundTripsThroughTheFile)
{
    qel::test::TempFolder folder;
    tPrintParms p;
    p.SetDefaults();
    // Every choice gets a value that differs from its default, so a field lost in the save or load
    // shows up in the byte comparison.
    p.setOutputForm(25); p.setSortOrder(2); p.setCaseMode(3); p.setAddressPriority(2);
    p.setAreaCodeMode(1); p.setBulkMail(true); p.setEnvelopeReturnAddress(true);
    p.setUseTitles(true); p.setInvertName(true); p.setIncludeSpouse(true);
    p.setIncludeNoAddress(true); p.setAddressEMail(true); p.setPostcardSize(2);
    p.setPostcardFeed(1); p.setMergeField(12, true); p.setMergeField(13, true); p.setEDirList(4, true);
    p.setDestination(2); p.setLabelType(2); p.setPostcardStyle(1); p.setEnvelopeFeed(0);
    p.setFullInfoOption(0, true); p.setVisitationReport(3); p.setVisitationNames(2);
    p.setDateField(9); p.setDateFormat(1); p.setMaskBlankDates(true); p.setPhoneSet(1);
    p.setIncludeEMail(true); p.setEMailNames(2);
    p.setFontName(QStringLiteral("An Extraordinarily Long Font Family Name"));
    p.setFontSize(72); p.setRotaryStock(3); p.setDirectoryFormat(8);
    p.setTabSpaceOfFormat(2, 1.125); p.setDirectoryPhone(4, true); p.setHomePhonePosition(1);
    p.setDependantsStyle(1); p.setDirIncludeEMail(false); p.setOverridePhoneConfidentiality(true);
    p.setLastNameBold(true); p.setNameChoice(2); p.setUseSuffix(true); p.setCoupleSeparator(4);
    p.setTitleSeparator(3); p.setLinesBetween(5); p.setMemStatMarker(0, QStringLiteral("M"));
    p.setMemStatMarker(299, QStringLiteral("Visitor")); p.setMarginTop(0.25);
    p.setMarginBottom(1.5); p.setMarginLeft(0.75); p.setMarginRight(2); p.setOrientation(1);
    p.setColumns(2); p.setNewPagePerLetter(true); p.setOddPageNumber(3); p.setEvenPageNumber(1);
    // An empty name saves to the default file, QELPrintNamesPrintParams.ZRV.
    ASSERT_TRUE(p.Save({folder.path(), true}, QString()));

    const QByteArray stored = readFile(folder.file(QStringLiteral("QELPrintNamesPrintParams.ZRV")));
    ASSERT_EQ(stored.size(), tPrintParms::RecordSize);
    // Integers are stored as 16-bit little-endian. Form 25 is 0x19 then 0x00, and font size 72 is
    // 0x48 at offset 102.
    EXPECT_EQ(stored.mid(0, 2), QByteArray::fromHex("1900"));
    EXPECT_EQ(stored.mid(102, 2), QByteArray::fromHex("4800"));
    // Byte 70 holds the font name's length.
    EXPECT_EQ(stored.at(70), 30);  // the font name is cut to 30 characters
    EXPECT_EQ(stored.mid(40, 2), QByteArray::fromHex("0100"));  // "Anniversary", then the first eDirectory list
    EXPECT_EQ(stored.at(104), 1);                               // "International Address", kept apart
    // A marker is stored as a length byte followed by its text, so "Visitor" becomes five
    // characters, "\x05Visit".
    EXPECT_EQ(stored.mid(2002, 6), QByteArray("\x05Visit", 6));
    // The four bytes at 2044 hold 2 as a 32-bit little-endian value.
    EXPECT_EQ(stored.mid(2044, 4), QByteArray::fromHex("02000000"));

    tPrintParms back;
    ASSERT_TRUE(back.Load(folder.path(), QString()).loaded());
    // The reloaded bytes must match byte for byte, so every setter above survives a save and load.
    EXPECT_EQ(back.record().bytes(), p.record().bytes());
    EXPECT_EQ(back.FontName(), QStringLiteral("An Extraordinarily Long Font F"));
    EXPECT_EQ(back.TabSpaceB(), 1.125);
    EXPECT_EQ(back.TabSpaceA(), 0.85);  // the other formats' tab spaces keep their values
    // Format 5 has no tab space, so none is returned.
    EXPECT_EQ(back.TabSpaceOfFormat(5), std::nullopt);
    EXPECT_EQ(back.MemStatMarker(299), QStringLiteral("Visit"));
}

TEST(tPrintParms, ReservedBytesOfAStoredFileRoundTrip)
{
    qel::test::TempFolder folder;
    // The record is zero except for three reserved bytes. Loading and saving it under macro 17
    // must give the same bytes back, so reserved bytes are carried over, not cleared.
    QByteArray bytes(tPrintParms::RecordSize, '\0');
    bytes[20] = 7;
    bytes[130] = 9;
    bytes[2055] = 1;
    const QString name = tPrintParms::MacroFileName(17);
    ASSERT_TRUE(writeFile(folder.file(name), bytes));
    tPrintParms p;
    ASSERT_TRUE(p.Load(folder.path(), name).loaded());
    ASSERT_TRUE(p.Save({folder.path(), true}, name));
    EXPECT_EQ(readFile(folder.file(name)), bytes);
}

TEST(tPrintParms, LoadingTakesOnlyAWholeRecordAndNeverChangesTheFile)
{
    struct Case { const char* what; int size; tPrintParms::LoadOutcome outcome; };
    // A file shorter than RecordSize is Damaged. RecordSize or more loads, and a long file gives
    // only its first RecordSize bytes.
    const Case cases[] = {
        {"missing", -1, tPrintParms::LoadOutcome::Missing},
        {"empty", 0, tPrintParms::LoadOutcome::Damaged},
        {"short", 100, tPrintParms::LoadOutcome::Damaged},
        {"one byte short", tPrintParms::RecordSize - 1, tPrintParms::LoadOutcome::Damaged},
        {"whole", tPrintParms::RecordSize, tPrintParms::LoadOutcome::Loaded},
        {"long", tPrintParms::RecordSize + 40, tPrintParms::LoadOutcome::Loaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qel::test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("QELPrintNamesPrintParams.ZRV"));
        // Zeros: within every value's range, and unlike the defaults.
        const QByteArray content(std::max(c.size, 0), '\0');
        if (c.size >= 0) {
            ASSERT_TRUE(writeFile(path, content));
        }

        tPrintParms p;
        // The defaults differ from the zero content, so a taken record can be told apart from an
        // untouched one.
        p.SetDefaults();
        const QByteArray before = p.record().bytes();
        const auto result = p.Load(folder.path(), QString());
        EXPECT_EQ(result.outcome, c.outcome);
        // None of these outcomes carries a message; messages come only from out-of-range values.
        EXPECT_TRUE(result.message.isEmpty());
        if (c.outcome == tPrintParms::LoadOutcome::Loaded) {
            EXPECT_EQ(p.record().bytes(), content.left(tPrintParms::RecordSize));
        } else {
            EXPECT_EQ(p.record().bytes(), before);  // nothing of a short file is taken
        }
        // A missing file stays missing and a present one keeps its content, so loading neither
        // creates nor writes files.
        EXPECT_EQ(QFile::exists(path), c.size >= 0);
        if (c.size >= 0) {
            EXPECT_EQ(readFile(path), content);
        }
    }
}

TEST(tPrintParms, ValuesOutOfTheirRangeAreDamageAndGetTheirDefaultsWithOneMessage)
{
    // A damaged macro record: a 1,288-point font and the option bytes after the full-information
    // choices out of range; its other choices hold.
    qel::test::TempFolder folder;
    tPrintParms stored;
    stored.SetDefaults();
    // Three in-range choices that must survive the damage elsewhere in the record.
    stored.setOutputForm(4);
    stored.setAddressPriority(2);
    stored.setLinesBetween(3);
    QByteArray bytes = stored.record().bytes();
    // 1288 is split little-endian into 0x08 at offset 102 and 0x05 at offset 103.
    bytes[102] = char(1288 & 0xff);
    bytes[103] = char(1288 >> 8);
    // Every byte from 51 through 69 becomes 0xC8, which is 200.
    for (int offset = 51; offset <= 69; ++offset)
        bytes[offset] = char(0xC8);
    bytes[2008] = char(0xFF);  // the top margin: the high bytes of a NaN
    // 0xFF in the top bytes sets every exponent bit and some mantissa bits, which makes the double
    // NaN.
    bytes[2015] = char(0xFF);
    bytes[2014] = char(0xFF);
    const QString name = tPrintParms::MacroFileName(3);
    ASSERT_TRUE(writeFile(folder.file(name), bytes));

    tPrintParms p;
    p.SetDefaults();
    // Font size is 10 before loading and 12 after, so a damaged value takes the default, not the
    // value held before.
    p.setFontSize(10);
    const tPrintParms::LoadResult loaded = p.Load(folder.path(), name);
    ASSERT_TRUE(loaded.loaded());
    EXPECT_TRUE(loaded.message.contains(name)) << loaded.message.toStdString();
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("damaged"))) << loaded.message.toStdString();
    tPrintParms defaults;
    defaults.SetDefaults();
    EXPECT_EQ(p.FontSize(), 12);
    for (int option = 1; option < tPrintParms::FullInfoOptionCount; ++option)
        EXPECT_EQ(p.FullInfoOption(option), defaults.FullInfoOption(option)) << option;
    EXPECT_EQ(p.VisitationReport(), defaults.VisitationReport());
    EXPECT_EQ(p.DateField(), defaults.DateField());
    EXPECT_EQ(p.EMailNames(), defaults.EMailNames());
    EXPECT_EQ(p.MarginTop(), 0.5);
    // Byte 69 is among the 0xC8 bytes but no choice reads it, so only bytes a choice uses are
    // reset.
    EXPECT_EQ(p.record().byte(69), 0xC8) << "a byte no choice uses is kept as it was";
    EXPECT_EQ(p.OutputForm(), 4);
    EXPECT_EQ(p.AddressPriority(), 2);
    EXPECT_EQ(p.LinesBetween(), 3);
    EXPECT_EQ(readFile(folder.file(name)), bytes) << "loading never changes the file";

    // The edges of a range are values, one past them damage.
    struct Edge { int offset; int value; bool damaged; };
    // For the font size, 72 is accepted while 73 and -1 are damaged. At offset 206, 5 is accepted
    // and 6 is damaged.
    const Edge edges[] = {{102, 72, false}, {102, 73, true}, {102, -1, true}, {206, 5, false}, {206, 6, true}};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.offset);
        SCOPED_TRACE(edge.value);
        tPrintParms r;
        r.SetDefaults();
        r.record().setInt16(edge.offset, qint16(edge.value));
        ASSERT_TRUE(writeFile(folder.file(name), r.record().bytes()));
        tPrintParms again;
        EXPECT_EQ(again.Load(folder.path(), name).message.isEmpty(), !edge.damaged);
        // The object was not given defaults before Load, yet a damaged value still reads back as
        // the default.
        EXPECT_EQ(again.record().int16(edge.offset), edge.damaged ? defaults.record().int16(edge.offset) : edge.value);
    }
}

TEST(tPrintParms, EveryMergeBoxIsCheckedAsDamagedAlikeWhereverItLies)
{
    // "International Address" lies apart from the other merge boxes, after the font.
    qel::test::TempFolder folder;
    tPrintParms defaults;
    defaults.SetDefaults();
    // Box 2 lies at offset 30 and box 13 at offset 104. The value 2 written into each is out of
    // range and must be reset alike.
    const struct { int box; int offset; } boxes[] = {{2, 30}, {13, 104}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.offset);
        QByteArray bytes = defaults.record().bytes();
        bytes[box.offset] = 2;
        ASSERT_TRUE(writeFile(folder.file(QStringLiteral("QELPrintNamesPrintParams.ZRV")), bytes));
        tPrintParms p;
        const tPrintParms::LoadResult loaded = p.Load(folder.path(), QString());
        ASSERT_TRUE(loaded.loaded());
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("damaged"))) << loaded.message.toStdString();
        EXPECT_EQ(at(p, box.offset), at(defaults, box.offset));
        EXPECT_EQ(p.MergeField(box.box), defaults.MergeField(box.box));
    }
}

TEST(tPrintParms, AReadOnlyFileIsReadAndLeftAlone)
{
    qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("QELPrintNamesPrintParams.ZRV"));
    tPrintParms saved;
    saved.SetDefaults();
    saved.setAddressPriority(2);
    ASSERT_TRUE(saved.Save({folder.path(), true}, QString()));
    // The file is left readable by its owner only before loading.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));

    tPrintParms p;
    EXPECT_TRUE(p.Load(folder.path(), QString()).loaded());
    EXPECT_EQ(p.AddressPriority(), 2);
    // The size is unchanged after the load, so the file was not rewritten.
    EXPECT_EQ(readFile(path).size(), tPrintParms::RecordSize);
    // Write permission is restored before the test ends.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(tPrintParms, OnlyTheDefaultAndMacroFileNamesAreAccepted)
{
    qel::test::TempFolder folder;
    // A macro name embeds its number, and an empty name means the default file.
    EXPECT_EQ(tPrintParms::MacroFileName(42), QStringLiteral("PrintNamesPrintParamsMacro42.ZRV"));
    EXPECT_EQ(tPrintParms::FileTitleFor(QString()), QStringLiteral("QELPrintNamesPrintParams.ZRV"));
    EXPECT_TRUE(tPrintParms::FileTitleFor(QStringLiteral("PrintNamesPrintParamsMacro7.ZRV")));
    // Names with folder parts, other files, a macro name without a number, or one with a negative
    // number are all refused. FileTitleFor gives nothing, Load reports BadName, and Save returns
    // false.
    for (const char* bad : {"../QELPrintNamesPrintParams.ZRV", "/etc/passwd", "QEL2009.ADD",
                            "PrintNamesPrintParamsMacro.ZRV", "PrintNamesPrintParamsMacro7.ZRV/x",
                            "sub/PrintNamesPrintParamsMacro7.ZRV", "PrintNamesPrintParamsMacro-1.ZRV"}) {
        SCOPED_TRACE(bad);
        tPrintParms p;
        EXPECT_FALSE(tPrintParms::FileTitleFor(QString::fromLatin1(bad)));
        EXPECT_EQ(p.Load(folder.path(), QString::fromLatin1(bad)).outcome,
                  tPrintParms::LoadOutcome::BadName);
        EXPECT_FALSE(p.Save({folder.path(), true}, QString::fromLatin1(bad)));
    }
}

TEST(PrintSeparators, ComboIndexesAndStoredCodesTranslateBothWays)
{
    // The couple combo shows its items in code order 0, 4, 2, 3, 1. For example, index 1 stores 4
    // and index 4 stores 1, and both directions must agree.
    const int coupleCodes[] = {0, 4, 2, 3, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(separatorCode(CoupleSeparatorItems, i), coupleCodes[i]);
        EXPECT_EQ(separatorIndex(CoupleSeparatorItems, coupleCodes[i]), i);
    }
    // Title code 3 is item 2, and code 2 belongs to no title item.
    EXPECT_EQ(separatorIndex(TitleSeparatorItems, 3), 2);
    EXPECT_EQ(separatorIndex(TitleSeparatorItems, 2), std::nullopt);
    // Index 5 is past the five couple items, so it gives no code.
    EXPECT_EQ(separatorCode(CoupleSeparatorItems, 5), std::nullopt);
    // Each item's stored code is the separator its text shows; a code of no item is none.
    const CoupleSeparator couples[] = {CoupleSeparator::Ampersand, CoupleSeparator::Brackets, CoupleSeparator::Comma,
                                       CoupleSeparator::And, CoupleSeparator::Slash};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CoupleSeparatorOf(CoupleSeparatorItems[size_t(i)].code), couples[i]) << CoupleSeparatorItems[size_t(i)].text;
    const TitleSeparator titles[] = {TitleSeparator::Ampersand, TitleSeparator::Slash, TitleSeparator::And};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TitleSeparatorOf(TitleSeparatorItems[size_t(i)].code), titles[i]) << TitleSeparatorItems[size_t(i)].text;
    for (const int code : {-1, 5, 255})
        EXPECT_EQ(CoupleSeparatorOf(code), std::nullopt) << code;
    for (const int code : {-1, 2, 4, 255})
        EXPECT_EQ(TitleSeparatorOf(code), std::nullopt) << code;
}

TEST(tPrintParms, TheProgramsFilesLiveInTheDataFolder)
{
    qel::test::TempFolder folder;
    // SavePrintParms and LoadPrintParms find their folder through this shared path.
    Program().DataPath = folder.path() + QLatin1Char('/');
    tPrintParms p;
    p.SetDefaults();
    p.setLinesBetween(3);
    // The file is saved under the macro 3 name and must appear in that folder.
    ASSERT_TRUE(SavePrintParms(p, tPrintParms::MacroFileName(3)));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("PrintNamesPrintParamsMacro3.ZRV"))));
    tPrintParms back;
    ASSERT_TRUE(LoadPrintParms(back, tPrintParms::MacroFileName(3)).loaded());
    EXPECT_EQ(back.LinesBetween(), 3);
    // Program() is shared between tests, so the path is cleared for the tests that follow.
    Program().DataPath = QString();
}
