// The statements window's saved record (its bytes and the rules of loading and saving it) and the
// window's choices: the envelope rule, the message menu, the statement types and their font size.

#include "contributions/state/ContributionsState.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementRunChoices.h"
#include "contributions/statements/TStatementsForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/InchEdit.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "platform/db/Connection.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"
#include "support/WorkstationLocale.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;
using qel::test::readFile;
using qel::test::writeFile;

namespace {

// What an untouched window saves: Detail statement, summary for non-pledgers, standard envelope,
// Times New Roman 12, margins 0.5 and 0.7, the name block at 2.55 inches.
const QByteArray DefaultRecord = QByteArray::fromHex(
    "000000020000000000000000000000000f54696d6573204e657720526f6d616e00000000000000000000000000000000"
    "0c00000000000000000000000000e03f666666666666e63f6666666666660440");

} // namespace

// Item 1 moves the top margin to 0.75 and the name block to 2.475, and item 2 gives 0.75 and 2.5.
// Item -1, which is not in the menu, gets the same placement as item 0.
TEST(StatementChoices, TheEnvelopeRulePlacesTheMarginAndTheNameBlock)
{
    const struct {
        int item;
        double top;
        double name;
    } cases[] = {{0, 0.5, 2.55}, {1, 0.75, 2.475}, {2, 0.75, 2.5}, {-1, 0.5, 2.55}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PlacementOfEnvelope(EnvelopeOfItem(c.item)).topMargin, c.top) << c.item;
        EXPECT_DOUBLE_EQ(PlacementOfEnvelope(EnvelopeOfItem(c.item)).nameAddressTop, c.name) << c.item;
    }
}

TEST(StatementChoices, TheMessageMenuMapsBothWays)
{
    // Saved position -> checked item: before 0 -> item 1, after 1 -> item 2, none 2 -> item 0.
    const int items[] = {1, 2, 0};
    // Each position is checked in both directions, so the two mappings must stay exact inverses of
    // each other.
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(MessageMenuItemOf(position), items[position]);
        EXPECT_EQ(MessagePositionOfMenuItem(items[position]), position);
    }
    // Positions and items outside the menu map to -1 in both directions and never to a real entry.
    EXPECT_EQ(MessageMenuItemOf(3), -1);
    EXPECT_EQ(MessageMenuItemOf(-1), -1);
    EXPECT_EQ(MessagePositionOfMenuItem(3), -1);
}

TEST(StatementChoices, EachTypeTurnsOnItsControls)
{
    // The loop covers every type listed in StatementTypeTexts. Type 6, for example, turns on
    // pledge options and the small font but not non-givers, which only type 4 turns on.
    for (int type = 0; type < int(StatementTypeTexts.size()); ++type) {
        const StatementTypeEffects effects = EffectsOfStatementType(StatementType(type));
        EXPECT_EQ(effects.pledgeOptions, type >= 5) << type;
        EXPECT_EQ(effects.includeNonGivers, type == 4) << type;
        EXPECT_EQ(effects.smallFont, type >= 6) << type;
    }
}

