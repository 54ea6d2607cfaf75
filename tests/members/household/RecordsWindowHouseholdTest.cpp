/*
 * Tests of the records window driving its household dialogs (delete/archive family, reassign name,
 * individual info and user field names) over the small congregation, once per database backend.
 * Each modal dialog is scripted by a ModalShowOverride callback that plays the user and returns
 * the dialog's result, and ScriptedPrompts answers the message boxes that dialog raises. SetUp
 * seeds and opens the data set, installs the record rules on the data module, and sets the shared
 * program state. It then opens both tables before the window is built and activated. After each
 * dialog closes, expectRecordsSetUp checks that the module, the table index orders and the
 * person-to-family master link are back to how the records window set them.
 */
#include "members/records/TEnterModifyNamesForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/settings/TPreferences.h"
#include "members/household/TDeleteFamilyForm.h"
#include "members/household/TIndivInfoForm.h"
#include "members/household/TReassignNameForm.h"
#include "members/household/TUserFieldNamesEntryForm.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::db::Table;
using qel::ui::Answer;

// The records window with the program's own household windows, over the small congregation:
// Anderson (Bob, Mary, Tom), Baker (Sue, Jim), Carter (Helen).
class RecordsWindowHouseholdTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
        // The data module owns the shared family and individual tables that both the window and
        // the dialogs use.
        dm = std::make_unique<TDM>(db);
        InstallRecordRules(*dm);
        Program().SystemDir = programFolder.path();
        Program().DataPath = set.dataPath();
        Program().UserGroup = QStringLiteral("Administrative");
        Program().GlobalPreferences = TPreferences();
        Program().MembersPickList = QStringList{"Active Member"};
        Program().ActiveModule = amMainWindow;
        family().open();
        person().open();
        // Built only after both tables are open, then activated as the window would be when shown.
        form = std::make_unique<TEnterModifyNamesForm>(nullptr, RecordsWindowLinks::Defaults());
        form->ActivateTables();
        form->FormActivate();
    }

    void TearDown() override
    {
        // Torn down in reverse order of creation: window, then data module, then the connection.
        form.reset();
        dm.reset();
        db.close();
        Program().GlobalPreferences = TPreferences(); // the user captions renamed here stay here
    }

    Table& family() { return *dm->tbFamilyInfo; }
    Table& person() { return *dm->tbIndivInfo; }
    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < form->NamePages->count(); ++i)
            captions << form->NamePages->tabText(i);
        return captions;
    }
    int count(const QString& table, const QString& where, const QVariantList& values) const
    {
        // The table name and the condition are put into the SQL text as given; only the values are
        // bound as parameters.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }
    // The shared tables are set up for the records window as they were when it opened.
    void expectRecordsSetUp()
    {
        // The module code that each dialog switches to (for example, the delete window's) must be
        // set back to the records window's own module.
        EXPECT_EQ(Program().ActiveModule, amNamesEntry);
        EXPECT_EQ(family().indexName().toUpper(), "FAMILY NAME ORDER");
        EXPECT_EQ(person().indexName().toUpper(), "FAMILY ID RANK ORDER");
        ASSERT_TRUE(person().masterLink().has_value());
        EXPECT_EQ(person().masterLink()->master, &family());
    }

    qel::test::ScriptedPrompts prompts;
    qel::test::DataSetFixture set{GetParam()};
    qel::test::TempFolder programFolder;
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TEnterModifyNamesForm> form;
};

