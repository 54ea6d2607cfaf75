/*
 * Drives the return-label and return-envelope windows against a test database on every backend.
 * The fixture points Program().DataPath at the set's system folder and stores three return
 * addresses through GlobalPreferences; the windows list these addresses by their first lines. Each
 * test opens a window with FormShow, sets its controls directly, and reads the result through
 * Job(), EnvelopeCount() or ChosenReturnAddress(). prompts records the message boxes raised on bad
 * input, and the replaceable callbacks ChoosePerson and EditReturnAddresses take the place of the
 * lookup and edit dialogs.
 */
#include "widgets/PrinterFontBox.h"
#include "printing/stationery/TPrintRetEnvForm.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/StyleCodes.h"
#include "platform/ui/InchEdit.h"

#include "../PrintingSet.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using Kind = qel::test::ScriptedPrompts::Kind;

namespace {

// Writes all four lines of one address slot; lines.value gives an empty string past the end of the
// list, so a shorter list clears the remaining lines.
void setReturnAddress(int address, const QStringList& lines)
{
    for (int line = 0; line < 4; ++line)
        Program().GlobalPreferences.setReturnAddresses(address, line, lines.value(line));
}

class StationeryWindowsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        Program().DataPath = data.systemFolder.path() + QLatin1Char('/');
        // The three addresses have three, two and one lines, which lets the tests check how blank
        // trailing lines are handled.
        setReturnAddress(0, {QStringLiteral("First Church"), QStringLiteral("100 Church St"), QStringLiteral("Fairview, OH 44101")});
        setReturnAddress(1, {QStringLiteral("Church Office"), QStringLiteral("PO Box 1")});
        setReturnAddress(2, {QStringLiteral("Camp")});
    }

    // The data set is built for the backend given as the test parameter.
    PrintingSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
};

} // namespace

TEST_P(StationeryWindowsTest, ReturnLabelsOpenWithTheFilesOffsetsAndTheChurchAddresses)
{
    // The offsets are saved before the window opens, so FormShow must load them into the two
    // edits.
    ASSERT_FALSE(WriteLabelOffsets({QString(Program().DataPath), true}, {0.05, 2.215}));
    TPrintReturnLabelsForm window(data.db);
    window.FormShow();
    // One combo entry for each stored address.
    EXPECT_EQ(window.RetAddCombo->count(), 3);
    EXPECT_EQ(window.RetAddCombo->itemText(1), QStringLiteral("Church Office"));
    EXPECT_EQ(window.FromLeftEdit->text(), QStringLiteral("0.05"));
    EXPECT_EQ(window.FromTopEdit->text(), QStringLiteral("2.215"));
    // The defaults are a two-up sheet, one page and 12-point Times New Roman.
    EXPECT_TRUE(window.rb2Up->isChecked());
    EXPECT_EQ(window.NumPagesEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Printer->FontEdit->text(), QStringLiteral("Times New Roman, 12pt "));

    window.RetAddCombo->setCurrentIndex(1);
    window.rb3Up->setChecked(true);
    window.NumPagesEdit->setText(QStringLiteral("2"));
    // Job reads the controls when it is called, so the changes made just above are in the job.
    const std::optional<ReturnLabelJob> job = window.Job();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->sheet, ReturnLabelSheet::ThreeUp);
    EXPECT_EQ(job->pages, 2);
    EXPECT_EQ(job->lines[0], QStringLiteral("Church Office"));
    // Address 1 has only two lines, so the third line is empty.
    EXPECT_EQ(job->lines[2], QString());
    EXPECT_EQ(job->offsets, (LabelOffsets{0.05, 2.215}));
}

TEST_P(StationeryWindowsTest, OffsetAndPagesTextsThatAreNoNumbersAreRefused)
{
    TPrintReturnLabelsForm window(data.db);
    window.FormShow();
    // Typed as a secretary would: the box is left with a fraction in it.
    window.FromLeftEdit->clear();
    // Typing a fraction raises one Information prompt that names the field.
    qel::test::typeInto(window.FromLeftEdit, QStringLiteral("1/2"));
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"From Left\"")));
    window.FromTopEdit->setText(QStringLiteral(".5"));
    // A decimal with a leading dot is accepted.
    EXPECT_TRUE(window.FromTopEditExit());
    window.FromLeftEdit->setText(QStringLiteral("0.125"));
    EXPECT_TRUE(window.FromLeftEditExit());
    // SaveOffsetsClick writes the current edit values to the data folder, where ReadLabelOffsets
    // finds them.
    window.SaveOffsetsClick();
    EXPECT_EQ(ReadLabelOffsets(QString(Program().DataPath)), (LabelOffsets{0.125, 0.5}));

    window.NumPagesEdit->setText(QStringLiteral("two"));
    // Text that isn't a number is refused for the page count, and the prompt names that field.
    EXPECT_FALSE(window.NumPagesEditExit());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"Number to Print\"")));
    // With the page count still bad, Job gives nothing and raises one Error prompt.
    EXPECT_FALSE(window.Job());
    EXPECT_EQ(prompts.count(Kind::Error), 1);
}

