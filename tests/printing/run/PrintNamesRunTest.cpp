#include "printing/params/tPrintParms.h"
#include "printing/run/PrintNamesRun.h"
#include "printing/window/PrintRun.h"
#include "printing/window/TPrintNamesForm.h"

#include "platform/report/StyleCodes.h"

#include "members/MembersDataModule.h"
#include "support/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qel::test::control;

namespace {

// "Begin Printing" of the window runs the driver on the window's choices.
class PrintNamesRunTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        MembersDataModuleTest::SetUp();
        PrintParms = tPrintParms();
        PrintRunHooks hooks;
        hooks.preview = [this](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
            previewed = doc;
            abortEnabledDuringPreview = window->AbortButton()->isEnabled();
        };
        before = InstallPrintRun({});
        InstallPrintNamesRun(db, hooks);
    }
    void TearDown() override
    {
        InstallPrintRun(before);
        MembersDataModuleTest::TearDown();
    }

    QStringList texts() const
    {
        QStringList all;
        for (int p = 0; previewed && p < previewed->pageCount(); ++p)
            for (const auto* item : previewed->texts(p))
                all << qel::report::StyleCodes::strip(item->text);
        return all;
    }

    PrintRun before;
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    TPrintNamesForm* window = nullptr;
    bool abortEnabledDuringPreview = true;
};

} // namespace

TEST_F(PrintNamesRunTest, BeginPrintingPreviewsTheChosenList)
{
    TPrintNamesForm form(db);
    window = &form;
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(6);  // "Individual Name Only"
    control<QAbstractButton>(form, "rbScreen")->click();
    control<QLineEdit>(form, "HeaderEdit")->setText(QStringLiteral("Sign here"));
    emit control<QLineEdit>(form, "HeaderEdit")->textEdited(QStringLiteral("Sign here"));

    // The records window's place in the shared tables stays as it was.
    goToPerson(2, 4);
    const auto familyIndex = family().indexName();
    const auto personRow = person().value(QStringLiteral("Indiv ID Num"));

    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    const QStringList all = texts();
    EXPECT_EQ(all.first(), QStringLiteral("Sign here"));
    EXPECT_EQ(all.filter(QStringLiteral("Anderson")).size(), 3);
    EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 6")));
    EXPECT_FALSE(abortEnabledDuringPreview);  // the run is over when the preview shows
    EXPECT_FALSE(form.AbortButton()->isEnabled());
    EXPECT_EQ(control<QLabel>(form, "PrintCountPanel")->text(), QStringLiteral("  6"));
    EXPECT_EQ(family().indexName(), familyIndex);
    EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")), personRow);
}

TEST_F(PrintNamesRunTest, FamilyNameOnlyIsNoListOfIndividuals)
{
    TPrintNamesForm form(db);
    window = &form;
    form.show();
    control<QAbstractButton>(form, "rbIndividuals")->click();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(7);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    EXPECT_EQ(previewed, nullptr);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You cannot select the Family Name Only Output \r\n"
                                                 "form when you want to print  a list of Individuals!"));
}
