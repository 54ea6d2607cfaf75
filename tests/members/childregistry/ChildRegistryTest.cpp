/*
 * Tests the child registry in two layers. First, the grade, graduation-date and parent-picking
 * rules are checked as pure functions. Then, against a seeded database on each backend, the
 * registry form, the schools list form and the printed registry sheet are driven through handlers
 * or simulated keys. After each form test, the stored rows are read back with SQL. Save prompts
 * are answered in advance through ScriptedPrompts, so each closing form meets the answer queued
 * for its question.
 */
#include "members/childregistry/ChildRegistrySheet.h"
#include "members/childregistry/TChildRegistryForm.h"
#include "members/childregistry/TSchoolsListForm.h"
#include "widgets/RecordNavigator.h"
#include "core/schema/SchemaCatalogue.h"

#include "core/PhoneNumbers.h"
#include "core/SchoolGrades.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/StoredForm.h"

#include "../MembersSet.h"
#include "support/ActiveWindow.h"
#include "support/Typing.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include "platform/ui/DateEdit.h"
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::report::ReportCanvas;

// Captions for the eight user-defined fields, passed to PrintChildRegistrySheet. The golden dump
// depends on them.
const UserCaptions Captions{"Spiritual Gifts", "Ministries", "User 3", "User 4",
                            "Confirmation",    "Communion",  "User Date 3", "User Date 4"};

// Gives every rule and form test a fixed moment, 10:00 on the given day.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 0));
}

TEST(SchoolGrades, GradeTableCoversEveryGrade)
{
    // Years left to graduation for each typed grade. Elementary counts down to 8, and high school
    // counts separately from 9 to 12. Lower-case and padded grades are accepted. For "3" in March
    // 2009 that is 5 years: 2009-06-01 plus 1826 days gives 2014-06-01.
    const std::vector<std::pair<const char*, int>> table = {
        {"P", 9}, {"K", 8}, {"1", 7}, {"2", 6}, {"3", 5}, {"4", 4}, {"5", 3}, {"6", 2},
        {"7", 1}, {"8", 0}, {"9", 3}, {"10", 2}, {"11", 1}, {"12", 0}, {"k", 8}, {" 3 ", 5}};
    const QDateTime spring = at(2009, 3, 10);
    for (const auto& [grade, years] : table) {
        const auto graduation = GraduationFromGrade(QString::fromLatin1(grade), spring);
        ASSERT_TRUE(graduation) << grade;
        EXPECT_EQ(graduation->graduationDate, QDate(2009, 6, 1).addDays(qint64(years * 365.25))) << grade;
    }
    // Anything outside the table gives no estimate: empty text, 13, a trailing period or a word.
    for (const char* unknown : {"", "13", "PK", "K1", "1.", "Senior"})
        EXPECT_FALSE(GraduationFromGrade(QString::fromLatin1(unknown), spring)) << unknown;
}

TEST(SchoolGrades, GraduationDatesOfTheExamples)
{
    struct Case {
        const char* grade;
        QDateTime now;
        QDate graduation;
        const char* level;
    };
    // The base June 1 is this year's before June 1 and next year's from June 1 on. "8" on May 31
    // graduates the next day, and "12" on June 1 graduates a year later. "10" in July counts 730
    // days from 2010-06-01 and lands on 2012-05-31 because of the 2012 leap day.
    for (const Case& c : {Case{"3", at(2009, 3, 10), QDate(2014, 6, 1), "Elementary"},
                          Case{"10", at(2009, 7, 10), QDate(2012, 5, 31), "High School"},
                          Case{"8", at(2009, 5, 31), QDate(2009, 6, 1), "Elementary"},
                          Case{"12", at(2009, 6, 1), QDate(2010, 6, 1), "High School"},
                          Case{"K", at(2009, 1, 5), QDate(2017, 6, 1), "Elementary"}}) {
        const auto estimate = GraduationFromGrade(QString::fromLatin1(c.grade), c.now);
        ASSERT_TRUE(estimate) << c.grade;
        EXPECT_EQ(estimate->graduationDate, c.graduation) << c.grade;
        EXPECT_EQ(estimate->level, QLatin1String(c.level)) << c.grade;
        // Shown again from the stored date, the grade is the one typed.
        EXPECT_EQ(SchoolGradeText(estimate->level, estimate->graduationDate, c.now), QLatin1String(c.grade));
    }
    
}

TEST(SchoolGrades, ParentsAreWholeStatuses)
{
    // IsParentStatus matches the whole status exactly. A trailing space, a prefix or two statuses
    // run together do not count.
    for (const char* parent : {"Husband", "Wife", "Single Adult", "Single Parent"})
        EXPECT_TRUE(IsParentStatus(QString::fromLatin1(parent))) << parent;
    for (const char* other : {"", "Single", "Adult", "Wife ", "Minor Child", "Partner", "HusbandWife"})
        EXPECT_FALSE(IsParentStatus(QString::fromLatin1(other))) << other;
}

