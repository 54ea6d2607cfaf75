/*
 * Drives the school window as a user would and checks what reaches ChildRegistry, the prompts and
 * the status panels. window() injects the fixture clock and runs FormShow before each test touches
 * a widget. The first tests type into the search box, where each Enter saves the school, grade and
 * teacher on the child found and moves to the next name. The later tests set the print choices,
 * route preview output to a handler, and run the print through OKButtonClick.
 */
#include "SchoolSet.h"

#include "core/SchoolGrades.h"
#include "modules/school/TSchoolInfoForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;

namespace {

class SchoolWindowTest : public SchoolSetTest {
protected:
    // The injected clock makes graduation dates from the grade box use 15 March 2026 instead of
    // the real day.
    std::unique_ptr<TSchoolInfoForm> window()
    {
        auto form = std::make_unique<TSchoolInfoForm>(db);
        form->Now = [] { return Now; };
        form->FormShow();
        return form;
    }

    // Returns the school, level, graduation date and teacher as text, or an empty list when the
    // person has no registry row.
    QStringList registry(qint32 indivId)
    {
        QSqlQuery row = db.exec(QStringLiteral("SELECT \"School Name\", \"Level\", \"Graduation Date\", \"Teacher\" FROM "
                                               "\"ChildRegistry\" WHERE \"Indiv ID Num\" = ?"),
                                {indivId});
        if (!row.next())
            return {};
        return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
    }
};

// A class entered by keyboard: the settings stay, Enter in the search box saves them on the child
// found and goes on to the next.
TEST_P(SchoolWindowTest, EnterSavesTheSettingsOnEachChildInTurn)
{
    std::vector<qint32> kids;
    for (int i = 0; i < 10; ++i)
        kids.push_back(child(QStringLiteral("Walker"), QStringLiteral("Kid%1").arg(i), QStringLiteral("Minor Child"),
                             QStringLiteral("2016-01-01")));
    auto form = window();
    form->show(); // keys reach shown windows only
    // The school, grade and teacher stay set across saves, so each Enter applies the same three
    // values.
    form->SetSchoolCombo->setCurrentIndex(form->SetSchoolCombo->findText(QStringLiteral("Lincoln Elementary")));
    form->GradeEdit->setText(QStringLiteral("4"));
    form->TeacherEdit->setText(QStringLiteral("Mrs. Olsen"));
    // "Walk" selects the first Walker, and ten presses of Enter save all ten children in turn.
    QTest::keyClicks(form->Names->SearchEdit(), QStringLiteral("Walk"));
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(form->Names->SearchEdit(), Qt::Key_Return);
    // The expected date uses the same grade and clock as the window.
    const QString graduation = GraduationFromGrade(QStringLiteral("4"), Now)->graduationDate.toString(Qt::ISODate);
    for (const qint32 kid : kids)
        EXPECT_EQ(registry(kid), (QStringList{"Lincoln Elementary", "Elementary", graduation, "Mrs. Olsen"})) << kid;
    EXPECT_TRUE(form->LastSavedLabel->text().startsWith(QStringLiteral("Kid9 Walker")));
    // After the last save the box names the next child in the list.
    EXPECT_EQ(form->Names->SearchEdit()->text(), form->Names->ChosenName()) << "the box names the next child";
    EXPECT_EQ(prompts.shown().size(), 0u);
    EXPECT_TRUE(form->FormClose());
    // Closing the window leaves the person table unfiltered.
    EXPECT_FALSE(person().isFiltered());
}

// A child deleted at another desk while the class is entered: the save is refused, and the list
// keeps their name choosing no one, so that the next Enter sets nothing on the namesake who took
// their place in the list.
TEST_P(SchoolWindowTest, NothingIsSetOnTheNamesakeOfAChildDeletedAtAnotherDesk)
{
    const qint32 amy = child(QStringLiteral("Walker"), QStringLiteral("Amy"), QStringLiteral("Minor Child"), QStringLiteral("2016-01-01"));
    const qint32 bo = child(QStringLiteral("Walker"), QStringLiteral("Bo"), QStringLiteral("Minor Child"), QStringLiteral("2016-01-01"));
    auto form = window();
    form->show(); // keys reach shown windows only
    form->GradeEdit->setText(QStringLiteral("4"));
    QLineEdit* search = form->Names->SearchEdit();
    QTest::keyClicks(search, QStringLiteral("Walker"));
    // The search lands on Amy, the first Walker.
    ASSERT_EQ(person().value("Indiv ID Num").toInt(), amy);
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {amy});
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Person %1 is no longer on file: deleted at another workstation").arg(amy));
    // The box still shows Amy's name but chooses no one, and the save button is disabled, so Bo is
    // not picked up.
    EXPECT_EQ(search->text(), QStringLiteral("Walker, Amy"));
    EXPECT_TRUE(form->Names->MatchesNobody());
    EXPECT_FALSE(form->CallNameButton->isEnabled());
    // The second Enter writes nothing and adds no prompt.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_FALSE(form->CallNameButtonClick());
    EXPECT_TRUE(registry(amy).isEmpty());
    EXPECT_TRUE(registry(bo).isEmpty());
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(form->FormClose());
}

