/*
 * Runs the five settings records through their file handling. The tests cover load rules for
 * missing, short, longer and whole files (as a table over every record kind), refusal of crafted
 * files and links, numbered copies of damaged files, round trips of edited fields, failures passed
 * back to the caller, file naming, and the permission check on the shared preferences. Each test
 * works in a SettingsFolder, which points SystemDir and DataPath at one temporary folder. The
 * lambdas in allKinds read Program() only when they are called, so they use the running test's
 * folder.
 */
#include "SettingsFolder.h"
#include "support/CraftedFiles.h"
#include "support/TestData.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "core/users/SharedSettingsRights.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace qel::core;

namespace {

// One settings record seen through its file operations, so that the file rules run as a table.
struct RecordKind {
    const char* name;
    const char* fileName;
    // Record length in bytes; it sizes file contents, seeds and saved records.
    int size;
    // Loads a fresh object whose record first holds `start`; gives the result and the record after.
    std::function<std::pair<SettingsResult, QByteArray>(const QByteArray& start)> load;
    QByteArray defaults;  // the record after a load that installed the defaults
};

// Seeds the record with `start` before loading, so a load that leaves the record alone shows up as
// `start` and can be told apart from defaults or file contents.
template <typename T, typename Load>
std::pair<SettingsResult, QByteArray> loadFresh(const QByteArray& start, Load load)
{
    T object;
    object.record().setBytes(start);
    // Every kind, TPreferences included, is given SystemDir; SettingsFolder sets DataPath to the
    // same folder plus a slash, and FileName accepts a folder with or without one.
    const SettingsResult result = (object.*load)(Program().SystemDir);  // SettingsFolder: one folder for all
    return {result, object.record().bytes()};
}

// Builds the table fresh on each call: defaults are captured in a scratch folder that is restored
// on return, while the lambdas keep no folder of their own.
std::vector<RecordKind> allKinds()
{
    // Defaults as each record installs them, taken from a load without a file in a scratch folder.
    SettingsFolder scratch;
    TPreferences prefs;
    // With no file present, each load installs its defaults; tChurchInfo is not loaded because it
    // installs none, so its expected defaults stay an empty array.
    prefs.LoadPreferences(Program().DataPath);
    TLocalPreferences local;
    local.LoadLocalPreferences(Program().SystemDir);
    tEnvDef env;
    env.LoadEnvDef(Program().SystemDir);
    tDymoInfo dymo;
    dymo.LoadDymoInfo(Program().SystemDir);

    return {
        {"TPreferences", "QELPreferences.ZRV", 1040,
         [](const QByteArray& s) { return loadFresh<TPreferences>(s, &TPreferences::LoadPreferences); },
         prefs.record().bytes()},
        {"TLocalPreferences", "QEL Local Preferences.ZRV", 232,
         [](const QByteArray& s) {
             return loadFresh<TLocalPreferences>(s, &TLocalPreferences::LoadLocalPreferences);
         },
         local.record().bytes()},
        {"tEnvDef", "QELEnvelopeDefinition.ZRV", 464,
         [](const QByteArray& s) { return loadFresh<tEnvDef>(s, &tEnvDef::LoadEnvDef); },
         env.record().bytes()},
        {"tChurchInfo", "QELChurchInfo.ZRV", 186,
         [](const QByteArray& s) { return loadFresh<tChurchInfo>(s, &tChurchInfo::LoadChurchInfo); },
         QByteArray()},
        {"tDymoInfo", "QELDymoPrinterInfo.ZRV", 120,
         [](const QByteArray& s) { return loadFresh<tDymoInfo>(s, &tDymoInfo::LoadDymoInfo); },
         dymo.record().bytes()},
    };
}

// Fills a record-sized buffer with one byte; the tests use 'F' for file contents and 'S' for the
// seed, so a compared record shows where its bytes came from.
QByteArray pattern(int size, char fill)
{
    QByteArray b(size, fill);
    b[0] = 3;  // keep the first text short and valid
    return b;
}

} // namespace