TEST(ChildRegistrySheetRules, FirstParentAndLastParentAreKept)
{
    // Builds a member row with a goes-by name, the shared last name, a family status and a work
    // phone.
    const auto member = [](const char* goesBy, const char* status, const char* work) {
        RecordValues r;
        r.set("Goes By", goesBy);
        r.set("Last Name", "Green");
        r.set("Family Status", status);
        r.set("Work Phone", work);
        return r;
    };
    // Only parent statuses count, so the child and the member with no status are skipped. Of three
    // parents the first and the last are kept, which drops the husband in the middle. Names join
    // Goes By and Last Name.
    const auto parents = FindParents({member("Tim", "Minor Child", ""), member("Ann", "Wife", "555-1"),
                                      member("Bob", "", "555-0"), member("Cy", "Husband", "555-2"),
                                      member("Di", "Single Adult", "555-3")});
    EXPECT_EQ(parents[0].name, "Ann Green");
    EXPECT_EQ(parents[0].workPhone, "555-1");
    EXPECT_EQ(parents[1].name, "Di Green");
    EXPECT_EQ(ChildAgeLine(QDate(), at(2009, 3, 10)), "Age:");
    // Age counts whole years, so a birthday one day after now still shows 8. The date of birth is
    // month/day/year without a leading zero, and an unknown birth leaves only the label.
    EXPECT_EQ(ChildAgeLine(QDate(2000, 3, 11), at(2009, 3, 10)), "Age: 8      DOB: 3/11/2000");
}

// The Greens: Tim (a child with a registry row), his parents.
class ChildRegistryTest : public qel::test::BackendTest {
protected:
    // Ann gets a work phone and Cy only a cell. The one school row is the one SchoolChosen(0)
    // picks later.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        greens = data.addFamily("Green", {{"resAddress1", "7 Birch Rd"},
                                          {"resCity", "Lakeside"},
                                          {"resState", "MN"},
                                          {"resZip", "55001"},
                                          {"Home Phone", "555-0300"}});
        data.addPerson(greens, 1, "Green", "Ann", "Ann", {{"Family Status", "Wife"}, {"Work Phone", "555-0301"}});
        data.addPerson(greens, 2, "Green", "Cyrus", "Cy", {{"Family Status", "Husband"}, {"Cell", "555-0302"}});
        tim = data.addPerson(greens, 3, "Green", "Timothy", "Tim",
                             {{"Family Status", "Minor Child"},
                              {"Membership Status", "Baptized Child"},
                              {"SS Dept", "Primary"},
                              {"Regular Attender", 1},
                              {"Birth", "2000-03-11"},
                              {"Comments", "Allergic to peanuts."}});
        data.db.exec("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)", {tim, "Drawing"});
        data.db.exec("INSERT INTO \"Schools\" (\"School Name\", \"School Address\", \"School City\", \"School State\", "
                     "\"School Zip\", \"School Phone\", \"Level\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {"Lakeside Elementary", "1 School St", "Lakeside", "MN", "55001", "555-0400", "Elementary"});
    }

    // Used to check that the first opening of the form creates exactly one registry row and that
    // reopening adds none.
    int registryRows(qint32 id) const
    {
        return data.db.scalar("SELECT COUNT(*) FROM \"ChildRegistry\" WHERE \"Indiv ID Num\" = ?", {id}).toInt();
    }

    // Built from the test's backend parameter. greens and tim hold the ids that SetUp gets back.
    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qint32 greens = 0, tim = 0;
};