// Tom Anderson is Indiv ID Num 3 here.
TEST_P(SchoolWindowTest, NothingSetOrAGradeOutsideTheTableWritesNothing)
{
    auto form = window();
    form->Names->Search(QStringLiteral("Anderson"));
    ASSERT_EQ(person().value("Goes By").toString(), "Tom");
    // Nothing typed gives one information prompt and writes no row.
    EXPECT_FALSE(form->CallNameButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    for (const char* grade : {"PK", "13"}) {
        form->GradeEdit->setText(QString::fromLatin1(grade));
        EXPECT_FALSE(form->CallNameButtonClick());
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("is not a grade"))) << grade;
    }
    // Neither refused grade wrote a row.
    EXPECT_TRUE(registry(3).isEmpty());
    // A teacher typed without a school is kept, with a grade or with a date; a typed date wins
    // over the grade.
    const GradeGraduation second = *GraduationFromGrade(QStringLiteral("2"), Now);
    form->GradeEdit->setText(QStringLiteral("2"));
    form->TeacherEdit->setText(QStringLiteral("Mr. Park"));
    EXPECT_TRUE(form->CallNameButtonClick());
    EXPECT_EQ(registry(3), (QStringList{"", second.level, second.graduationDate.toString(Qt::ISODate), "Mr. Park"}));
    form->Names->Search(QStringLiteral("Anderson"));
    // The grade box still says 2, so the level stays that of grade 2 while the typed date replaces
    // the computed one.
    form->GradDateEdit->setDate(QDate(2031, 6, 1));
    form->TeacherEdit->setText(QStringLiteral("Ms. Lee"));
    EXPECT_TRUE(form->CallNameButtonClick());
    EXPECT_EQ(registry(3), (QStringList{"", second.level, "2031-06-01", "Ms. Lee"}));
}

TEST_P(SchoolWindowTest, PrintChoicesFollowTheirRules)
{
    auto form = window();
    // A specific grade choice enables the school box.
    form->ChildrenCombo->setCurrentIndex(ccSpecificGrade);
    form->ChildrenComboChange();
    EXPECT_TRUE(form->SchoolCombo->isEnabled());
    form->GradesList->item(3)->setCheckState(Qt::Checked);
    form->SortOrderCombo->setCurrentIndex(soSchool);
    EXPECT_EQ(form->Choices().grades, QList<int>{3});
    // "Not marked" disables the school box and sets the sort back to alphabetical.
    form->ChildrenCombo->setCurrentIndex(ccNotMarked);
    form->ChildrenComboChange();
    EXPECT_FALSE(form->SchoolCombo->isEnabled());
    EXPECT_EQ(form->SortOrderCombo->currentIndex(), int(soAlpha));
    form->OutputFormCombo->setCurrentIndex(ofChildWithPhone);
    form->OutputFormComboChange();
    EXPECT_EQ(form->Choices().form, ofChildWithPhone);
    EXPECT_FALSE(form->Choices().affiliation.has_value()) << "another window's affiliation choice is not used";
    // Index 1 of the affiliation list is St. Mark's.
    form->ChurchAffCombo->setCurrentIndex(1);
    EXPECT_EQ(form->Choices().affiliation, QStringLiteral("St. Mark's"));
    int editedList = 0;
    form->EditPickList = [&editedList](int list) { editedList = list; };
    // A double click opens pick list 8 for editing and clears the affiliation choice.
    form->ChurchAffComboDblClick();
    EXPECT_EQ(editedList, 8);
    EXPECT_EQ(form->ChurchAffCombo->currentIndex(), -1);
    form->ChildrenCombo->setCurrentIndex(ccSpecificGrade);
    // With no grade ticked, OK refuses the run and asks for grades.
    form->ChildrenComboChange(); // all grades unticked again
    form->OKButtonClick();
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Select grades")));
}

