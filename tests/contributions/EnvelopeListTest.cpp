// The envelope numbers list: who is listed and in which order, the label places filled down each
// column with the label offsets, the list and the labels over two pages, and the window's grid
// whose corrections are saved with "Last Update" while the shared table is given back as found.

#include "support/AmericanLocale.h"
#include "contributions/envelopes/EnvelopeList.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "members/MembersDataModule.h"
#include "widgets/DestinationGroup.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ModalShow.h"
#include "support/CheckedModels.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::contributions;
using namespace qel::widgets;

// Each page holds thirty labels in three columns of ten, filled down a column before the next. For
// index i the page is i / 30, the column is (i % 30) / 10 and the row is i % 10. Then x = 0.15 +
// column * 2.75 + offsetLeft and y = 0.75 + row + offsetTop. So index 61 is on page 2, column 0,
// row 1, and with offsetLeft 0.1 it lands at (0.25, 1.75).
TEST(EnvelopeListTest, LabelsFillEachColumnDownAndThirtyAPage)
{
    const struct {
        int index;
        double offsetLeft;
        double offsetTop;
        tEnvLabelPlace place;
    } cases[] = {
        {0, 0.0, 0.0, {0, 0.15, 0.75}},   {0, 0.1, 0.0, {0, 0.25, 0.75}},   {0, 0.0, -0.2, {0, 0.15, 0.55}},
        {9, 0.0, 0.0, {0, 0.15, 9.75}},   {10, 0.0, 0.0, {0, 2.90, 0.75}},  {29, 0.0, 0.0, {0, 5.65, 9.75}},
        {30, 0.0, 0.0, {1, 0.15, 0.75}},  {61, 0.1, 0.0, {2, 0.25, 1.75}},
    };
    // The case's index is streamed with each check, so a failure names the label that went wrong.
    for (const auto& c : cases) {
        const tEnvLabelPlace place = EnvelopeLabelPlace(c.index, c.offsetLeft, c.offsetTop);
        EXPECT_EQ(place.page, c.place.page) << c.index;
        EXPECT_NEAR(place.x, c.place.x, 1e-9) << c.index;
        EXPECT_NEAR(place.y, c.place.y, 1e-9) << c.index;
    }
}

namespace {

// Builds count rows numbered from 1, with two-digit names such as "Member01" so the names sort in
// numeric order. Every tenth row gets the suffix "Jr.", which the list test looks for on row 10.
QList<tEnvNumRow> numbered(int count)
{
    QList<tEnvNumRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << tEnvNumRow{i, QStringLiteral("Member%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Lee"),
                           i % 10 == 0 ? QStringLiteral("Jr.") : QString()};
    return rows;
}

} // namespace

TEST(EnvelopeListTest, ListOverTwoPagesRepeatsOnlyItsPageTitle)
{
    // The American locale makes the title's date read 3/9/2026.
    const qel::test::AmericanLocale locale;
    qel::report::ReportCanvas canvas;
    // Seventy rows are more than one page holds, so a second page with its shorter title follows.
    DrawEnvelopeNumberList(canvas, numbered(70), QDate(2026, 3, 9));
    const QString text = qel::report::dumpDocument(canvas.document());
    EXPECT_TRUE(text.contains("Envelope Number List as of 3/9/2026"));
    EXPECT_TRUE(text.contains("Envelope Number List, page 2"));
    EXPECT_TRUE(text.contains("Member10, Lee Jr."));
    qel::test::expectGolden(QStringLiteral("contributions/golden/EnvelopeNumberList.txt"), text);
}

// A name too long for its 3-up label is set smaller, and cut where need be, at the label's right edge, never
// printed onto the next label.
TEST(EnvelopeListTest, ALongNameEndsAtItsLabelsEdge)
{
    qel::report::ReportCanvas canvas;
    const tEnvNumRow row{7, QStringLiteral("Maximilian Augustus"), QStringLiteral("Featherstonehaugh-Worthington"),
                         QStringLiteral("III")};
    // Twelve copies fill one whole column of ten and spill two labels into the next, so the edge
    // is checked in two columns.
    DrawEnvelopeNumberLabels(canvas, QList<tEnvNumRow>(12, row), 0, 0);
    for (const auto* item : canvas.document().texts(0)) {
        // The labels: 2-5/8 inches wide, from 0.15 inch every 2.75.
        const int column = int((item->x - 0.15 + 1e-9) / 2.75);
        EXPECT_GE(item->x, 0.15 + column * 2.75 - 1e-9);
        EXPECT_LE(item->x + item->width, 0.15 + column * 2.75 + 2.625 + 1e-9) << item->text.toStdString();
    }
}

