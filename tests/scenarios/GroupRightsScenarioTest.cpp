// What a user's group may not do is off in the window, or refused at its first key or click, never
// after a whole gift or household is typed; and a group that may only read logs in without a word,
// its session counted as anyone's. On a set on a server each user logs in with their own login.

#include "ProgramScenario.h"
#include "TypedNames.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "core/data/TDM.h"
#include "core/users/DataSetUsers.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "printing/params/OutputFormList.h"
#include "printing/window/TPrintNamesForm.h"
#include "platform/db/Table.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"
#include "support/LookingUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using qel::attendance::TAttendanceUpdateForm;
using qel::contributions::TEnterContribsForm;
using qel::contributions::TPledgesDefinitionForm;
using qel::members::TEnterModifyNamesForm;
using qel::printing::OutputForm;
using qel::printing::OutputFormNumber;
using qel::printing::TPrintNamesForm;
using qel::test::ScriptedPrompts;
using qel::widgets::RecordNavigator;
using namespace qel::test::names;

namespace {

class GroupRightsScenarioTest : public ProgramScenario, public ::testing::WithParamInterface<qel::test::Backend> {
public:
    GroupRightsScenarioTest() : ProgramScenario(GetParam(), ServerLogin::UsersOwn) {}

    // A new user of `group`, who chose their own password.
    Login userOf(const QString& group)
    {
        const Login user{QStringLiteral("user of %1").arg(++users_), QStringLiteral("word")};
        qel::core::DataSetUsers users(stored);
        users.addUser(user.name, user.password, group);
        users.chooseOwnPassword(user.name, user.password);
        return user;
    }
    // Logs the main program in again as a new user of `group`.
    void logInAsUserOf(const QString& group) { logInAgainAs(userOf(group)); }

    int sessions() { return stored.scalar(QStringLiteral(R"(SELECT "Current Session Talley" FROM "BackupInfo")")).toInt(); }
    int told() { return prompts.count(ScriptedPrompts::Kind::Error) + prompts.count(ScriptedPrompts::Kind::Warning); }
    QString storedGifts() { return stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "ContribRecords")")).toString(); }

private:
    int users_ = 0;
};

TEST_P(GroupRightsScenarioTest, AReaderLogsInWithoutAWordAndTheSessionIsCounted)
{
    const Login reader = userOf(QStringLiteral("Read Only Full Access"));
    const int before = sessions();
    const int toldBefore = told();
    startAgainAs(reader);
    EXPECT_EQ(told(), toldBefore) << qPrintable(prompts.lastText());
    EXPECT_EQ(sessions(), before + 1);
}

// A reader may look at the gifts: the buttons that begin or save a gift are off and a click on
// them stores and says nothing, the pledge's boxes are off, a household's box refuses the first
// key, showing what is stored, and no new member is offered.
TEST_P(GroupRightsScenarioTest, AReaderIsRefusedAtTheFirstKeyNotAfterAWholeForm)
{
    logInAsUserOf(QStringLiteral("Read Only Full Access"));
    inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TEnterContribsForm&>(window);
        const std::optional<Target> giver = personNotFirst(*form.NamesList->dataset());
        ASSERT_TRUE(giver);
        const QString before = storedGifts();
        form.NameSearch->SearchEdit()->clear();
        form.NameSearch->FocusSearch();
        QTest::keyClicks(form.NameSearch->SearchEdit(), giver->typed);
        const int toldBefore = told();
        for (QPushButton* storing : {form.EnterNewButton, form.EnvEnterNewButton, form.SaveButton}) {
            EXPECT_FALSE(storing->isEnabled()) << qPrintable(storing->objectName());
            QTest::mouseClick(storing, Qt::LeftButton);
        }
        // The giver's preferences are the person's row: off too, and a click on the tick changes nothing.
        for (QWidget* box : std::initializer_list<QWidget*>{form.RegularContributorCheck, form.EnvNumEdit, form.AddressToCombo})
            EXPECT_FALSE(box->isEnabled()) << qPrintable(box->objectName());
        const bool contributor = form.RegularContributorCheck->isChecked();
        QTest::mouseClick(form.RegularContributorCheck, Qt::LeftButton);
        EXPECT_EQ(form.RegularContributorCheck->isChecked(), contributor);
        EXPECT_FALSE(form.IsEntering());
        EXPECT_FALSE(form.DepositEdit->isEnabled());
        EXPECT_EQ(told(), toldBefore) << qPrintable(prompts.lastText());
        EXPECT_EQ(storedGifts(), before);
        // The giver's pledges: shown, with nothing to type or pick and no new pledge.
        then(QStringLiteral("PledgesDefinitionForm"), [](QDialog& shown) {
            shown.show();
            auto& pledges = dynamic_cast<TPledgesDefinitionForm&>(shown);
            for (QWidget* box : std::initializer_list<QWidget*>{pledges.PledgeYearCombo, pledges.PledgeAccountCombo,
                                                                pledges.PledgeAmountEdit, pledges.PledgeIntervalCombo})
                EXPECT_FALSE(box->isEnabled()) << qPrintable(box->objectName());
            EXPECT_FALSE(pledges.PledgesNavigator->button(RecordNavigator::nbInsert)->isEnabled());
            shown.reject();
            return shown.result();
        });
        QTest::mouseClick(form.PledgesButton, Qt::LeftButton);
    });
    inWindow(QStringLiteral("nEnterModify"), QStringLiteral("EnterModifyNamesForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TEnterModifyNamesForm&>(window);
        qel::db::Table& families = *dm().tbFamilyInfo;
        ASSERT_TRUE(families.hasRecord());
        const QString name = families.value(QStringLiteral("Family Name")).toString();
        const int toldBefore = told();
        form.FamilyNameEdit->setFocus();
        QTest::keyClick(form.FamilyNameEdit, Qt::Key_End);
        QTest::keyClicks(form.FamilyNameEdit, QStringLiteral("son"));
        EXPECT_FALSE(families.isEditing());
        EXPECT_EQ(form.FamilyNameEdit->text(), name);
        EXPECT_GT(told(), toldBefore);
        for (auto* navigator : form.findChildren<RecordNavigator*>())
            EXPECT_FALSE(navigator->button(RecordNavigator::nbInsert)->isEnabled()) << qPrintable(navigator->objectName());
        EXPECT_FALSE(form.AddFamilyMemberButton->isEnabled());
    });
}