// The panels after a run: "Finished." with the names printed, the file a PDF run wrote, idle
// again where the file choice was cancelled.
TEST_P(SchoolWindowTest, APrintRunSaysHowItEnded)
{
    auto form = window();
    std::shared_ptr<const qel::report::ReportDocument> shown;
    form->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
        shown = std::move(doc);
    };
    const auto* status = form->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    const auto* count = form->findChild<QLabel*>(QStringLiteral("CountPanel"));
    ASSERT_TRUE(status && count);
    // The screen destination hands the document to PreviewHandler, which keeps it.
    form->Column->Destination->Choose(DestinationGroup::Choice::Screen);
    form->OKButtonClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(status->text(), QStringLiteral("  Finished."));
    // The Smiths' three and Tom Anderson.
    EXPECT_EQ(count->text(), QStringLiteral("  4")); // the Smiths' three and Tom Anderson

    qel::test::TempFolder folder;
    form->Column->Destination->Choose(DestinationGroup::Choice::Pdf);
    // The scripted save dialog returns this path, and the run writes the PDF there.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("school.pdf")));
    form->OKButtonClick();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("school.pdf"))));
    EXPECT_EQ(status->text(), QStringLiteral("  Saved to school.pdf"));

    // Cancelling the file choice leaves both panels idle.
    prompts.thenChooseSaveFile(std::nullopt);
    form->OKButtonClick();
    EXPECT_EQ(status->text(), QStringLiteral("  Printing Status"));
    EXPECT_EQ(count->text(), QStringLiteral("  Idle"));
}

// Choices that select no child say so; nothing is shown.
TEST_P(SchoolWindowTest, ARunThatFindsNoChildSaysSo)
{
    auto form = window();
    int shown = 0;
    form->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    form->Column->Destination->Choose(DestinationGroup::Choice::Screen);
    // No child has the St. Mark's affiliation, so every output form finds no one.
    form->ChurchAffCombo->setCurrentIndex(1); // no child is of St. Mark's
    for (int output : {ofChildWithAddress, ofChildWithPhone, ofFamily, ofLabels2Up, ofLabels3Up}) {
        SCOPED_TRACE(output);
        form->OutputFormCombo->setCurrentIndex(output);
        form->OutputFormComboChange();
        // Clearing the prompts each time checks that each run shows exactly one prompt.
        prompts.clear();
        form->OKButtonClick();
        ASSERT_EQ(prompts.shown().size(), 1U);
        EXPECT_EQ(prompts.lastText(), QStringLiteral("No children were found with the choices you selected."));
    }
    EXPECT_EQ(shown, 0);
}

// Abort keeps the page drawn so far, and the panel keeps saying the run was aborted.
TEST_P(SchoolWindowTest, AnAbortedRunSaysSoAfterItsPagesAreShown)
{
    auto form = window();
    int shown = 0;
    form->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    const auto* status = form->findChild<QLabel*>(QStringLiteral("StatusPanel"));
    ASSERT_TRUE(status);
    form->Column->Destination->Choose(DestinationGroup::Choice::Screen);
    // Clicked as soon as the run lets window events through.
    QTimer::singleShot(0, form->Column->Abort, &QPushButton::click);
    form->OKButtonClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(status->text(), QStringLiteral(" Printing Aborted!"));
}

QEL_ON_EVERY_BACKEND(SchoolWindowTest);

} // namespace