// What each record does with a missing, damaged, longer or whole file.
TEST(SettingsFiles, LoadRulesOfEveryRecord)
{
    // Absent, zero bytes, one byte short of the record size, exactly the size, and six bytes
    // longer.
    enum class File { Missing, Empty, OneShort, Whole, Longer };
    enum class Record { FromFile, Defaults, Unchanged };
    enum class FileAfter { None, AsBefore, Defaults };
    struct Expect {
        Record record;
        FileAfter file;
        bool ok;
        // Whether the old file must survive under DamagedCopyName with its bytes from before the
        // load.
        bool damagedCopy;
    };
    struct Case {
        File file;
        Expect prefs;  // TPreferences, TLocalPreferences and tEnvDef share their rules
        Expect church;
        Expect dymo;
    };
    // The three preference-like records replace an empty or short file with defaults, report
    // success and keep a damaged copy. tChurchInfo leaves both record and file alone and fails.
    // tDymoInfo installs defaults in memory, leaves the short file and fails. A missing file is a
    // success for all, yet only the first group writes one.
    const Case cases[] = {
        {File::Missing, {Record::Defaults, FileAfter::Defaults, true, false},
         {Record::Unchanged, FileAfter::None, true, false},
         {Record::Defaults, FileAfter::None, true, false}},
        {File::Empty, {Record::Defaults, FileAfter::Defaults, true, true},
         {Record::Unchanged, FileAfter::AsBefore, false, false},
         {Record::Defaults, FileAfter::AsBefore, false, false}},
        {File::OneShort, {Record::Defaults, FileAfter::Defaults, true, true},
         {Record::Unchanged, FileAfter::AsBefore, false, false},
         {Record::Defaults, FileAfter::AsBefore, false, false}},
        {File::Whole, {Record::FromFile, FileAfter::AsBefore, true, false},
         {Record::FromFile, FileAfter::AsBefore, true, false},
         {Record::FromFile, FileAfter::AsBefore, true, false}},
        {File::Longer, {Record::FromFile, FileAfter::AsBefore, true, false},
         {Record::FromFile, FileAfter::AsBefore, true, false},
         {Record::FromFile, FileAfter::AsBefore, true, false}},
    };

    for (const RecordKind& kind : allKinds()) {
        for (const Case& c : cases) {
            SettingsFolder folder;
            const QString path = folder.file(kind.fileName);
            const QByteArray onDisk = pattern(kind.size, 'F');
            switch (c.file) {
            case File::Missing: break;
            case File::Empty: qel::test::writeFile(path, QByteArray()); break;
            // One byte short, so the 1040-byte TPreferences record meets a 1039-byte file and must
            // not take it as a record.
            case File::OneShort: qel::test::writeFile(path, onDisk.left(kind.size - 1)); break;
            case File::Whole: qel::test::writeFile(path, onDisk); break;
            case File::Longer: qel::test::writeFile(path, onDisk + "EXTRA!"); break;
            }
            // Taken before the load, so the file afterwards and the damaged copy can be compared
            // with it.
            const QByteArray before = qel::test::readFile(path);
            const QByteArray start = pattern(kind.size, 'S');
            const QByteArray name(kind.name);
            // The name picks the expectation column; every other kind follows the preference
            // rules.
            const Expect& e = name == "tChurchInfo" ? c.church : name == "tDymoInfo" ? c.dymo : c.prefs;
            const std::string label = name.toStdString() + " case " + std::to_string(int(c.file));

            const auto [result, record] = kind.load(start);
            EXPECT_EQ(result.ok, e.ok) << label << ": " << result.message.toStdString();
            switch (e.record) {
            case Record::FromFile: EXPECT_EQ(record, onDisk) << label; break;
            case Record::Defaults: EXPECT_EQ(record, kind.defaults) << label; break;
            case Record::Unchanged: EXPECT_EQ(record, start) << label; break;
            }
            switch (e.file) {
            case FileAfter::None: EXPECT_FALSE(QFile::exists(path)) << label; break;
            case FileAfter::AsBefore: EXPECT_EQ(qel::test::readFile(path), before) << label; break;
            case FileAfter::Defaults: EXPECT_EQ(qel::test::readFile(path), kind.defaults) << label; break;
            }
            // The first copy's name; a second damaged load uses the numbered name, as
            // ASecondDamagedFileKeepsTheFirstCopy shows.
            const QString copy = SettingsFile::DamagedCopyName(path);
            EXPECT_EQ(QFile::exists(copy), e.damagedCopy) << label;
            if (e.damagedCopy) {
                EXPECT_EQ(qel::test::readFile(copy), before) << label;
                EXPECT_TRUE(result.message.contains(QStringLiteral("damaged"))) << label;
            }
        }
    }
}

