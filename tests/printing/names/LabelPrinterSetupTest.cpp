/*
 * Tests the label-printer settings of the print-names window through the fixture's model and its
 * f() form. The address-label panel (names starting "al") and the bar-code panel each save to one
 * tDymoInfo record under Program().SystemDir, and the test reads the file back with a fresh record
 * and through the "Dymo mailing labels" choice. A second test checks that the font caption the
 * window shows is the one FormToPrintParms reads, and the lower bound of the copies slider.
 */
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "printing/names/PrintNamesModelFixture.h"
#include "printing/params/tPrintParms.h"
#include "platform/ui/FontCaption.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

class LabelPrinterSetupTest : public PrintNamesModelFixture {
protected:
    void resetSettings() override
    {
        // The fixture's reset also clears the program's label-printer record, so each test starts
        // from a default one.
        Program().GlobalDymoInfo = tDymoInfo();
    }
};

TEST_F(LabelPrinterSetupTest, BothLabelPanelsSaveTheirSizesAndThePrinterAndTheyComeBack)
{
    const QString longName = QStringLiteral("Label Writer 450 Turbo on the front desk computer, second floor");
    // The name is longer than 40 characters, and both panels show only its first 40.
    EXPECT_FALSE(model.SetLabelPrinter(longName));
    EXPECT_EQ(f().editText(QStringLiteral("DymoPrinterNameLabel")), longName.left(40));
    EXPECT_EQ(f().editText(QStringLiteral("alDymoPrinterNameLabel")), longName.left(40));

    f().choose(QStringLiteral("alLabelSizeCombo"), 0);
    f().choose(QStringLiteral("alLabelSourceCombo"), 2);
    // Each panel's save returns no message on success and writes its own size and source into the
    // same record.
    EXPECT_FALSE(model.DymoPrinterSaveButtonClick());
    f().choose(QStringLiteral("LabelSizeCombo"), 1);
    f().choose(QStringLiteral("LabelSourceCombo"), 1);
    EXPECT_FALSE(model.DymoBCSaveButtonClick());

    tDymoInfo read;
    ASSERT_TRUE(read.LoadDymoInfo(Program().SystemDir));
    EXPECT_EQ(read.LabelPrinterName(), longName.left(40));
    EXPECT_EQ(read.AddressLabelSize(), 0);
    EXPECT_EQ(read.AddressLabelSource(), 2);
    EXPECT_EQ(read.BarCodeLabelSize(), 1);
    EXPECT_EQ(read.BarCodeLabelSource(), 1);
    // The record is written at its fixed size, whatever the name's length.
    EXPECT_EQ(QFile(read.FileName(Program().SystemDir)).size(), tDymoInfo::RecordSize);

    // "Dymo mailing labels" reads the file again and shows what it holds.
    Program().GlobalDymoInfo = tDymoInfo();
    f().click(QStringLiteral("rbDymo"));
    EXPECT_TRUE(model.DymoPanelShown());
    EXPECT_EQ(f().itemIndex(QStringLiteral("alLabelSourceCombo")), 2);
    EXPECT_EQ(f().editText(QStringLiteral("alDymoPrinterNameLabel")), longName.left(40));
}

TEST_F(LabelPrinterSetupTest, TheFontShownIsTheFontTheRecordKeeps)
{
    // As the window's printer box shows a font it chose.
    f().setText(QStringLiteral("FontEdit"), qel::ui::FontCaption(QStringLiteral("Arial"), 10, true, true, false));
    // Shows the caption layout: face, comma, size with "pt", then each style followed by a space.
    EXPECT_EQ(f().editText(QStringLiteral("FontEdit")), QStringLiteral("Arial, 10pt Bold Italic "));
    tPrintParms parms;
    ASSERT_TRUE(model.FormToPrintParms(parms));
    EXPECT_EQ(parms.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(parms.FontSize(), 10);

    model.TrackBarChange(3);
    EXPECT_EQ(model.RotaryCopies(), 3);
    // A slider value of 0 still gives one copy.
    model.TrackBarChange(0);
    EXPECT_EQ(model.RotaryCopies(), 1);
}