TEST_P(StationeryWindowsTest, GetNameTakesTheMailingAddressWhenThereIsOneAndKeepsTheOtherChoices)
{
    TPrintReturnLabelsForm window(data.db);
    window.FormShow();
    window.rb3Up->setChecked(true);
    window.NumPagesEdit->setText(QStringLiteral("4"));
    // ChoosePerson stands in for the person lookup and returns a person with their family.
    window.ChoosePerson = [this] { return std::optional(TPrintReturnLabelsForm::ChosenPerson{data.john, data.smiths}); };
    window.GetNameClick();
    // With cbUseMailing checked and a mailing address on file, the memo gets the name and the
    // mailing lines.
    EXPECT_EQ(window.AddressMemo->toPlainText(), QStringLiteral("John Smith\nPO Box 9\nFairview, OH  44102"));
    window.cbUseMailing->setChecked(false);
    window.GetNameClick();
    // Unchecked, the memo gets the residence lines, four of them here.
    EXPECT_EQ(window.AddressMemo->toPlainText(), QStringLiteral("John Smith\n14 Maple Ave\nApt 4\nFairview, OH  44101"));
    // No mailing address: the residence, three lines, the fourth label line empty.
    window.cbUseMailing->setChecked(true);
    window.ChoosePerson = [this] { return std::optional(TPrintReturnLabelsForm::ChosenPerson{data.robert, data.browns}); };
    // This family has no mailing address, so the residence is used even though the box is checked.
    window.GetNameClick();
    // rbNameFromFile makes Job take its lines from the memo and not from the combo.
    window.rbNameFromFile->setChecked(true);
    const std::optional<ReturnLabelJob> job = window.Job();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->lines[0], QStringLiteral("Robert Brown"));
    EXPECT_EQ(job->lines[2], QStringLiteral("Fairview, OH  44103"));
    EXPECT_EQ(job->lines[3], QString());
    // The sheet and page choices made before GetNameClick are kept.
    EXPECT_EQ(job->sheet, ReturnLabelSheet::ThreeUp);
    EXPECT_EQ(job->pages, 4);
    // A cancelled lookup keeps the box.
    window.ChoosePerson = [] { return std::optional<TPrintReturnLabelsForm::ChosenPerson>(); };
    window.GetNameClick();
    EXPECT_TRUE(window.AddressMemo->toPlainText().startsWith(QStringLiteral("Robert Brown")));
}

TEST_P(StationeryWindowsTest, ReturnEnvelopesCountAndTheAddressesEditedFromTheWindow)
{
    TPrintRetEnvForm window;
    window.FormShow();
    EXPECT_EQ(window.RetAddCombo->count(), 3);
    window.NumToPrintEdit->setText(QStringLiteral("x3"));
    // EnvelopeCount gives nothing for text that isn't a number and shows this exact message.
    EXPECT_FALSE(window.EnvelopeCount());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Invalid number of envelopes to print!"));
    window.NumToPrintEdit->setText(QStringLiteral("3"));
    ASSERT_EQ(window.EnvelopeCount(), 3);

    qel::report::ReportCanvas canvas;
    tEnvDef layout;
    layout.FillDefaults();
    // Each envelope prints on its own page, so 3 envelopes give 3 pages.
    PrintReturnEnvelopes(canvas, layout, window.ChosenReturnAddress(), 3);
    const auto doc = canvas.takeDocument();
    ASSERT_EQ(doc.pageCount(), 3);
    // With no address picked, the combo is on the first address, so every page starts with its
    // first line.
    EXPECT_EQ(qel::report::StyleCodes::strip(doc.texts(2).at(0)->text), QStringLiteral("First Church"));
    EXPECT_NEAR(doc.texts(2).at(0)->x, layout.ReturnLeft(), 0.001);

    // "Add/edit return address": the list shows the new first lines at once, the same one chosen.
    window.RetAddCombo->setCurrentIndex(1);
    window.EditReturnAddresses = [](QWidget*) { setReturnAddress(1, {QStringLiteral("New Office")}); };
    // The button is found by its object name; clicking it runs the callback and then rebuilds the
    // combo.
    window.findChild<QPushButton*>(QStringLiteral("EditReturnAddressButton"))->click();
    EXPECT_EQ(window.RetAddCombo->count(), 3);
    EXPECT_EQ(window.RetAddCombo->itemText(1), QStringLiteral("New Office"));
    // The rebuilt list keeps the same index chosen.
    EXPECT_EQ(window.RetAddCombo->currentIndex(), 1);
    EXPECT_EQ(window.ChosenReturnAddress()[0], QStringLiteral("New Office"));
    // And the next time the window opens, still three.
    TPrintRetEnvForm next;
    // A new window reads the edited address back from the preferences.
    next.FormShow();
    EXPECT_EQ(next.RetAddCombo->count(), 3);
    EXPECT_EQ(next.RetAddCombo->itemText(1), QStringLiteral("New Office"));
}

// Instantiates every test above once for each backend.
QEL_ON_EVERY_BACKEND(StationeryWindowsTest);