// Insert on the navigator moves focus into the new record, so the keys go to
// QApplication::focusWidget(). Return must not close the dialog. Only on reject, with Yes queued
// for the save prompt, is the school stored, exactly once.
TEST_P(ChildRegistryTest, ASchoolIsTypedFromThePlusButtonAndEnterClosesNothing)
{
    qel::db::Table schools(data.db, *schema::findTable("Schools"));
    schools.open();
    TSchoolsListForm form(schools);
    ASSERT_TRUE(qel::test::showActive(form));
    QTest::mouseClick(form.Navigator->button(RecordNavigator::nbInsert), Qt::LeftButton);
    // Each key where the focus is, as a keyboard's would go.
    for (const QChar c : QStringLiteral("Hill School"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.findChild<QLineEdit*>("SchoolNameEdit")->text(), "Hill School");
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this record?"));
    form.reject();
    EXPECT_EQ(data.db.scalar("SELECT COUNT(*) FROM \"Schools\" WHERE \"School Name\" = ?", {"Hill School"}).toInt(), 1);
}

// The school's phone, in the registry and in the schools list, is kept whole: a domestic number
// typed in any usual form in the program's form, any other as typed, one too long refused aloud.
TEST_P(ChildRegistryTest, TheSchoolPhoneBoxesKeepTheNumberTypedWhole)
{
    // Pairs of typed and kept text. Ten-digit domestic numbers in any separator style become
    // 217-555-1234. Seven-digit and foreign numbers stay as typed, and "ext" is rewritten as "x".
    // The last extension stops at the field's width.
    const std::pair<const char*, const char*> forms[] = {
        {"(217) 555-1234", "217-555-1234"}, {"217.555.1234", "217-555-1234"},   {"2175551234", "217-555-1234"},
        {"555-1234", "555-1234"},           {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"+1 416 555 0199", "+1 416 555 0199"}, {"020 7946 0958", "020 7946 0958"},
        {"217-555-1234 x12", "217-555-1234 x12"}, {"+44 20 7946 0958 ext 22", "+44 20 7946 0958 x22"},
        {"+44 20 7946 0958 ext 2234", "+44 20 7946 0958 x22"},
    };
    // Each form typed over the last; the box shows what its field takes.
    const auto typeEach = [&](QLineEdit* box) {
        for (const auto& [typed, kept] : forms) {
            SCOPED_TRACE(typed);
            // Errors are counted before each entry, so only prompts raised by this entry are
            // compared.
            const int errors = prompts.count(qel::test::ScriptedPrompts::Kind::Error);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            qel::test::typeInto(box, QString::fromLatin1(typed));
            EXPECT_EQ(box->text(), QLatin1String(kept));
            // Only the number too long for the field in its shortest stored form is refused, a key
            // past its end.
            const int width = qel::ui::storedWidth(*box);
            // An error is expected exactly when StoredPhoneForm of the typed text is longer than
            // the box's stored width.
            EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error) > errors,
                      qel::core::StoredPhoneForm(QLatin1String(typed), width).size() > width);
        }
    };
    // After all entries the box holds the last kept text, so both forms must save that value.
    const QString last = QLatin1String(std::end(forms)[-1].second);

    {
        TChildRegistryForm form(data.db, tim);
        form.FormActivate();
        typeEach(form.SchoolPhoneEdit);
        prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this child's registry?"));
        // With Yes queued, FormClose saves the registry row and returns true.
        EXPECT_TRUE(form.FormClose());
    }
    EXPECT_EQ(data.value("ChildRegistry", "School Phone", "Indiv ID Num", tim).toString(), last);

    qel::db::Table schools(data.db, *schema::findTable("Schools"));
    schools.open();
    TSchoolsListForm list(schools);
    // The schools list edits its current Schools record, and posting through the navigator writes
    // the phone.
    auto* phone = list.findChild<QLineEdit*>("PhoneEdit");
    ASSERT_NE(phone, nullptr);
    typeEach(phone);
    list.Navigator->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(schools.value(QStringLiteral("School Phone")).toString(), last);
}

TEST_P(ChildRegistryTest, FirstOpeningCreatesOneRowAndTypedGradeGivesTheDate)
{
    {
        TChildRegistryForm form(data.db, tim);
        // SetNow fixes the date the grade rules use. FormActivate then creates the child's
        // registry row on the first opening.
        form.SetNow(at(2009, 3, 10));
        form.FormActivate();
        EXPECT_EQ(registryRows(tim), 1);
        EXPECT_EQ(form.GradeEdit->text(), ""); // no level or date yet

        form.GradeEdit->setText("3");
        // GradeEditExit applies the grade rule: 3 in March 2009 gives 2014-06-01 and the
        // Elementary level.
        form.GradeEditExit();
        EXPECT_EQ(form.GradDateEdit->date(), QDate(2014, 6, 1));
        EXPECT_EQ(form.GradeLevelCombo->currentText(), "Elementary");

        // Choosing the school copies its fields.
        form.SchoolChosen(0);
        EXPECT_EQ(form.SchoolAddressEdit->text(), "1 School St");
        prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this child's registry?"));
        EXPECT_TRUE(form.FormClose());
    }
    EXPECT_EQ(registryRows(tim), 1);
    EXPECT_EQ(data.value("ChildRegistry", "Graduation Date", "Indiv ID Num", tim).toString(), "2014-06-01");
    // The school phone came from choosing the school, not from typing it.
    EXPECT_EQ(data.value("ChildRegistry", "School Phone", "Indiv ID Num", tim).toString(), "555-0400");

    // Opened again: no second row, and the grade comes back from the stored date.
    TChildRegistryForm again(data.db, tim);
    // On reopening, the grade is rebuilt from the stored level and date, giving 3 again.
    again.SetNow(at(2009, 3, 10));
    again.FormActivate();
    EXPECT_EQ(registryRows(tim), 1);
    EXPECT_EQ(again.GradeEdit->text(), "3");
    // An unknown grade leaves the date alone.
    again.GradeEdit->setText("13");
    again.GradeEditExit();
    EXPECT_EQ(again.GradDateEdit->date(), QDate(2014, 6, 1));
    // A graduation date typed for a high-school level shows its grade.
    again.GradeLevelCombo->setCurrentText("High School");
    // activated is emitted by hand because setCurrentText does not emit it. With High School
    // chosen, 2012-06-01 is three years past 2009-06-01, which maps back to grade 9.
    again.GradeLevelCombo->activated(again.GradeLevelCombo->currentIndex());
    again.GradDateEdit->lineEdit()->setText("6/1/2012");
    // commit must succeed for the typed date to be taken and the grade recomputed.
    ASSERT_TRUE(again.GradDateEdit->commit());
    EXPECT_EQ(again.GradeEdit->text(), "9");
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save the changes to this child's registry?"));
    EXPECT_TRUE(again.FormClose());
    EXPECT_EQ(data.value("ChildRegistry", "Graduation Date", "Indiv ID Num", tim).toString(), "2012-06-01");
}