TEST(SettingsFiles, ACraftedFileIsRefusedAtOnceAndASaveNeverGoesThroughALink)
{
    using qel::test::CraftedFile;
    for (const RecordKind& kind : allKinds()) {
        for (const CraftedFile crafted : qel::test::AllCraftedFiles) {
            const std::string label = std::string(kind.name) + " " + qel::test::craftedName(crafted);
            SettingsFolder folder;
            qel::test::CraftedSetup setup;
            // Builds the named kind of crafted file at the record's path, with 'O' bytes as the
            // content behind it, so seeing 'O' in the record would mean it was read through.
            qel::test::craft(crafted, QFileInfo(folder.file(kind.fileName)).path(), kind.fileName, setup,
                             QByteArray(kind.size, 'O'));
            const auto [result, record] = kind.load(pattern(kind.size, 'S'));
            EXPECT_NE(record, QByteArray(kind.size, 'O')) << label << ": nothing of the link's target is read";
            // A link and the cases isNoFile reports must fail the load, with a message naming the
            // crafted path.
            if (crafted == CraftedFile::Link || qel::test::isNoFile(crafted)) {
                EXPECT_FALSE(result.ok) << label;
                EXPECT_TRUE(result.message.contains(setup.path)) << label << ": " << result.message.toStdString();
            }
            // A huge file is read up to its record alone, which the save then writes in its place.
            if (crafted == CraftedFile::Huge) {
                EXPECT_EQ(record, QByteArray(kind.size, '\0')) << label;
            }
            // Saves a fresh FixedRecord of the kind's size straight onto the crafted path; this
            // must succeed in every case except the no-file ones, and must leave everything
            // outside unchanged.
            const SettingsResult saved = SettingsFile::Save(qel::text::FixedRecord(kind.size), setup.path);
            EXPECT_EQ(saved.ok, !qel::test::isNoFile(crafted)) << label;
            EXPECT_TRUE(setup.outsideUnchanged()) << label;
            if (saved.ok) {
                EXPECT_TRUE(setup.isRegularFileNow()) << label;
                // Damaged bytes of a regular file stay after a shorter record; of the rest nothing.
                const qint64 size = crafted == CraftedFile::Binary ? std::max(kind.size, 1024) : kind.size;
                EXPECT_EQ(QFileInfo(setup.path).size(), size) << label;
            }
        }
    }
}

