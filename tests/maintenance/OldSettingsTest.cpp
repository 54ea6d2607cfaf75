// The settings records and files of earlier versions: the workstation and church records byte for
// byte, the envelope layout put where the program reads it (or kept aside when it is not whole),
// the grid layouts copied, and a file that cannot be written told and the old one kept.
#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tEnvDef.h"
#include "maintenance/import/ImportMembers.h"
#include "maintenance/import/OldSettings.h"
#include "platform/db/Error.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

using namespace qel::maintenance;
using qel::text::FixedRecord;

namespace {

// Fill value for a current record; a byte that still holds it was left by the mapping.
constexpr quint8 UntouchedByte = 0xEE;

// Gives each offset its own byte, repeating only every 251 offsets, so a copied byte identifies
// its source.
quint8 markerByte(int offset) { return quint8((offset * 7 + 3) % 251); }

// Record of size bytes where byte i is byte(i); used with markerByte for old records and with a
// constant for current ones.
FixedRecord filled(int size, const std::function<quint8(int)>& byte)
{
    FixedRecord record(size);
    for (int i = 0; i < size; ++i)
        record.setByte(i, byte(i));
    return record;
}

} // namespace

TEST(OldSettingsTest, TheWorkstationRecordKeepsItsFieldsButTheStartUpFunctionAndTheMailDestination)
{
    FixedRecord old = filled(qel::core::TLocalPreferences::RecordSize, markerByte);
    // Text fields of 60 characters at 6 and 67; each takes 61 bytes with its length, the second
    // ending at 127.
    old.setText(6, 60, QStringLiteral("C:\\Merge"));
    old.setText(67, 60, QStringLiteral("D:\\Auto"));
    // 128 is the length byte of the field that runs from 129 to 188.
    old.setByte(128, 255); // a damaged length: the text ends with its field
    // Every current byte starts as UntouchedByte, so the Kept ranges show what the mapping left
    // alone.
    FixedRecord current = filled(qel::core::TLocalPreferences::RecordSize, [](int) { return UntouchedByte; });
    MapOldLocalPreferences(old, current);

    // Inclusive range of offsets and what the mapping must do to them: copy from old, write zero
    // or keep the current byte.
    struct Range {
        int from, to;
        enum { Copied, Zero, Kept } what;
    };
    // Byte 128 is in no range because it is checked apart: its damaged length must be rewritten,
    // not copied.
    const Range ranges[] = {{0, 1, Range::Copied},   {2, 3, Range::Zero},      {4, 5, Range::Copied},
                            {6, 66, Range::Copied},  {67, 127, Range::Copied}, {129, 188, Range::Copied},
                            {189, 189, Range::Copied}, {190, 191, Range::Kept}, {192, 208, Range::Copied},
                            {209, 209, Range::Kept}, {210, 227, Range::Copied}, {228, 231, Range::Zero}};
    for (const Range& range : ranges)
        for (int i = range.from; i <= range.to; ++i) {
            const quint8 expected = range.what == Range::Copied ? old.byte(i) : range.what == Range::Zero ? 0 : UntouchedByte;
            EXPECT_EQ(current.byte(i), expected) << "byte " << i;
        }
    // The damaged 255 is capped at 60, the width of that text.
    EXPECT_EQ(current.byte(128), 60);
    qel::core::TLocalPreferences local;
    // Putting the mapped bytes into a TLocalPreferences reads them back through its accessors, so
    // offsets and meanings are checked together.
    local.record() = current;
    EXPECT_EQ(local.MergePath(), QStringLiteral("C:\\Merge"));
    EXPECT_EQ(local.StartupFunction(), 0);
    EXPECT_EQ(local.EMailDestination(), 0);
}

