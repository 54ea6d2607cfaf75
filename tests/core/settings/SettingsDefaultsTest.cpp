/*
 * Checks the default settings records byte by byte. Each test installs or loads defaults in the
 * temporary folder that SettingsFolder sets up, reads back the written file or the in-memory
 * record, and compares chosen byte ranges with expected runs. The expected runs are built from
 * small encoders for length-prefixed text, little-endian doubles and raw bytes. Typed accessors
 * are then checked against the same bytes, which ties the layout and the getters together. The
 * last test shows how each envelope feed position sets the four address coordinates.
 */
#include "SettingsFolder.h"
#include "support/TestData.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tChurchInfo.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Builds a text field as these expectations store it: one length byte, then the Latin-1
// characters, so text("User 1") is 0x06 followed by six bytes.
QByteArray text(const QString& value)
{
    return QByteArray(1, static_cast<char>(value.size())) + value.toLatin1();
}

// Encodes a double as eight little-endian bytes, the form the expected reals take.
QByteArray real(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

struct Golden {
    int offset;
    QByteArray expected;
};

// Compares only the listed ranges; bytes between them (570 to 707 in the preferences, for example)
// are left to the whole-file comparison. Hex with spaces makes a failing range readable, and mid()
// clips at the record's end, so a range past the end fails by length.
void expectGolden(const QByteArray& record, const std::vector<Golden>& goldens, const char* name)
{
    for (const Golden& g : goldens)
        EXPECT_EQ(record.mid(g.offset, g.expected.size()).toHex(' '), g.expected.toHex(' '))
            << name << " at offset " << g.offset;
}

const QString home = QDir::homePath() + QLatin1Char('/');

} // namespace

TEST(SettingsDefaults, PreferencesDefaultsAreWrittenAtTheirOffsets)
{
    SettingsFolder folder;
    TPreferences prefs;
    ASSERT_TRUE(prefs.SetDefaultPreferences(Program().DataPath));
    const QByteArray file = qel::test::readFile(folder.file("QELPreferences.ZRV"));
    ASSERT_EQ(file.size(), 1040);
    EXPECT_EQ(file, prefs.record().bytes());
    expectGolden(file,
                 {
                     {0, QByteArray(45, '\0')},                 // reserved, area code
                     {45, QByteArray(492, '\0')},               // return addresses
                     {537, QByteArray(15, '\0')},               // gap and reserved numbers
                     {552, text("Unknown/Undefined")},
                     {707, text("Unknown/Undefined") + QByteArray(13, '\0')},
                     {738, bytes({1, 1, 1, 1, 1})},
                     {743, bytes({1, 0, 1, 1, 0, 1, 0, 1})},    // newsletter by family status
                     {751, bytes({1, 0})},
                     {753, text("User 1")},
                     {792, text("Ethnicity") + QByteArray(3, '\0')},
                     {844, text("User Date 4")},
                     {857, text(home)},
                     {918, QByteArray(62, '\0')},               // merge path, reserved
                     {980, bytes({4, 0, 1, 0, 0})},             // line shade, reserved 1, formal flags
                     {985, bytes({0, 0, 0, 1, 1, 1, 0, 1, 1})}, // informal outputs, pickers by Goes By
                     {1000, real(0) + real(0)},
                     {1016, bytes({1, 1, 0, 0})},
                     {1020, QByteArray(20, '\0')},
                 },
                 "TPreferences");

    // New family members by status: a wife, minor child or other dependent get no newsletter.
    const bool expected[] = {true, false, true, true, false, true, false, true};
    // Each status index matches the byte at 743 plus that index in the golden run above, so the
    // accessor and the raw bytes agree.
    for (int status = 0; status < 8; ++status)
        EXPECT_EQ(prefs.NewsletterByFamilyStatus(status), expected[status]) << status;
    EXPECT_TRUE(prefs.InformalByOutput(TPreferences::ioAllOtherForms));
    EXPECT_FALSE(prefs.InformalByOutput(TPreferences::ioContributionsStatements));
    EXPECT_EQ(prefs.UserFieldCaptions(TPreferences::ufUser4), QStringLiteral("Ethnicity"));
}