TEST(SettingsFiles, ASecondDamagedFileKeepsTheFirstCopy)
{
    SettingsFolder folder;
    TPreferences prefs;
    const QString path = prefs.FileName(Program().DataPath);
    ASSERT_TRUE(qel::test::writeFile(path, "first damage"));
    // The damaged file is copied aside and replaced with defaults, and the load still reports
    // success, as in the Empty and OneShort rows.
    EXPECT_TRUE(prefs.LoadPreferences(Program().DataPath));
    ASSERT_TRUE(qel::test::writeFile(path, "second damage"));
    EXPECT_TRUE(prefs.LoadPreferences(Program().DataPath));
    // The first copy stays as it was, and the second damage goes to copy number 2 instead of
    // overwriting it.
    EXPECT_EQ(qel::test::readFile(SettingsFile::DamagedCopyName(path)), QByteArray("first damage"));
    EXPECT_EQ(qel::test::readFile(SettingsFile::DamagedCopyName(path, 2)), QByteArray("second damage"));
    EXPECT_EQ(qel::test::readFile(path).size(), TPreferences::RecordSize);
}

TEST(SettingsFiles, RecordsSurviveASaveAndLoad)
{
    SettingsFolder folder;

    TPreferences prefs;
    prefs.SetDefaultPreferences(Program().DataPath);
    prefs.setDefaultAreaCode(QStringLiteral("5551"));  // cut to 3
    // The euro sign lies outside Latin-1, yet it comes back intact from the file.
    prefs.setReturnAddresses(2, 3, QString::fromUtf16(u"Caf\u00e9 Street \u20ac"));
    prefs.setNewsletterByFamilyStatus(TPreferences::fsWife, true);
    // Sixteen characters; only the first 12 come back.
    prefs.setUserFieldCaptions(TPreferences::ufUserDate4, QStringLiteral("Confirmation Day"));
    prefs.setLineShade(-7);
    prefs.setInformalByOutput(TPreferences::ioNameOnly, false);
    prefs.setLabelOffsetTop(-0.125);
    // The value 365 does not fit in one byte, yet it reads back whole.
    prefs.setDateMinderDays(7, 365);
    // Outside a required login, SharedSettingsFolder allows changes, as the first case of the last
    // test shows, so this replace is permitted.
    ASSERT_TRUE(prefs.ReplacePreferences(SharedSettingsFolder()));
    TPreferences prefsBack;
    ASSERT_TRUE(prefsBack.LoadPreferences(Program().DataPath));
    EXPECT_EQ(prefsBack.record().bytes(), prefs.record().bytes());
    EXPECT_EQ(prefsBack.DefaultAreaCode(), QStringLiteral("555"));
    EXPECT_EQ(prefsBack.ReturnAddresses(2, 3), QString::fromUtf16(u"Caf\u00e9 Street \u20ac"));
    EXPECT_EQ(prefsBack.ReturnAddresses(2, 2), QString());
    EXPECT_EQ(prefsBack.UserFieldCaptions(TPreferences::ufUserDate4), QStringLiteral("Confirmation"));
    EXPECT_FALSE(prefsBack.InformalByOutput(TPreferences::ioNameOnly));
    EXPECT_TRUE(prefsBack.InformalByOutput(TPreferences::ioAllOtherForms));
    EXPECT_EQ(prefsBack.DateMinderDays(7), 365);
    EXPECT_EQ(prefsBack.LabelOffsetTop(), -0.125);
    // The golden table has 1 here by default, so the 0 shows that setInformalByOutput(ioNameOnly,
    // false) landed on this byte.
    EXPECT_EQ(prefsBack.record().bytes().at(1016), '\0');  // the ninth output's flag is at 1016

    TLocalPreferences local;
    local.SetDefaultLocalPreferences(Program().SystemDir);
    local.setStartupFunction(255);   // one byte: its neighbours stay as they were
    local.setContribEntryColour(255);
    local.setEMailDestination(2);
    // Seventy characters go into a field that returns 60: in the defaults the backup path text
    // starts at 67 and the next text at 128, which leaves 61 bytes for a length byte and 60
    // characters.
    local.setAutoBackupPath(QString(70, QLatin1Char('b')));
    ASSERT_TRUE(local.SaveLocalPreferences(Program().SystemDir));
    TLocalPreferences localBack;
    ASSERT_TRUE(localBack.LoadLocalPreferences(Program().SystemDir));
    EXPECT_EQ(localBack.record().bytes(), local.record().bytes());
    EXPECT_EQ(localBack.StartupFunction(), 255);
    EXPECT_EQ(localBack.LineShade(), 8);
    EXPECT_EQ(localBack.ContribEntryColour(), 255);
    EXPECT_EQ(localBack.DateMinderDefaultDate(), 0);
    EXPECT_EQ(localBack.AutoBackupPath(), QString(60, QLatin1Char('b')));

    tEnvDef env;
    env.SetDefaultEnvDef(Program().SystemDir);
    env.ApplyFeedPosition(tEnvDef::fpRight);
    // Reading back 6 means fsItalic | fsUnderline is 6.
    env.setDeliveryFont({QStringLiteral("Arial"), 14, tFontSpec::fsItalic | tFontSpec::fsUnderline});
    ASSERT_TRUE(env.SaveEnvDef(Program().SystemDir));
    tEnvDef envBack;
    ASSERT_TRUE(envBack.LoadEnvDef(Program().SystemDir));
    EXPECT_EQ(envBack.record().bytes(), env.record().bytes());
    EXPECT_EQ(envBack.DeliveryFont(), (tFontSpec{QStringLiteral("Arial"), 14, 6}));
    EXPECT_EQ(envBack.ReturnNameFont().Name, QStringLiteral("Times New Roman"));

    tChurchInfo church;
    // Forty-five characters; the name comes back cut to 40.
    church.setChurchName(QString(45, QLatin1Char('n')));
    church.setChurchState(QStringLiteral("MN"));
    church.setChurchEMail(QStringLiteral("office@example.org"));
    ASSERT_TRUE(church.SaveChurchInfo(Program().SystemDir));
    tChurchInfo churchBack;
    ASSERT_TRUE(churchBack.LoadChurchInfo(Program().SystemDir));
    EXPECT_EQ(churchBack.ChurchName(), QString(40, QLatin1Char('n')));
    EXPECT_EQ(churchBack.ChurchState(), QStringLiteral("MN"));
    EXPECT_EQ(churchBack.ChurchEMail(), QStringLiteral("office@example.org"));

    tDymoInfo dymo;
    // With no file yet, this only fills the defaults in memory; the save below writes the first
    // file.
    dymo.LoadDymoInfo(Program().SystemDir);
    dymo.setLabelPrinterName(QStringLiteral("LabelWriter 450"));
    dymo.setAddressLabelSource(2);
    ASSERT_TRUE(dymo.SaveDymoInfo(Program().SystemDir));
    EXPECT_EQ(qel::test::readFile(folder.file("QELDymoPrinterInfo.ZRV")).size(), 120);
    tDymoInfo dymoBack;
    ASSERT_TRUE(dymoBack.LoadDymoInfo(Program().SystemDir));
    EXPECT_EQ(dymoBack.record().bytes(), dymo.record().bytes());
    EXPECT_EQ(dymoBack.NameTagFont().PointSize, 48);
}