// What a group may not do is off in every window of the menus: no button that is on is refused for
// want of rights when it is clicked, nor is any button of a window it opens.
TEST_P(GroupRightsScenarioTest, NoButtonThatIsOnIsRefusedForWantOfRights)
{
    for (const char* group : {"Read Only Full Access", "General Access", "Front Desk Limited Access", "Attendance Only"}) {
        SCOPED_TRACE(group);
        logInAsUserOf(QString::fromLatin1(group));
        qel::test::LookingUser looking;
        const auto expectNoRefusal = [&looking](const QString& where) {
            for (const QString& text : looking.texts())
                EXPECT_FALSE(text.contains(QStringLiteral("rights"), Qt::CaseInsensitive))
                    << qPrintable(where) << " is on and refused: " << qPrintable(text);
            looking.clear();
        };
        forEachMenuWindow([&](const QString& item, QDialog& window) {
            window.show();
            expectNoRefusal(item);
            clickEachButton(window, [&](const QString& button) { expectNoRefusal(item + QStringLiteral(" > ") + button); },
                            [&](QDialog& opened) {
                                opened.show();
                                clickEachButton(opened, [&](const QString& button) {
                                    expectNoRefusal(item + QStringLiteral(" > ") + opened.objectName()
                                                    + QStringLiteral(" > ") + button);
                                });
                            });
        });
    }
}

// "Comments Only" printed by a group that may not read the comments is refused before anything is
// asked: no file is chosen for a printout that cannot be made.
TEST_P(GroupRightsScenarioTest, CommentsOnlyIsRefusedBeforeTheFileIsAsked)
{
    logInAsUserOf(QStringLiteral("General Access"));
    inWindow(QStringLiteral("nPrintNames"), QStringLiteral("PrintNamesForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TPrintNamesForm&>(window);
        emit form.findChild<QComboBox*>(QStringLiteral("OutputFormCombo"))
            ->activated(OutputFormNumber(OutputForm::CommentsOnly));
        form.findChild<QRadioButton*>(QStringLiteral("rbPdf"))->click();
        const std::size_t shownBefore = prompts.shown().size();
        form.BeginPrintingButtonClick();
        ASSERT_EQ(prompts.shown().size(), shownBefore + 1);
        EXPECT_EQ(prompts.shown().back().kind, ScriptedPrompts::Kind::Warning);
        EXPECT_EQ(prompts.lastText(), QStringLiteral("You do not have rights to access comments!"));
    });
}

// The attendance group marks who came and reads the people; it adds no one, so the window offers
// no name to add.
TEST_P(GroupRightsScenarioTest, TheAttendanceGroupIsOfferedNoNewHousehold)
{
    logInAsUserOf(QStringLiteral("Attendance Only"));
    inWindow(QStringLiteral("aEnterAtt"), QStringLiteral("AttendanceUpdateForm"), [](QDialog& window) {
        auto& form = dynamic_cast<TAttendanceUpdateForm&>(window);
        EXPECT_FALSE(form.AddButton->isEnabled());
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, GroupRightsScenarioTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