// The stored alternative of non-pledgers: 0 none, 1 to 4 the contribution statements; any other
// number (a damaged settings file) none.
TEST(StatementChoices, TheNonPledgerAlternativeOfAStoredNumber)
{
    // -1 and 255 check that negative numbers and whole-byte values fall to none like any other
    // unknown number.
    const std::pair<int, std::optional<StatementType>> cases[] = {
        {0, std::nullopt},
        {1, StatementType::Detail},
        {2, StatementType::Summary},
        {3, StatementType::ReportPeriodOnly},
        {4, StatementType::YearToDate},
        {5, std::nullopt},  // "All Donations Summary" is no alternative
        {9, std::nullopt},
        {255, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& [stored, alternative] : cases)
        EXPECT_EQ(NonPledgerAlternativeOf(stored), alternative) << stored;
}

// The test starts from an 80-byte file of zeros with marker bytes at reserved offsets, loads it,
// sets every field, saves, and then checks where each field lands and that the markers it reads
// back are untouched.
TEST(StatementsPrintParms, EveryFieldLandsAtItsOffsetAndTheReservedBytesStay)
{
    qel::test::TempFolder data;
    const QString path = data.file(QString::fromLatin1(tStatementsPrintParms::FileName));
    // 80 bytes is the whole record size, asserted again after saving; a shorter or empty file
    // would not load as a record.
    QByteArray reserved(80, '\0');
    for (int offset : {10, 15, 47, 50, 51, 52, 53, 54, 55})
        reserved[offset] = char(0xA0 + offset);
    ASSERT_TRUE(writeFile(path, reserved));
    tStatementsPrintParms parms;
    // Loading a whole record first is what gives Save the reserved bytes to write back.
    ASSERT_TRUE(parms.Load(data.path()).loaded());

    parms.setStatementType(7);
    parms.setPledgerMode(1);
    parms.setNonPledgerAlternative(4);
    parms.setShowNonPledgeGiving(true);
    parms.setUnpaidBalanceWording(true);
    parms.setSortOrder(2);
    parms.setEnvelopeType(1);
    parms.setIndividualStatements(true);
    parms.setPrintEnvelopeNumber(true);
    parms.setMessagePosition(1);
    parms.setDestination(1);
    // The name has 38 letters. The record keeps a length byte at 16 and at most 30 letters at 17
    // to 46, so both the bytes and FontName() hold the first 30.
    parms.setFontName(QStringLiteral("A Face Name Longer Than Thirty Letters"));
    parms.setFontSize(10);
    parms.setTopMargin(0.75);
    parms.setBottomMargin(0.7);
    parms.setNameAddressTop(2.475);
    ASSERT_TRUE(parms.Save({data.path(), true}));

    const QByteArray bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(bytes.mid(0, 16).toHex(), QByteArray("07000104010102000100aa01010101af"));
    EXPECT_EQ(quint8(bytes[16]), 30);
    EXPECT_EQ(bytes.mid(17, 30), QByteArray("A Face Name Longer Than Thirty"));
    EXPECT_EQ(parms.FontName(), QStringLiteral("A Face Name Longer Than Thirty"));
    // Font size 10 takes two bytes at offset 48, low byte first.
    EXPECT_EQ(bytes.mid(48, 2).toHex(), QByteArray("0a00"));
    // The double at offset 56 is compared byte for byte, which pins its layout as well as its
    // value.
    EXPECT_EQ(bytes.mid(56, 8).toHex(), QByteArray("000000000000e83f"));
    EXPECT_DOUBLE_EQ(parms.NameAddressTop(), 2.475);
    // Of the markers written, only offsets 10, 15, 47, 50 and 55 are checked here.
    for (int offset : {10, 15, 47, 50, 55})
        EXPECT_EQ(quint8(bytes[offset]), 0xA0 + offset) << offset;
}

// Every window test works against a fresh temporary data folder. SetUp resets the program-wide
// statement record and unpaid-balance wording, so state left by an earlier test does not leak in.
class StatementsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash is added here, so the record path is the folder and file name run
        // together. TearDown clears it again.
        Program().DataPath = data.path() + QLatin1Char('/');
        Contributions().StatementsPrintParms = tStatementsPrintParms();
        Contributions().UnpaidBalanceWording = false;
    }
    void TearDown() override { Program().DataPath = QString(); }
    QString recordPath() const { return data.file(QString::fromLatin1(tStatementsPrintParms::FileName)); }

    qel::test::TempFolder data;
    qel::test::ScriptedPrompts prompts;
    qel::db::Connection connection;
};

TEST_F(StatementsWindowTest, AnUntouchedWindowSavesTheDefaultRecord)
{
    TStatementsForm form(connection);
    // FormShow loads the saved record if there is one; here there is none, so the window shows its
    // defaults.
    form.FormShow();
    EXPECT_FALSE(QFile::exists(recordPath()));  // loading creates nothing
    EXPECT_EQ(form.TopMarginEdit->text(), QStringLiteral("0.50"));
    // With no record loaded, none of the three message flags is set until a menu item is chosen or
    // the window saves.
    EXPECT_FALSE(form.MessageBefore || form.MessageAfter || form.NoMessage);
    ASSERT_TRUE(form.SaveStatementParms());
    EXPECT_EQ(readFile(recordPath()).toHex(), DefaultRecord.toHex());
}