TEST(EnvelopeListTest, LabelsOverTwoPagesWithTheOffsets)
{
    qel::report::ReportCanvas canvas;
    // Thirty-two labels leave two for page 2, and the offsets move every label 0.1 inch right and
    // 0.05 inch down.
    DrawEnvelopeNumberLabels(canvas, numbered(32), 0.1, 0.05);
    EXPECT_EQ(canvas.document().pageCount(), 2);
    qel::test::expectGolden(QStringLiteral("contributions/golden/EnvelopeNumberLabels.txt"),
                            qel::report::dumpDocument(canvas.document()));
}

class EnvelopeListSetTest : public MembersDataModuleTest {
protected:
    void setEnvNum(qint32 indivId, const QVariant& number)
    {
        // Writes the number straight into the table, so the list reads the value as stored,
        // including a null or a negative.
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Env Num\" = ? WHERE \"Indiv ID Num\" = ?"), {number, indivId});
    }
};

TEST_P(EnvelopeListSetTest, OnlyNumbersAboveZeroByNumberOrByName)
{
    // The -1 and the null number are left out. The 99 moves Thomas ahead of the 101 to 103 numbers
    // when sorted by number.
    setEnvNum(5, -1);
    setEnvNum(6, QVariant());
    setEnvNum(3, 99);
    QStringList byNumber;
    for (const tEnvNumRow& row : EnvelopeNumberRows(db, false))
        byNumber << QString::number(row.EnvNum) + QLatin1Char(' ') + row.Name();
    EXPECT_EQ(byNumber, QStringList({"99 Anderson, Thomas", "101 Anderson, Robert", "102 Anderson, Mary", "103 Baker, Susan"}));
    QStringList byName;
    for (const tEnvNumRow& row : EnvelopeNumberRows(db, true))
        byName << row.FirstName;
    // By name the order is last name and then first name, so the three Andersons come before
    // Baker.
    EXPECT_EQ(byName, QStringList({"Mary", "Robert", "Thomas", "Susan"}));
}

TEST_P(EnvelopeListSetTest, ACorrectedNumberIsSavedAndTheSharedTableGivenBack)
{
    qel::test::TempFolder folder;
    // Files the window writes go into the temporary folder and not into a real system folder.
    qel::core::Program().SystemDir = folder.path();
    ASSERT_TRUE(family().findKey({2}));
    // The family's row count is taken before the window opens so it can be compared once the
    // window is gone.
    const int familyRows = person().recordCount();
    {
        TListEnvNumsForm form(db);
        form.FormShow();
        const qel::test::CheckedModels checked(form);
        qel::ui::DataTableModel& model = *form.EnvNumsGrid->dataModel();
        // Only the three people with a number above zero are listed, ordered by number, so Baker
        // is the last row.
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(model.index(2, 0).data().toInt(), 103);
        // Baker's number corrected in the grid, as typed there.
        ASSERT_TRUE(model.setData(model.index(2, 0), 104));
        form.rbAlphaSort->click();  // the row is saved before the order changes
        EXPECT_EQ(model.index(0, 1).data().toString(), "Anderson");
        // The corrected number is found in the table together with a set "Last Update".
        EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Env Num\" = 104 AND \"Last Update\" IS NOT NULL")), 1);

        qel::test::TempFolder pdfFolder;
        const QString pdf = pdfFolder.file(QStringLiteral("envelopes.pdf"));
        // The scripted prompt answers the save dialog with this path.
        prompts.thenChooseSaveFile(pdf);
        // Stands in for the modal output options dialog, choosing PDF and accepting without user
        // input.
        qel::ui::ModalShowOverride choose([](QDialog& dialog) {
            dynamic_cast<TOutputOptionsForm&>(dialog).Destination->Choose(DestinationGroup::Choice::Pdf);
            return int(QDialog::Accepted);
        });
        form.rbLabels->setChecked(true);
        form.PrintButtonClick();
        ASSERT_TRUE(form.LastRun.has_value());
        EXPECT_EQ(form.LastRun->outcome, qel::report::RunOutcome::Delivered);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        // Closing must succeed, because the checks after the block rely on the window giving the
        // shared table back.
        EXPECT_TRUE(form.FormClose());
    }
    // The family's people again, in their order, unfiltered.
    EXPECT_FALSE(person().isFiltered());
    // The index is compared in upper case, so only its name counts and not its capitals.
    EXPECT_EQ(person().indexName().toUpper(), QStringLiteral("FAMILY ID RANK ORDER"));
    EXPECT_EQ(person().recordCount(), familyRows);
    EXPECT_EQ(person().value(QStringLiteral("Family ID Num")).toInt(), 2);
}

QEL_ON_EVERY_BACKEND(EnvelopeListSetTest);
