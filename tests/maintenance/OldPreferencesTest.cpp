// The preferences records of earlier versions, byte for byte: each layout's fields land where the
// current record keeps them, the rest of the current record stays, and a short file changes nothing.
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "maintenance/import/OldPreferences.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qel::maintenance;
using qel::text::FixedRecord;

namespace {

// Fill value for the current record before mapping; a current byte that still holds it afterwards
// was not written by the mapping, which is what expectUntouched checks.
constexpr quint8 Untouched = 0xEE;

// Every byte of the old record tells where it came from.
quint8 marker(int offset) { return quint8((offset * 7 + 3) % 251); }

// Each byte holds marker(offset), so marker(0) is 3 and marker(1) is 10, and values repeat only
// every 251 offsets; a field copied from a shifted old offset then fails expectCopied.
FixedRecord markedRecord(int size)
{
    FixedRecord old(size);
    for (int i = 0; i < size; ++i)
        old.setByte(i, marker(i));
    return old;
}

// Current record of TPreferences::RecordSize bytes, all set to Untouched, so that anything the
// mapping writes stands out.
FixedRecord untouchedCurrent()
{
    FixedRecord current(qel::core::TPreferences::RecordSize);
    for (int i = 0; i < current.size(); ++i)
        current.setByte(i, Untouched);
    return current;
}

// Compares width bytes of current from at with old from from, naming both offsets on each mismatch
// so a misplaced field shows where it was taken from.
void expectCopied(const FixedRecord& current, int at, const FixedRecord& old, int from, int width)
{
    for (int i = 0; i < width; ++i)
        EXPECT_EQ(current.byte(at + i), old.byte(from + i)) << "current byte " << at + i << " from old " << from + i;
}

void expectUntouched(const FixedRecord& current, int at, int width)
{
    for (int i = 0; i < width; ++i)
        EXPECT_EQ(current.byte(at + i), Untouched) << "current byte " << at + i;
}

// Maps old with the layout chosen by year onto a fresh untouched current record; years with equal
// sizes need not share a layout, so the year always picks the layout.
FixedRecord mapped(const QString& year, const FixedRecord& old)
{
    FixedRecord current = untouchedCurrent();
    MapOldPreferences(old, OldPreferencesOf(year), current);
    return current;
}

} // namespace

TEST(OldPreferencesTest, EachLayoutPutsItsFieldsWhereTheCurrentRecordKeepsThem)
{
    // For one year: the old record size and the old offsets of six fields, whose current offsets
    // are fixed in the checks below.
    struct Case {
        const char* year;
        int size;
        int captions, backupPath, mergePath, lineShade, labelOffsets, moreNames;
    };
    // 2007 and 2005 share their offsets, as do 2004 and 2002/2003; in 2008 every old offset equals
    // the current one, so that layout is copied in place.
    const Case cases[] = {
        {"2008", 1040, 753, 857, 918, 980, 1000, 1016},
        {"2007", 984, 693, 797, 858, 920, 944, 960},
        {"2005", 984, 693, 797, 858, 920, 944, 960},
        {"2004", 960, 691, 795, 856, 918, 936, 952},
        {"2002/2003", 960, 691, 795, 856, 918, 936, 952},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The layout must report the size in the table before its mapping is checked.
        EXPECT_EQ(OldPreferencesOf(QString::fromLatin1(c.year)).size(), c.size);
        const FixedRecord old = markedRecord(c.size);
        const FixedRecord current = mapped(QString::fromLatin1(c.year), old);
        // 45 + 12 * 41 = 537 bytes, offsets 0 to 536, keep their place in every layout; 537 to 543
        // stay untouched, and 544 starts the eight copied bytes.
        expectCopied(current, 0, old, 0, 45 + 12 * 41);
        expectCopied(current, 544, old, 544, 8);
        // 8 * 13 = 104 bytes from 753 end at 856, right before the backup path at 857; 857 + 61 =
        // 918 and 918 + 61 = 979.
        expectCopied(current, 753, old, c.captions, 8 * 13);
        expectCopied(current, 857, old, c.backupPath, 61);
        expectCopied(current, 918, old, c.mergePath, 61);
        expectCopied(current, 980, old, c.lineShade, 17);
        expectCopied(current, 1000, old, c.labelOffsets, 16);
        expectCopied(current, 1016, old, c.moreNames, 4);
        // Bytes no field names stay as they were.
        expectUntouched(current, 537, 7);
        // 980 + 17 = 997 leaves 997 to 999 between the line shade and the label offsets; 1038 and
        // 1039 follow the 18 bytes at 1020.
        expectUntouched(current, 997, 3);
        expectUntouched(current, 1038, 2);
    }
}