// One Escape closes the window; a change typed and not saved is kept only when the user says so,
// and Cancel leaves the window open with the change as typed.
TEST_P(ChildRegistryTest, EscapeAsksWhetherToSaveAChangeTypedAndNotSaved)
{
    using qel::ui::Answer;
    // Cancel comes first, so the same open form with its unsaved teacher serves the next case. No
    // then closes without saving, and Yes closes and saves. The form is rebuilt and the teacher
    // retyped only after a case has closed it.
    const struct {
        Answer answer;
        bool stillOpen;
        const char* teacher;
    } cases[] = {{Answer::Cancel, true, ""}, {Answer::No, false, ""}, {Answer::Yes, false, "Mrs. Hill"}};
    std::unique_ptr<TChildRegistryForm> form;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        if (!form) {
            form = std::make_unique<TChildRegistryForm>(data.db, tim);
            ASSERT_TRUE(qel::test::showActive(*form));
            form->TeacherEdit->setFocus();
            qel::test::typeKeys(*form, QStringLiteral("Mrs. Hill"));
        }
        prompts.thenAnswer(c.answer, QStringLiteral("Save the changes to this child's registry?"));
        qel::test::pressKey(*form, Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), c.stillOpen);
        EXPECT_EQ(data.value("ChildRegistry", "Teacher", "Indiv ID Num", tim).toString(), c.teacher);
        if (!c.stillOpen)
            form.reset();
    }
}

TEST_P(ChildRegistryTest, SheetPrintsParentsChurchSchoolAndComments)
{
    // Inserts a full registry row directly, so the sheet is tested without the form.
    data.db.exec("INSERT INTO \"ChildRegistry\" (\"Indiv ID Num\", \"Church Aff\", \"Denomination\", \"Dedication Date\", "
                 "\"School Name\", \"School Address\", \"School City\", \"School State\", \"School Zip\", "
                 "\"School Phone\", \"Teacher\", \"Level\", \"Graduation Date\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {tim, "First Church", "Lutheran", "2000-06-04", "Lakeside Elementary", "1 School St", "Lakeside", "MN",
                  "55001", "555-0400", "Mrs. Olson", "Elementary", "2014-06-01"});
    // LoadChildRegistrySheet derives grade 3 from the stored level and date at the given now. It
    // lists both parents by their goes-by names.
    const auto sheet = LoadChildRegistrySheet(data.db, tim, at(2009, 3, 10));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->grade, "3");
    EXPECT_EQ(sheet->parents[0].name, "Ann Green");
    EXPECT_EQ(sheet->parents[1].name, "Cy Green");

    // Each call runs a fresh report. The callback reads the sheet by reference, so the sheet must
    // outlive both runs.
    const auto draw = [&](bool withComments) {
        qel::report::ReportRun run;
        run.execute([&](ReportCanvas& canvas, qel::report::ReportRun&) {
            PrintChildRegistrySheet(canvas, *sheet, Captions, {}, withComments);
        });
        return *run.document();
    };
    // Without comments, neither the comment text nor its label is printed.
    const auto withoutComments = qel::report::dumpDocument(draw(false));
    EXPECT_FALSE(withoutComments.contains("Allergic"));
    EXPECT_FALSE(withoutComments.contains("Comments:"));
    const auto doc = draw(true);
    ASSERT_EQ(doc.pageCount(), 1);
    // The whole page is compared with a stored dump, so any layout change must also update the
    // golden file.
    qel::test::expectGolden(QStringLiteral("members/golden/ChildRegistrySheet.txt"), qel::report::dumpDocument(doc));
}


QEL_ON_EVERY_BACKEND(ChildRegistryTest);

} // namespace