TEST_F(StatementsWindowTest, ChoicesSurviveSavingAndOpeningAgain)
{
    {
        TStatementsForm form(connection);
        form.FormShow();
        // Envelope item 1 moves the top margin to 0.75 and the name block to 2.475, matching the
        // envelope rule test above.
        form.StatementsCombo->setCurrentIndex(3);
        form.EnvTypeCombo->setCurrentIndex(1);
        EXPECT_EQ(form.TopMarginEdit->text(), QStringLiteral("0.75"));
        EXPECT_DOUBLE_EQ(form.NameAddressTop, 2.475);
        // The typed 0.9 comes back as "0.90" after reopening, because margins are shown with two
        // decimals.
        qel::test::typeInto(form.BottomMarginEdit, QStringLiteral("0.9"));
        form.AfterFinancialsItem->trigger();
        form.cbPrintEnvNum->setChecked(true);
        form.Column->Destination->rbScreen->setChecked(true);
        ASSERT_TRUE(form.SaveStatementParms());
    }
    // A second window reads back the record the first one saved, showing that every choice made
    // above went through the file.
    TStatementsForm again(connection);
    again.FormShow();
    EXPECT_EQ(again.StatementsCombo->currentIndex(), 3);
    EXPECT_EQ(again.EnvTypeCombo->currentIndex(), 1);
    EXPECT_EQ(again.TopMarginEdit->text(), QStringLiteral("0.75"));
    EXPECT_EQ(again.BottomMarginEdit->text(), QStringLiteral("0.90"));
    EXPECT_DOUBLE_EQ(again.NameAddressTop, 2.475);
    EXPECT_TRUE(again.AfterFinancialsItem->isChecked());
    EXPECT_FALSE(again.BeforeFinancialsItem->isChecked() || again.DontUseMessageItem->isChecked());
    EXPECT_TRUE(again.MessageAfter);
    EXPECT_TRUE(again.cbPrintEnvNum->isChecked());
    EXPECT_TRUE(again.Column->Destination->rbScreen->isChecked());
}