TEST_P(RecordsWindowHouseholdTest, DeleteOnAFamilyWithMembersOpensTheDeleteWindow)
{
    ASSERT_EQ(family().value("Family Name").toString(), "Anderson");
    int shown = 0;
    // Closed without doing anything: the family and its tabs stay.
    {
        // This override is scoped to the block, so it is gone before the second one is installed
        // below.
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            ++shown;
            auto& window = dynamic_cast<TDeleteFamilyForm&>(dialog);
            EXPECT_EQ(window.windowTitle(), "Delete/archive Anderson");
            EXPECT_EQ(Program().ActiveModule, amDeleteFamily);
            // Rejected stands for the window being closed without anything being done.
            return int(QDialog::Rejected);
        });
        form->FamilyNavBar->button(RecordNavigator::nbDelete)->click();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
    expectRecordsSetUp();

    // Everyone deleted: the household goes and the window shows the family now in its place.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<TDeleteFamilyForm&>(dialog);
        // Each member is set to delete and not archive, so the whole household is removed.
        for (int i = 0; i < window.DeleteCount(); ++i) {
            window.setArchiveTicked(i, false);
            window.setDeleteTicked(i, true);
        }
        // Queued before the click, this answers Yes to the confirmation whose text contains this
        // phrase.
        prompts.thenAnswer(Answer::Yes, "There's no way to");
        window.DeleteArchiveButton->click();
        return dialog.result();
    });
    form->FamilyNavBar->button(RecordNavigator::nbDelete)->click();
    // Family 1 is Anderson, the first family in Family Name order.
    EXPECT_EQ(count("FamilyRecords", "\"Family ID Num\" = ?", {1}), 0);
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {1}), 0);
    EXPECT_EQ(family().value("Family Name").toString(), "Baker");
    EXPECT_EQ(tabCaptions(), QStringList({"Sue", "Jim"}));
    // The tab shows Sue while the box shows the stored first name, Susan.
    EXPECT_EQ(form->FirstNameEdit->text(), "Susan");
    expectRecordsSetUp();
}

TEST_P(RecordsWindowHouseholdTest, ReassignANameMovesThePersonIntoTheFamilyOnScreen)
{
    ASSERT_TRUE(form->ReassignNameChoice->isEnabled());
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<TReassignNameForm&>(dialog);
        EXPECT_EQ(window.ReassignButton->text(), "Reassign name to Anderson");
        // The rank offered is one past Anderson's three members.
        EXPECT_EQ(window.ReassignRank, 4);
        // Typing "Carter" leaves Helen, the only Carter, as the row that is moved.
        QTest::keyClicks(window.NamesSearch()->SearchEdit(), "Carter");
        window.ReassignButton->click();
        return dialog.result();
    });
    form->ReassignNameChoice->trigger();
    EXPECT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom", "Helen"}));
    // Helen is individual 6 in the seeded data.
    EXPECT_EQ(db.scalar(R"(SELECT "Family Rank Order" FROM "Individuals" WHERE "Indiv ID Num" = 6)").toInt(), 4);
    // After the move, the next rank is past Helen's 4.
    EXPECT_EQ(Program().NextFamilyRank, 5);
    expectRecordsSetUp();
}

TEST_P(RecordsWindowHouseholdTest, NewMembersTakeTheRankPastTheHighestAfterAGap)
{
    // Tom (rank 3) moved up to 7: the household's ranks are 1, 2 and 7.
    db.exec(R"(UPDATE "Individuals" SET "Family Rank Order" = 7 WHERE "First Name" = 'Thomas')");
    person().refresh();
    form->GetFamilyMembers(1);
    ASSERT_EQ(tabCaptions(), QStringList({"Bob", "Mary", "Tom"}));
    // The next rank is the highest one plus one (7 + 1), not the member count plus one.
    EXPECT_EQ(Program().NextFamilyRank, 8);
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<TReassignNameForm&>(dialog);
        EXPECT_EQ(window.ReassignRank, 8);
        QTest::keyClicks(window.NamesSearch()->SearchEdit(), "Carter");
        window.ReassignButton->click();
        return dialog.result();
    });
    form->ReassignNameChoice->trigger();
    EXPECT_EQ(db.scalar(R"(SELECT "Family Rank Order" FROM "Individuals" WHERE "Indiv ID Num" = 6)").toInt(), 8);
    // The new member is given rank 9: past Helen's 8, which the reassignment took.
    form->AddFamilyMember(QStringLiteral("Minor Child"), 4);
    EXPECT_EQ(person().value("Family Rank Order").toInt(), 9);
    // Written once it has a name.
    person().setValue("First Name", "Lily");
    person().post();
    // Five distinct ranks (1, 2, 7, 8, 9) mean no rank was reused.
    EXPECT_EQ(db.scalar(R"(SELECT COUNT(DISTINCT "Family Rank Order") FROM "Individuals" WHERE "Family ID Num" = 1)")
                  .toInt(),
              5);
}