TEST(SettingsFiles, WriteFailuresReachTheCaller)
{
    SettingsFolder folder;
    // The folder does not exist, so the load cannot write its defaults; SettingsFolder restores
    // DataPath afterwards.
    Program().DataPath = folder.file("no such folder") + QLatin1Char('/');
    TPreferences prefs;
    const SettingsResult loaded = prefs.LoadPreferences(Program().DataPath);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("QELPreferences.ZRV")));
    EXPECT_EQ(prefs.NewGender(), QStringLiteral("Unknown/Undefined"));  // defaults serve meanwhile
    EXPECT_FALSE(prefs.ReplacePreferences(SharedSettingsFolder()));

    // A folder where the file should be: nothing can be read or replaced, nothing is lost.
    Program().SystemDir = folder.file("");
    ASSERT_TRUE(QDir(folder.file("")).mkdir(QStringLiteral("QEL Local Preferences.ZRV")));
    TLocalPreferences local;
    EXPECT_FALSE(local.LoadLocalPreferences(Program().SystemDir));
    EXPECT_EQ(local.LineShade(), 8);
    EXPECT_FALSE(local.SaveLocalPreferences(Program().SystemDir));
    // The directory survives the failed save, so nothing was removed in its place.
    EXPECT_TRUE(QFileInfo(local.FileName(Program().SystemDir)).isDir());
}

