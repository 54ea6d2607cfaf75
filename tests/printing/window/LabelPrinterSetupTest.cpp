/*
 * Tests the label-printer setup handlers of the print-names model against the global Dymo and
 * local-preference records: the printer name, label sizes and sources written to the Dymo file and
 * read back, label offsets saved only when both parse as numbers, and the font and rotary card
 * count shown on the window. Controls are set and read by object name through f(), then a model
 * handler is called. A handler returns an empty optional on success and a message when it refuses.
 * resetSettings puts default-constructed records into both globals.
 */
#include "core/Core.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "printing/params/tPrintParms.h"
#include "printing/window/PrintNamesModelFixture.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

class LabelPrinterSetupTest : public PrintNamesModelFixture {
protected:
    void resetSettings() override
    {
        // Both globals live across tests, so clearing them here keeps a name, offset or size saved
        // by one test from showing up in the next.
        GlobalDymoInfo = tDymoInfo();
        GlobalLocalPreferences = TLocalPreferences();
    }
};

TEST_F(LabelPrinterSetupTest, BothLabelPanelsSaveTheirSizesAndThePrinterAndTheyComeBack)
{
    const QString longName = QStringLiteral("Label Writer 450 Turbo on the front desk computer, second floor");
    // The name is longer than 40 characters, and both the barcode panel's label and the address
    // panel's label show only its first 40.
    EXPECT_FALSE(model.SetLabelPrinter(longName));
    EXPECT_EQ(f().editText(QStringLiteral("DymoPrinterNameLabel")), longName.left(40));
    EXPECT_EQ(f().editText(QStringLiteral("alDymoPrinterNameLabel")), longName.left(40));

    f().choose(QStringLiteral("alLabelSizeCombo"), 0);
    f().choose(QStringLiteral("alLabelSourceCombo"), 2);
    // Each panel's save button writes only its own size and source. Both sets end up in the one
    // record read back below, so neither save overwrites the other.
    EXPECT_FALSE(model.DymoPrinterSaveButtonClick());
    f().choose(QStringLiteral("LabelSizeCombo"), 1);
    f().choose(QStringLiteral("LabelSourceCombo"), 1);
    EXPECT_FALSE(model.DymoBCSaveButtonClick());

    tDymoInfo read;
    ASSERT_TRUE(read.LoadDymoInfo());
    EXPECT_EQ(read.LabelPrinterName(), longName.left(40));
    EXPECT_EQ(read.AddressLabelSize(), 0);
    EXPECT_EQ(read.AddressLabelSource(), 2);
    EXPECT_EQ(read.BarCodeLabelSize(), 1);
    EXPECT_EQ(read.BarCodeLabelSource(), 1);
    // The file holds one fixed-size record, so its size equals RecordSize no matter how long the
    // typed name was.
    EXPECT_EQ(QFile(read.FileName()).size(), tDymoInfo::RecordSize);

    // "Dymo mailing labels" reads the file again and shows what it holds.
    GlobalDymoInfo = tDymoInfo();
    // The global was just emptied, so the source index 2 and the cut name that the panel now shows
    // can only come from reading the file again.
    f().click(QStringLiteral("rbDymo"));
    EXPECT_TRUE(model.DymoPanelShown());
    EXPECT_EQ(f().itemIndex(QStringLiteral("alLabelSourceCombo")), 2);
    EXPECT_EQ(f().editText(QStringLiteral("alDymoPrinterNameLabel")), longName.left(40));
}

TEST_F(LabelPrinterSetupTest, OffsetsAreSavedOnlyWhenBothAreNumbers)
{
    f().setText(QStringLiteral("FromTopEdit"), QStringLiteral("0.125"));
    f().setText(QStringLiteral("FromLeftEdit"), QStringLiteral("abc"));
    // The top offset "0.125" parses, but "abc" on the left refuses the whole save with the
    // message. The stored top stays at its default of 0.0.
    const std::optional<QString> refused = model.SaveOffsetsButtonClick();
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_EQ(GlobalLocalPreferences.LabelOffsetTop(), 0.0);

    // Spaces around the number are accepted, so " -0.25 " is stored as -0.25 along with the top
    // offset that was refused before.
    f().setText(QStringLiteral("FromLeftEdit"), QStringLiteral(" -0.25 "));
    EXPECT_FALSE(model.SaveOffsetsButtonClick());
    TLocalPreferences read;
    ASSERT_TRUE(read.LoadLocalPreferences());
    EXPECT_EQ(read.LabelOffsetTop(), 0.125);
    EXPECT_EQ(read.LabelOffsetLeft(), -0.25);
}

TEST_F(LabelPrinterSetupTest, TheFontShownIsTheFontTheRecordKeeps)
{
    // The flags choose Bold and Italic but not the third style. Each style word is followed by a
    // space, so the text ends in one.
    model.ShowFont(QStringLiteral("Arial"), 10, true, true, false);
    EXPECT_EQ(f().editText(QStringLiteral("FontEdit")), QStringLiteral("Arial, 10pt Bold Italic "));
    tPrintParms parms;
    ASSERT_TRUE(model.FormToPrintParms(parms));
    EXPECT_EQ(parms.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(parms.FontSize(), 10);

    // The count is clamped to at least one copy, so position 0 gives 1.
    model.TrackBarChange(3);
    EXPECT_EQ(model.RotaryCopies(), 3);
    model.TrackBarChange(0);
    EXPECT_EQ(model.RotaryCopies(), 1);
}