TEST(OldSettingsTest, TheChurchRecordTakesEachFieldWithItsLengthAndNoFurther)
{
    qel::core::tChurchInfo old;
    old.setChurchName(QStringLiteral("Grace Chapel"));
    old.setChurchAddress(QStringLiteral("12 Elm Street"));
    old.setChurchCity(QStringLiteral("Springfield"));
    old.setChurchState(QStringLiteral("IL"));
    old.setChurchZip(QStringLiteral("62701"));
    old.setChurchPhone(QStringLiteral("217-555-0100"));
    old.setChurchFax(QStringLiteral("217-555-0101"));
    old.setChurchEMail(QStringLiteral("office@grace.example"));
    FixedRecord damaged = old.record();
    // 82 is the city's length byte and 83 to 102 its 20 characters; all 20 are filled before the
    // length is damaged.
    for (int i = 1; i <= 20; ++i)
        damaged.setByte(82 + i, 'C'); // the city fills its room
    damaged.setByte(82, 255);

    qel::core::tChurchInfo current;
    // The name is set first so that the mapping must overwrite it.
    current.setChurchName(QStringLiteral("before"));
    MapOldChurchInfo(damaged, current.record());
    EXPECT_EQ(current.ChurchName(), QStringLiteral("Grace Chapel"));
    // With the length capped at 20 the city reads exactly its 20 characters, none from the state
    // that follows.
    EXPECT_EQ(current.ChurchCity(), QString(20, QLatin1Char('C')));
    EXPECT_EQ(current.record().byte(82), 20);
    EXPECT_EQ(current.ChurchState(), QStringLiteral("IL"));
    EXPECT_EQ(current.ChurchEMail(), QStringLiteral("office@grace.example"));
    // From 103 onward the bytes equal the undamaged record, so the cap moved no later field.
    EXPECT_EQ(current.record().bytes().mid(103), old.record().bytes().mid(103));
}