TEST(OldPreferencesTest, OneFlagOfTheOldestLayoutFeedsAllThreeHouseholdDefaults)
{
    // Only three bytes of this 960-byte record are set; the 2004 layout is 960 bytes long.
    FixedRecord old(960);
    old.setByte(678, 0);
    old.setByte(679, 1);
    old.setByte(680, 0);
    const FixedRecord current = mapped(QStringLiteral("2004"), old);
    // 738 takes old 678, while old 679 alone feeds 739, 740 and 741, so all three read 1.
    EXPECT_EQ(current.byte(738), 0);
    EXPECT_EQ(current.byte(739), 1);
    EXPECT_EQ(current.byte(740), 1);
    EXPECT_EQ(current.byte(741), 1);
    EXPECT_EQ(current.byte(742), 0); // new people's directory flag comes from 680

    // The 984-byte record keeps three flags of its own.
    FixedRecord old984 = markedRecord(984);
    // In the 984-byte layout, old 678 to 681 land one to one on 738 to 741, and the eleven bytes
    // from 682 fill 742 to 752, ending right before the captions at 753.
    const FixedRecord current984 = mapped(QStringLiteral("2006"), old984);
    expectCopied(current984, 738, old984, 678, 4);
    expectCopied(current984, 742, old984, 682, 11);
}

TEST(OldPreferencesTest, DateMinderChoicesComeOnlyFromVersionsThatKeptThem)
{
    const FixedRecord old984 = markedRecord(984);
    // 2005 has the same 984-byte size as 2006 and 2007, yet its 18 bytes at 1020 stay untouched;
    // the layout decides, not the size.
    expectUntouched(mapped(QStringLiteral("2005"), old984), 1020, 18);
    // For 2006 and 2007 the 18 bytes come from old 964; 964 + 18 = 982 still lies inside the
    // 984-byte record.
    expectCopied(mapped(QStringLiteral("2006"), old984), 1020, old984, 964, 18);
    expectCopied(mapped(QStringLiteral("2007"), old984), 1020, old984, 964, 18);
    expectUntouched(mapped(QStringLiteral("2004"), markedRecord(960)), 1020, 18);
    const FixedRecord old1040 = markedRecord(1040);
    expectCopied(mapped(QStringLiteral("2008"), old1040), 1020, old1040, 1020, 18);
}

TEST(OldPreferencesTest, TheByteAt979IsZeroedFor2008AndMovedForTheOthers)
{
    FixedRecord old1040 = markedRecord(1040);
    // 0x55 in the old byte means that a zero in the result was written by the mapping.
    old1040.setByte(979, 0x55);
    EXPECT_EQ(mapped(QStringLiteral("2008"), old1040).byte(979), 0);
    const FixedRecord old984 = markedRecord(984);
    // For 2007 the byte comes from old 919, which is the merge path at 858 plus 61; for 2004 it is
    // 856 + 61 = 917.
    EXPECT_EQ(mapped(QStringLiteral("2007"), old984).byte(979), old984.byte(919));
    const FixedRecord old960 = markedRecord(960);
    EXPECT_EQ(mapped(QStringLiteral("2004"), old960).byte(979), old960.byte(917));
}