TEST(SettingsDefaults, LocalPreferencesEnvelopeAndLabelPrinterDefaults)
{
    SettingsFolder folder;
    TLocalPreferences local;
    ASSERT_TRUE(local.SetDefaultLocalPreferences(Program().SystemDir));
    expectGolden(qel::test::readFile(folder.file("QEL Local Preferences.ZRV")),
                 {
                     {0, bytes({0, 1, 0, 0, 8, 0})},            // help, speed buttons, start-up, shade
                     {6, text(home)},
                     {67, text(home + "Velmora/2009 Data Backups")},
                     {128, text(home)},
                     {189, bytes({1, 0, 0})},
                     {192, real(0) + real(0) + bytes({0, 0, 0, 0})},
                     {212, QByteArray(20, '\0')},
                 },
                 "TLocalPreferences");
    // Start-up function 0 and line shade 8 are the 0 and 8 in the first golden run.
    EXPECT_EQ(local.StartupFunction(), 0);
    EXPECT_EQ(local.LineShade(), 8);

    tEnvDef env;
    ASSERT_TRUE(env.SetDefaultEnvDef(Program().SystemDir));
    // A 49-byte font block: the 16-byte name text, 28 zero bytes, then 12 and four zeros; blocks
    // at 288, 340 and 408 use it.
    const QByteArray font12 = text("Times New Roman") + QByteArray(25 + 3, '\0') + bytes({12, 0, 0, 0, 0});
    // The coordinates 2.3, 0.4, 4.25 and 4.75 are the centre feed position's values in the last
    // test, so the default envelope uses the centre feed.
    expectGolden(qel::test::readFile(folder.file("QELEnvelopeDefinition.ZRV")),
                 {
                     {0, QByteArray(256, '\0')},
                     {256, bytes({1, 1, 0})},
                     {272, real(2.3) + real(0.4)},
                     {288, font12},
                     {340, font12},
                     {392, real(4.25) + real(4.75)},
                     {408, font12},
                 },
                 "tEnvDef");
    EXPECT_EQ(qel::test::readFile(folder.file("QELEnvelopeDefinition.ZRV")).size(), 464);

    tDymoInfo dymo;
    dymo.LoadDymoInfo(Program().SystemDir);  // no file: defaults in memory only
    EXPECT_FALSE(QFile::exists(folder.file("QELDymoPrinterInfo.ZRV")));
    ASSERT_EQ(dymo.record().bytes().size(), 120);
    // The 48 at offset 100 is the name tag point size that the save-and-load test reads back.
    expectGolden(dymo.record().bytes(),
                 {
                     {0, QByteArray(45, '\0')},
                     {45, bytes({1, 0, 0, 0, 0, 0, 0, 1})},
                     {56, text("Times New Roman")},
                     {100, bytes({48, 0, 0, 0, 1})},
                     {108, QByteArray(12, '\0')},
                 },
                 "tDymoInfo");

    // tChurchInfo installs no defaults: a fresh object is 186 zero bytes, which is why the load
    // rules expect its record unchanged when the file is missing.
    EXPECT_EQ(tChurchInfo().record().bytes(), QByteArray(186, '\0'));
}

TEST(SettingsDefaults, FeedPositionsSetTheirFourPositions)
{
    // Return left and delivery left are the same in all three rows; only the two tops move with
    // the feed position.
    const struct {
        tEnvDef::FeedPositionValue feed;
        double returnTop, returnLeft, deliveryTop, deliveryLeft;
    } cases[] = {
        {tEnvDef::fpLeft, 0.5, 0.4, 2.2, 4.75},
        {tEnvDef::fpCenter, 2.3, 0.4, 4.25, 4.75},
        {tEnvDef::fpRight, 4.5, 0.4, 6.56, 4.75},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, so no coordinate carries over; EXPECT_EQ on doubles is
        // exact, so the accessors must return the very values in the table.
        tEnvDef env;
        env.ApplyFeedPosition(c.feed);
        EXPECT_EQ(env.FeedPosition(), c.feed);
        EXPECT_EQ(env.ReturnTop(), c.returnTop);
        EXPECT_EQ(env.ReturnLeft(), c.returnLeft);
        EXPECT_EQ(env.DeliveryTop(), c.deliveryTop);
        EXPECT_EQ(env.DeliveryLeft(), c.deliveryLeft);
    }
}