class OldSettingsFilesTest : public ::testing::Test {
protected:
    // Builds the old program folder with its Data folder as the chosen folder, points DataPath and
    // SystemDir at temp folders, and gives the globals known values so that tests can tell whether
    // an import changed them.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Data")));
        oldFolder = program.file(QStringLiteral("Data"));
        qel::core::Program().DataPath = data.path() + QLatin1Char('/');
        qel::core::Program().SystemDir = system.path();
        qel::core::Program().GlobalEnvDef.FillDefaults();
        qel::core::Program().GlobalChurchInfo.record().clear();
        qel::core::Program().GlobalChurchInfo.setChurchName(QStringLiteral("before"));
        qel::core::Program().GlobalLocalPreferences.record().clear();
        qel::core::Program().GlobalLocalPreferences.setStartupFunction(6);
        qel::core::Program().GlobalLocalPreferences.setMergePath(QStringLiteral("before"));
    }
    // Only the paths are cleared; the globals keep what a test left and are set again by the next
    // SetUp.
    void TearDown() override
    {
        qel::core::Program().DataPath = QString();
        qel::core::Program().SystemDir = QString();
    }

    void writeOld(const QString& name, const QByteArray& bytes) { writeIn(oldFolder, name, bytes); }
    // Writes a file into any folder, used for the program folder where the workstation and church
    // records lie; a short write fails the test.
    static void writeIn(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        QFile file(qel::core::FileInFolder(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    qel::test::TempFolder program; // the old program folder, its "Data" the chosen folder
    // The Data folder inside program, set in SetUp.
    QString oldFolder;
    // DataPath: where copied files such as ConGrids.Ini go.
    qel::test::TempFolder data;
    // SystemDir: where the envelope, workstation and church records are saved.
    qel::test::TempFolder system;
};

TEST_F(OldSettingsFilesTest, The2008SettingsGoWhereTheProgramReadsThem)
{
    qel::core::tEnvDef envelope;
    envelope.FillDefaults();
    // ReturnTop is set after FillDefaults so that the global and the saved record can both be
    // checked against 1.75.
    envelope.setReturnTop(1.75);
    writeOld(QStringLiteral("envelopedefinition.qel"), envelope.record().bytes());
    // The grid layout file must arrive in DataPath byte for byte.
    writeOld(QStringLiteral("ConGrids.Ini"), "[Contrib Grid]\r\nDate=80\r\n");
    qel::core::TLocalPreferences local;
    local.setMergePath(QStringLiteral("C:\\Merge"));
    local.setStartupFunction(6);
    local.setEMailDestination(2);
    // Start-up function 6 and mail destination 2 are set so that the zeros read back after saving
    // come from the mapping.
    writeIn(program.path(), QStringLiteral("QEL Local Preferences.ZRV"), local.record().bytes());
    qel::core::tChurchInfo church;
    church.setChurchName(QStringLiteral("Grace Chapel"));
    writeIn(program.path(), QStringLiteral("QELCHURCHINFO.ZRV"), church.record().bytes());

    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    const OldSettingsFiles files = ReadOldSettings(member, oldFolder);
    // An empty list of notes means each file went in.
    EXPECT_EQ(GetMiscFiles(member, files), QStringList());

    EXPECT_EQ(qel::core::Program().GlobalEnvDef.ReturnTop(), 1.75);
    qel::core::tEnvDef savedEnvelope;
    ASSERT_TRUE(savedEnvelope.LoadEnvDef(qel::core::Program().SystemDir));
    // The saved envelope record must equal the old one byte for byte.
    EXPECT_EQ(savedEnvelope.record().bytes(), envelope.record().bytes());
    EXPECT_EQ(data.read(QStringLiteral("ConGrids.Ini")), QByteArray("[Contrib Grid]\r\nDate=80\r\n"));
    qel::core::TLocalPreferences savedLocal;
    ASSERT_TRUE(savedLocal.LoadLocalPreferences(qel::core::Program().SystemDir));
    EXPECT_EQ(savedLocal.MergePath(), QStringLiteral("C:\\Merge"));
    EXPECT_EQ(savedLocal.StartupFunction(), 0);
    EXPECT_EQ(savedLocal.EMailDestination(), 0);
    qel::core::tChurchInfo savedChurch;
    // The load result is not checked; the name read below must still match.
    savedChurch.LoadChurchInfo(qel::core::Program().SystemDir);
    EXPECT_EQ(savedChurch.ChurchName(), QStringLiteral("Grace Chapel"));
    EXPECT_EQ(qel::core::Program().GlobalChurchInfo.ChurchName(), QStringLiteral("Grace Chapel"));
}

TEST_F(OldSettingsFilesTest, EachVersionReadsOnlyItsOwnFilesAndShortRecordsChangeNothing)
{
    qel::core::tChurchInfo church;
    church.setChurchName(QStringLiteral("Grace Chapel"));
    writeIn(program.path(), QStringLiteral("ChurchInfo.QEL"), church.record().bytes());
    // The 2008 church record is written 185 bytes long and the workstation record 231 bytes, both
    // short, and the envelope 464 zero bytes.
    writeIn(program.path(), QStringLiteral("QELChurchInfo.ZRV"), church.record().bytes().left(185));
    writeIn(program.path(), QStringLiteral("QEL Local Preferences.ZRV"), QByteArray(231, '\1'));
    writeOld(QStringLiteral("EnvelopeDefinition.QEL"), QByteArray(464, '\0'));

    struct Case {
        const char* year;
        bool envelope, local, church;
    };
    // The workstation record is read by no year; only 2006 reads the whole ChurchInfo.QEL, 2008
    // finds both of its records short, and 2007 reads none of these files.
    const Case cases[] = {{"2008", true, false, false}, {"2007", false, false, false}, {"2006", true, false, true},
                          {"2005", true, false, false}, {"2004", true, false, false}, {"2002/2003", true, false, false},
                          {"2001", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const OldSettingsFiles files = ReadOldSettings(ImportMemberOf(QString::fromLatin1(c.year)), oldFolder);
        EXPECT_EQ(files.envelope.has_value(), c.envelope);
        EXPECT_EQ(files.localPreferences.has_value(), c.local);
        EXPECT_EQ(files.churchInfo.has_value(), c.church);
    }
    // The 2008 records are short: the workstation and the church stay as they were.
    const ImportMember& member = ImportMemberOf(QStringLiteral("2008"));
    // The notes are ignored here; only the unchanged globals matter.
    GetMiscFiles(member, ReadOldSettings(member, oldFolder));
    EXPECT_EQ(qel::core::Program().GlobalChurchInfo.ChurchName(), QStringLiteral("before"));
    EXPECT_EQ(qel::core::Program().GlobalLocalPreferences.StartupFunction(), 6);
    // No workstation record may appear in SystemDir when the old one was short.
    EXPECT_FALSE(QFile::exists(qel::core::Program().GlobalLocalPreferences.FileName(qel::core::Program().SystemDir)));
}

TEST_F(OldSettingsFilesTest, AnEnvelopeLayoutNotWholeIsKeptAsideAndSaid)
{
    // 300 bytes is not a whole envelope layout.
    writeOld(QStringLiteral("EnvelopeDefinition.QEL"), QByteArray(300, '\x07'));
    const double before = qel::core::Program().GlobalEnvDef.ReturnTop();
    const ImportMember& member = ImportMemberOf(QStringLiteral("2005"));
    const QStringList notes = GetMiscFiles(member, ReadOldSettings(member, oldFolder));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains("not one whole layout")) << qPrintable(notes.first());
    // The bytes are kept aside unchanged in DataPath, while the global keeps its value and no
    // record is written to SystemDir.
    EXPECT_EQ(data.read(QStringLiteral("EnvelopeDefinition.QEL")), QByteArray(300, '\x07'));
    EXPECT_EQ(qel::core::Program().GlobalEnvDef.ReturnTop(), before);
    EXPECT_FALSE(QFile::exists(qel::core::Program().GlobalEnvDef.FileName(qel::core::Program().SystemDir)));
}

TEST_F(OldSettingsFilesTest, AFileThatCannotBeWrittenIsToldAndTheOthersStillGoIn)
{
    // Something that is no file stands where the grid layouts and the envelope layout go.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("ConGrids.Ini")));
    // A folder named like the envelope record stands in SystemDir, so saving it must fail.
    ASSERT_TRUE(QDir(system.path()).mkdir(QString::fromLatin1(qel::core::tEnvDef::FileTitle)));
    qel::core::tEnvDef envelope;
    envelope.FillDefaults();
    envelope.setReturnTop(1.75);
    writeOld(QStringLiteral("EnvelopeDefinition.QEL"), envelope.record().bytes());
    writeOld(QStringLiteral("ConGrids.Ini"), "[Grid]\r\n");
    qel::core::tChurchInfo church;
    church.setChurchName(QStringLiteral("Grace Chapel"));
    writeIn(program.path(), QStringLiteral("ChurchInfo.QEL"), church.record().bytes());

    const double before = qel::core::Program().GlobalEnvDef.ReturnTop();
    const ImportMember& member = ImportMemberOf(QStringLiteral("2006"));
    const QStringList notes = GetMiscFiles(member, ReadOldSettings(member, oldFolder));
    // One note per failed file, the envelope first and then the grid layouts.
    ASSERT_EQ(notes.size(), 2) << qPrintable(notes.join('|'));
    EXPECT_TRUE(notes[0].contains("envelope layout")) << qPrintable(notes[0]);
    EXPECT_TRUE(notes[1].contains("ConGrids.Ini")) << qPrintable(notes[1]);
    EXPECT_EQ(qel::core::Program().GlobalEnvDef.ReturnTop(), before);
    // The church record still goes in even though two other files failed.
    EXPECT_EQ(qel::core::Program().GlobalChurchInfo.ChurchName(), QStringLiteral("Grace Chapel"));
}

TEST_F(OldSettingsFilesTest, AFileToCopyThatCannotBeReadStopsBeforeAnythingChanges)
{
    // A folder in place of ConGrids.Ini cannot be read; the read throws before any global or file
    // changes.
    ASSERT_TRUE(QDir(oldFolder).mkdir(QStringLiteral("ConGrids.Ini")));
    EXPECT_THROW(ReadOldSettings(ImportMemberOf(QStringLiteral("2004")), oldFolder), qel::db::DatabaseError);
}

TEST_F(OldSettingsFilesTest, ACraftedFileToCopyIsRefusedWithItsName)
{
    using qel::test::CraftedFile;
    // Each crafted kind stands in for each file to copy; the read must throw and name the crafted
    // path in its native form.
    for (const char* name : {OldEnvelopeFile, OldGridsFile}) {
        for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Folder, CraftedFile::Huge}) {
            SCOPED_TRACE(std::string(name) + " as " + qel::test::craftedName(kind));
            qel::test::CraftedSetup setup;
            qel::test::craft(kind, oldFolder, QString::fromLatin1(name), setup, "[Outside]\r\n");
            try {
                ReadOldSettings(ImportMemberOf(QStringLiteral("2004")), oldFolder);
                // Reached only if the read returned instead of throwing.
                ADD_FAILURE() << "read";
            } catch (const qel::db::DatabaseError& e) {
                EXPECT_TRUE(e.userMessage().contains(QDir::toNativeSeparators(setup.path))) << e.userMessage().toStdString();
            }
            // Removes the crafted entry so that the next case meets only its own; on POSIX
            // std::remove also takes an empty folder.
            ASSERT_EQ(std::remove(QFile::encodeName(setup.path).constData()), 0);
        }
    }
}