TEST(SettingsFiles, FileNamesFollowTheirFolders)
{
    // A folder with or without a trailing slash gets exactly one separator before the file name.
    EXPECT_EQ(TPreferences::FileName(QStringLiteral("/srv/church/")), QStringLiteral("/srv/church/QELPreferences.ZRV"));
    EXPECT_EQ(TLocalPreferences::FileName(QStringLiteral("/opt/qel")), QStringLiteral("/opt/qel/QEL Local Preferences.ZRV"));
    EXPECT_EQ(tEnvDef::FileName(QStringLiteral("/opt/qel/")), QStringLiteral("/opt/qel/QELEnvelopeDefinition.ZRV"));
    EXPECT_EQ(tChurchInfo::FileName(QStringLiteral("/opt/qel")), QStringLiteral("/opt/qel/QELChurchInfo.ZRV"));
    EXPECT_EQ(tDymoInfo::FileName(QStringLiteral("/opt/qel")), QStringLiteral("/opt/qel/QELDymoPrinterInfo.ZRV"));
}

// The shared preferences are written only when the folder handed over says the user may; the
// login's groups decide that above the settings.
TEST(SettingsFiles, TheSharedPreferencesAreWrittenOnlyWhereTheUserMayChangeThem)
{
    SettingsFolder folder;
    const QString data = Program().DataPath;
    TPreferences prefs;
    ASSERT_TRUE(prefs.SetDefaultPreferences(data));
    const QByteArray before = qel::test::readFile(TPreferences::FileName(data));
    // The record as the window showed it, copied before the edit and passed as the baseline that
    // the save compares with.
    const TPreferences shown = prefs;
    prefs.setReturnAddresses(0, 0, QStringLiteral("Parsonage"));

    // The second member of the folder argument is the permission; with false the save is refused
    // with the message below, and the file keeps its bytes.
    const SettingsResult saved = prefs.SavePreferences(shown, {data, false});
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, QStringLiteral("Your user group may not change the shared preferences."));
    EXPECT_FALSE(prefs.ReplacePreferences({data, false}));
    EXPECT_EQ(qel::test::readFile(TPreferences::FileName(data)), before);

    ASSERT_TRUE(prefs.SavePreferences(shown, {data, true}));
    TPreferences stored;
    ASSERT_TRUE(stored.LoadPreferences(data));
    EXPECT_EQ(stored.ReturnAddresses(0, 0), QStringLiteral("Parsonage"));

    struct Case {
        bool loginRequired;
        const char* group;
        bool may;
    };
    // Without a required login every group may change the shared preferences; with one,
    // Administrative and Front Desk Limited Access may, while Read Only Full Access and Attendance
    // Only may not. The path is the data folder in every case.
    for (const Case& c : {Case{false, "Read Only Full Access", true}, Case{true, "Administrative", true},
                          Case{true, "Front Desk Limited Access", true}, Case{true, "Read Only Full Access", false},
                          Case{true, "Attendance Only", false}}) {
        Program().LoginRequired = c.loginRequired;
        Program().UserGroup = QLatin1String(c.group);
        const SharedFolder login = SharedSettingsFolder();
        EXPECT_EQ(login.path, data) << c.group;
        EXPECT_EQ(login.mayChange, c.may) << c.group << c.loginRequired;
    }
    // Program() is shared by all tests and SettingsFolder restores only the two folders, so the
    // login state is reset by hand.
    Program().LoginRequired = false;
    Program().UserGroup.clear();
}