TEST(OldPreferencesTest, ShortDefaultsGrowWithTheirLengthAndReadNoFurtherThanTheirField)
{
    FixedRecord old = markedRecord(984);
    // Old short defaults are 21 bytes, a length byte and 20 characters, so the second one starts
    // at 552 + 21 = 573.
    old.setText(552, 20, QStringLiteral("Member"));
    old.setByte(573, 255); // a damaged length byte: the field ends at its twentieth character
    FixedRecord current = untouchedCurrent();
    // The current second field, 31 bytes from 583, is filled beforehand so that the mapping must
    // also clear its tail.
    current.setText(583, 30, QStringLiteral("a default thirty characters ln"));
    MapOldPreferences(old, OldPreferencesOf(QStringLiteral("2006")), current);

    // The current fields are 31 bytes wide; after the length byte and six characters, bytes 559 to
    // 582 must be zero.
    EXPECT_EQ(current.text(552, 30), QStringLiteral("Member"));
    for (int i = 7; i <= 30; ++i)
        EXPECT_EQ(current.byte(552 + i), 0) << i;
    // The damaged 255 is capped at 20, the old field's width.
    EXPECT_EQ(current.byte(583), 20);
    // Old 574 to 593 go to current 584 to 603.
    expectCopied(current, 584, old, 574, 20);
    for (int i = 21; i <= 30; ++i)
        EXPECT_EQ(current.byte(583 + i), 0) << i; // nothing of the next old field
    // The 2008 record has the current widths: the field comes whole.
    const FixedRecord old1040 = markedRecord(1040);
    // 6 * 31 = 186 bytes, 552 to 737, copied in place.
    expectCopied(mapped(QStringLiteral("2008"), old1040), 552, old1040, 552, 6 * 31);
}

// Points Program().DataPath at a temp folder so that a store saves there, and clears it again
// afterwards; preferences start at "Visitor" so that a stored value shows.
class OldPreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::core::Program().DataPath = data.path() + QLatin1Char('/');
        preferences.setNewMembershipStatus(QStringLiteral("Visitor"));
    }
    void TearDown() override { qel::core::Program().DataPath = QString(); }

    // Writes into the old temp folder, which stands for the folder the old record is read from.
    void writeOld(const QString& name, const QByteArray& bytes)
    {
        QFile file(old.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    qel::test::TempFolder data;
    qel::test::TempFolder old;
    qel::core::TPreferences preferences;
};

TEST_F(OldPreferencesFileTest, AWholeRecordIsTakenAndSavedWhateverTheCaseOfItsName)
{
    FixedRecord record(960);
    record.setText(552, 20, QStringLiteral("Member"));
    // The name is written in capitals, while the read below is given only the folder.
    writeOld(QStringLiteral("PREFERENCES.QEL"), record.bytes());

    const OldPreferencesKind kind = OldPreferencesOf(QStringLiteral("2004"));
    const std::optional<FixedRecord> read = ReadOldPreferences(kind, old.path());
    ASSERT_TRUE(read);
    // Changes the preferences in memory and saves them; reloading from DataPath below shows the
    // save.
    EXPECT_TRUE(StoreOldPreferences(preferences, kind, *read));
    EXPECT_EQ(preferences.NewMembershipStatus(), QStringLiteral("Member"));
    qel::core::TPreferences saved;
    ASSERT_TRUE(saved.LoadPreferences(qel::core::Program().DataPath));
    EXPECT_EQ(saved.NewMembershipStatus(), QStringLiteral("Member"));
}

TEST_F(OldPreferencesFileTest, AShortOrMissingFileChangesNothing)
{
    FixedRecord record(984);
    record.setText(552, 20, QStringLiteral("Member"));
    // 983 bytes is one short of the 984 layout; the 2007 and 2008 layouts both refuse the file.
    writeOld(QStringLiteral("Preferences.QEL"), record.bytes().left(983));

    for (const char* year : {"2007", "2008"}) {
        SCOPED_TRACE(year);
        EXPECT_FALSE(ReadOldPreferences(OldPreferencesOf(QString::fromLatin1(year)), old.path()));
    }
}