TEST_P(RecordsWindowHouseholdTest, ReassigningIntoANewFamilySavesTheFamilyFirst)
{
    // The navigator's insert button leaves a new, unsaved family row in Insert state.
    form->FamilyNavBar->button(RecordNavigator::nbInsert)->click();
    ASSERT_EQ(family().state(), qel::db::DatasetState::Insert);
    // A blank name is refused on saving: nothing is moved.
    int shown = 0;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        ++shown;
        auto& window = dynamic_cast<TReassignNameForm&>(dialog);
        EXPECT_EQ(window.ReassignButton->text(), "Reassign name to Davis, Ann");
        EXPECT_EQ(window.ReassignRank, 1);
        QTest::keyClicks(window.NamesSearch()->SearchEdit(), "Carter");
        window.ReassignButtonClick();
        return dialog.result();
    });
    form->ReassignNameChoice->trigger();
    // With a blank family name, the save is refused before the reassign dialog opens.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(family().state(), qel::db::DatasetState::Insert);

    // The name is set both in the box and on the family row before trying again.
    form->FamilyNameEdit->setText("Davis, Ann");
    family().setValue("Family Name", "Davis, Ann");
    form->ReassignNameChoice->trigger();
    EXPECT_EQ(shown, 1);
    // Back in Browse state: the new family was saved before the dialog opened, and the dialog's
    // caption uses the saved name.
    EXPECT_EQ(family().state(), qel::db::DatasetState::Browse);
    EXPECT_EQ(family().value("Family Name").toString(), "Davis, Ann");
    EXPECT_EQ(tabCaptions(), QStringList({"Helen"}));
    EXPECT_EQ(count("FamilyRecords", "\"Family ID Num\" = ?", {3}), 1) << "the household left keeps its row";
    expectRecordsSetUp();
}

TEST_P(RecordsWindowHouseholdTest, RightClickOnTheMemberTabsMakesANewFamilyForThatMember)
{
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<TIndivInfoForm&>(dialog);
        EXPECT_EQ(window.FirstNameText->text(), "Mary");
        prompts.thenAnswer(Answer::Yes, "Are you sure?");
        window.CreateNewFamButton->click();
        return dialog.result();
    });
    // Tab 1 is Mary, the second Anderson member.
    const QPoint mary = form->NamePages->tabRect(1).center();
    QTest::mousePress(form->NamePages, Qt::RightButton, Qt::NoModifier, mary);
    // The release is sent along with the press.
    QTest::mouseRelease(form->NamePages, Qt::RightButton, Qt::NoModifier, mary); // no button stays held for later tests
    EXPECT_EQ(family().value("Family Name").toString(), "Anderson, Mary");
    // The new family "Anderson, Mary" takes Anderson's address, and Anderson keeps its other two
    // members.
    EXPECT_EQ(family().value("resAddress1").toString(), "12 Oak St");
    EXPECT_EQ(tabCaptions(), QStringList({"Mary"}));
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {1}), 2);
    expectRecordsSetUp();
}

TEST_P(RecordsWindowHouseholdTest, RightClickOnAnyUserCaptionRenamesTheUserFields)
{
    // The order matters: the cast below treats the first two as buttons and the rest as labels,
    // and index i matches box i of the rename window.
    const std::array<QWidget*, 8> captions{form->User1Button,      form->User2Button,      form->User3Label,
                                           form->User4Label,       form->UserDateLabels[0], form->UserDateLabels[1],
                                           form->UserDateLabels[2], form->UserDateLabels[3]};
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("Field %1").arg(i);
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            auto& window = dynamic_cast<TUserFieldNamesEntryForm&>(dialog);
            // Each right-click opens the rename window; only the box belonging to the clicked
            // caption is changed.
            window.Boxes()[size_t(i)]->setText(name);
            window.OKButton->click();
            return dialog.result();
        });
        QTest::mousePress(captions[size_t(i)], Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(captions[size_t(i)], Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        const QString shown = i < 2 ? static_cast<QPushButton*>(captions[size_t(i)])->text()
                                    : static_cast<QLabel*>(captions[size_t(i)])->text();
        EXPECT_EQ(shown, name) << i;
    }
    TPreferences saved;
    ASSERT_TRUE(saved.LoadPreferences(Program().DataPath));
    // Index 7, the fourth user date, is read back from the preferences saved under the data path.
    EXPECT_EQ(saved.UserFieldCaptions(TPreferences::ufUserDate4), "Field 7");
}


// Runs every test above once on each database backend.
QEL_ON_EVERY_BACKEND(RecordsWindowHouseholdTest);

} // namespace