// What "&Begin printing" hands to the run is what the window shows, with the program-wide return
// address, accounts list and pledge options; the picks only for a run of picked givers.
TEST_F(StatementsWindowTest, TheRunsChoicesAreWhatTheWindowShows)
{
    TStatementsForm form(connection);
    form.FormShow();
    // Index 6 is the type that turns on the small font; it comes back as Pledge2 below.
    form.StatementsCombo->setCurrentIndex(6);
    form.ReportDateEdit->setDate(QDate(2009, 4, 2));
    form.FromEdit->setDate(QDate(2009, 3, 1));
    form.ToEdit->setDate(QDate(2009, 3, 31));
    form.PriorEdit->setDate(QDate(2009, 1, 1));
    // Envelope item 2 gives top margin 0.75 and name block 2.5, both checked in the choices below.
    form.EnvTypeCombo->setCurrentIndex(2);
    qel::test::typeInto(form.BottomMarginEdit, QStringLiteral("0.9"));
    // TakeMargins is called after typing, and the typed bottom margin is expected back as 0.9 in
    // the choices.
    form.TakeMargins();
    form.Column->Printer->SetFont(QFont(QStringLiteral("Arial"), 9));
    form.cbAutoNum->setChecked(true);
    form.StatementStartEdit->setValue(41);
    form.IDTextEdit->setText(QStringLiteral("No. "));
    form.cbUseTitles->setChecked(true);
    form.cbPrintEnvNum->setChecked(true);
    form.cbIncludeNonGivers->setChecked(true);
    form.BeforeFinancialsItem->trigger();
    form.MessageMemo = QStringLiteral("Thank you");
    form.PledgeMessageMemo = QStringLiteral("Thank you for pledging");
    const std::array<QString, 4> address = {QStringLiteral("First Church"), QStringLiteral("1 Main St"),
                                            QStringLiteral("Springfield"), QString()};
    for (size_t line = 0; line < address.size(); ++line)
        Program().ReturnAddressLines[line] = address[line];
    ContribAccountsList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    Contributions().PledgerMode = 1;
    Contributions().NonPledgerAlternative = 3;
    Contributions().ShowNonPledgeGiving = true;
    Contributions().UnpaidBalanceWording = true;
    // Givers 7, 3, 7 come back in the same order with the duplicate kept once individual
    // statements are checked; until then the picks are left empty.
    Contributions().SelectedIndividualIDs = {7, 3, 7};

    StatementRunChoices c = form.Choices();
    EXPECT_EQ(c.statementType, StatementType::Pledge2);
    EXPECT_EQ(c.reportDate, QDate(2009, 4, 2));
    EXPECT_EQ(c.periodStart, QDate(2009, 3, 1));
    EXPECT_EQ(c.periodEnd, QDate(2009, 3, 31));
    EXPECT_EQ(c.priorStart, QDate(2009, 1, 1));
    EXPECT_EQ(c.envelopeType, StatementEnvelope::DoubleWindow);
    EXPECT_DOUBLE_EQ(c.topMargin, 0.75);
    EXPECT_DOUBLE_EQ(c.bottomMargin, 0.9);
    EXPECT_DOUBLE_EQ(c.nameAddressTop, 2.5);
    EXPECT_EQ(c.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(c.fontSize, 9);
    EXPECT_EQ(c.returnAddress, address);
    EXPECT_TRUE(c.autoNumber);
    EXPECT_EQ(c.startingNumber, 41);
    EXPECT_EQ(c.idText, QStringLiteral("No. "));
    EXPECT_TRUE(c.useTitles);
    EXPECT_TRUE(c.printEnvelopeNumber);
    EXPECT_TRUE(c.includeNonGivers);
    EXPECT_EQ(c.messagePlace, StatementMessagePlace::Before);
    EXPECT_EQ(c.message, QStringLiteral("Thank you"));
    EXPECT_EQ(c.accounts, ContribAccountsList);
    EXPECT_EQ(c.pledgerMode, PledgerStatements::PledgeAndAlternative);
    EXPECT_EQ(c.nonPledgerAlternative, StatementType::ReportPeriodOnly);
    EXPECT_TRUE(c.showNonPledgeGiving);
    EXPECT_TRUE(c.unpaidBalanceWording);
    EXPECT_EQ(c.pledgeMessage, QStringLiteral("Thank you for pledging"));
    EXPECT_TRUE(c.pickedGivers.isEmpty());

    form.cbIndividualStatement->setChecked(true);
    form.AfterFinancialsItem->trigger();
    c = form.Choices();
    EXPECT_EQ(c.pickedGivers, (QList<qint32>{7, 3, 7}));
    EXPECT_EQ(c.messagePlace, StatementMessagePlace::After);
    form.DontUseMessageItem->trigger();
    EXPECT_EQ(form.Choices().messagePlace, StatementMessagePlace::None);

    // These globals outlive the test, and the fixture resets only the statement record and unpaid
    // wording, so the rest is put back here.
    Contributions().SelectedIndividualIDs.clear();
    ContribAccountsList.clear();
    Program().ReturnAddressLines = {};
    Contributions().PledgerMode = 0;
    Contributions().NonPledgerAlternative = 0;
    Contributions().ShowNonPledgeGiving = false;
    Contributions().UnpaidBalanceWording = false;
}

// A margin typed with a point or a comma is taken under every workstation language; what is no
// margin puts the one before back.
TEST_F(StatementsWindowTest, MarginsAreTakenWithAPointOrACommaInEveryLanguage)
{
    // de_DE and fr_FR use a comma as the decimal sign and en_US uses a point, so each separator is
    // tried under both conventions.
    for (const char* language : {"de_DE", "fr_FR", "en_US"}) {
        SCOPED_TRACE(language);
        const qel::test::WorkstationLocale workstation(language);
        TStatementsForm form(connection);
        form.FormShow();
        const struct {
            const char* typed;
            double margin;
            const char* shown;
        } cases[] = {{"0.9", 0.9, "0.90"}, {"0,8", 0.8, "0.80"}, {".5", 0.5, "0.50"}, {"1,25", 1.25, "1.25"},
                     {"x", 1.25, "1.25"}, {"1/2", 1.25, "1.25"}};
        for (const auto& c : cases) {
            // Clearing first makes each typed text replace the last one instead of adding to it.
            form.BottomMarginEdit->clear();
            qel::test::typeInto(form.BottomMarginEdit, QString::fromLatin1(c.typed));
            EXPECT_DOUBLE_EQ(form.BottomMargin, c.margin) << c.typed;
            EXPECT_EQ(form.BottomMarginEdit->text(), QString::fromLatin1(c.shown)) << c.typed;
        }
    }
}

// Statements are dated in the new year as often as in the old: "1/5/27" typed in December is
// next January, never 1927.
TEST_F(StatementsWindowTest, ATwoDigitYearTypedIntoTheDatesIsThisCentury)
{
    TStatementsForm form(connection);
    form.FormShow();
    // Two-digit years 27 and 26 land in the 2000s, and a four-digit year is taken as typed.
    const struct {
        qel::ui::DateEdit* box;
        const char* typed;
        QDate date;
    } cases[] = {
        {form.ReportDateEdit, "1/5/27", QDate(2027, 1, 5)},
        {form.FromEdit, "1/1/26", QDate(2026, 1, 1)},
        {form.ToEdit, "12/31/26", QDate(2026, 12, 31)},
        {form.PriorEdit, "1/1/2025", QDate(2025, 1, 1)},
    };
    for (const auto& c : cases) {
        QLineEdit* line = c.box->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // Selecting everything first makes the typed text replace the date the box already shows.
        line->selectAll();
        qel::test::typeInto(line, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->date(), c.date) << c.typed;
    }
}

TEST_F(StatementsWindowTest, TheEnvelopeRuleLeavesTheBottomMarginAndTheTypeSetsTheFont)
{
    TStatementsForm form(connection);
    form.FormShow();
    // The bottom margin is typed before the envelope changes and stays 1.1. Switching to item 1
    // and back to 0 restores top margin 0.50 and name block 2.55.
    qel::test::typeInto(form.BottomMarginEdit, QStringLiteral("1.1"));
    form.EnvTypeCombo->setCurrentIndex(1);
    form.EnvTypeCombo->setCurrentIndex(0);
    EXPECT_EQ(form.TopMarginEdit->text(), QStringLiteral("0.50"));
    EXPECT_DOUBLE_EQ(form.NameAddressTop, 2.55);
    EXPECT_DOUBLE_EQ(form.BottomMargin, 1.1);

    // Type 4 enables non-givers and keeps pledge setup off at 12 points. Type 5 enables pledge
    // setup, still at 12. Type 6 drops to 10 points and shows it in the printer font box.
    form.StatementsCombo->setCurrentIndex(4);
    EXPECT_TRUE(form.cbIncludeNonGivers->isEnabled());
    EXPECT_FALSE(form.PledgeSetupButton->isEnabled());
    EXPECT_EQ(form.StatementFont().pointSize(), 12);
    form.StatementsCombo->setCurrentIndex(5);
    EXPECT_TRUE(form.PledgeSetupButton->isEnabled());
    EXPECT_EQ(form.StatementFont().pointSize(), 12);
    form.StatementsCombo->setCurrentIndex(6);
    EXPECT_EQ(form.StatementFont().pointSize(), 10);
    EXPECT_EQ(form.Column->Printer->FontEdit->text(), QStringLiteral("Times New Roman, 10pt "));
    EXPECT_FALSE(form.cbIncludeNonGivers->isEnabled());
}

TEST_F(StatementsWindowTest, ASavedDiskDestinationOpensAsPrinterAndNoMessageChecksDontUse)
{
    // Only these four fields are set; saving with the other fields at their defaults is enough to
    // test how the window opens this record.
    tStatementsPrintParms saved;
    saved.setDestination(2);
    saved.setMessagePosition(2);
    saved.setFontName(QStringLiteral("Arial"));
    saved.setFontSize(14);
    ASSERT_TRUE(saved.Save({data.path(), true}));
    TStatementsForm form(connection);
    form.FormShow();
    // Destination 2 is not offered by the window, so the printer is checked in its place.
    EXPECT_TRUE(form.Column->Destination->rbPrinter->isChecked());
    // Message position 2 maps to menu item 0, which is the "don't use" item.
    EXPECT_TRUE(form.DontUseMessageItem->isChecked());
    EXPECT_TRUE(form.NoMessage);
    EXPECT_EQ(form.Column->Printer->FontEdit->text(), QStringLiteral("Arial, 14pt "));
}

TEST_F(StatementsWindowTest, AFileThatIsNotAWholeRecordKeepsTheDefaultsAndIsLeftAlone)
{
    tStatementsPrintParms full;
    full.setStatementType(2);
    full.setTopMargin(1.25);
    const QByteArray record = full.record().bytes();
    // An empty or 40-byte file keeps the defaults (type 0, margin 0.50). A whole record followed
    // by extra bytes still loads its first 80 bytes (type 2, margin 1.25).
    const struct {
        const char* what;
        QByteArray bytes;
        int expectedType;
    } cases[] = {
        {"empty", QByteArray(), 0},
        {"short", record.left(40), 0},
        {"long", record + QByteArray("trailing"), 2},
    };
    for (const auto& c : cases) {
        // The window loads into the program-wide record, so it is reset for each case to keep one
        // case's load out of the next.
        Contributions().StatementsPrintParms = tStatementsPrintParms();
        ASSERT_TRUE(writeFile(recordPath(), c.bytes));
        TStatementsForm form(connection);
        form.FormShow();
        EXPECT_EQ(form.StatementsCombo->currentIndex(), c.expectedType) << c.what;
        EXPECT_EQ(form.TopMarginEdit->text(), c.expectedType ? QStringLiteral("1.25") : QStringLiteral("0.50")) << c.what;
        // Loading never rewrites the file, whatever its length.
        EXPECT_EQ(readFile(recordPath()), c.bytes) << c.what;
    }
    // None of these lengths brings up a prompt.
    EXPECT_EQ(prompts.shown().size(), 0u);

    // A read-only file loads as it is.
    QFile::remove(recordPath());
    ASSERT_TRUE(writeFile(recordPath(), record));
    // Only read permission is left on the file, which still loads as type 2.
    QFile::setPermissions(recordPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TStatementsForm readOnly(connection);
    readOnly.FormShow();
    EXPECT_EQ(readOnly.StatementsCombo->currentIndex(), 2);
}

TEST_F(StatementsWindowTest, ValuesOutOfTheirRangeKeepTheWindowsChoicesAndAreSaidOnce)
{
    // Type 2 is in range, but font size 1288, top margin 1e300 and message position 9 are not, so
    // those three fall back to the window's own values.
    tStatementsPrintParms damaged;
    damaged.setStatementType(2);
    damaged.setFontSize(1288);
    damaged.setTopMargin(1e300);
    damaged.setMessagePosition(9);
    ASSERT_TRUE(writeFile(recordPath(), damaged.record().bytes()));
    TStatementsForm form(connection);
    form.FormShow();
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    // The one warning names the record's path in the platform's own separators.
    EXPECT_TRUE(prompts.lastText().contains(QDir::toNativeSeparators(recordPath()))) << prompts.lastText().toStdString();
    EXPECT_EQ(form.StatementsCombo->currentIndex(), 2) << "what is in range is taken";
    EXPECT_EQ(form.TopMarginEdit->text(), QStringLiteral("0.50"));
    // The window's own font and message place instead.
    EXPECT_GT(Contributions().StatementsPrintParms.FontSize(), 0);
    EXPECT_LE(Contributions().StatementsPrintParms.FontSize(), 72);
    EXPECT_LE(Contributions().StatementsPrintParms.MessagePosition(), 2);
    EXPECT_EQ(readFile(recordPath()), damaged.record().bytes()) << "loading never changes the file";
}

TEST_F(StatementsWindowTest, AFileThatCannotBeReadOrWrittenIsSaidAndKept)
{
    // A folder with the record's name stands where the file should be, so the record can be
    // neither read nor written.
    ASSERT_TRUE(QDir(data.path()).mkdir(QString::fromLatin1(tStatementsPrintParms::FileName)));
    TStatementsForm form(connection);
    form.FormShow();
    // The failed load gives one warning and leaves the defaults (type 0). The failed save returns
    // false with one error and leaves the folder in place.
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    EXPECT_EQ(form.StatementsCombo->currentIndex(), 0);
    EXPECT_FALSE(form.SaveStatementParms());
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(QFileInfo(recordPath()).isDir());
}
