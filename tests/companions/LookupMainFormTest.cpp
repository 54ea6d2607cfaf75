/*
 * Tests TLookupMainForm, the read-only lookup window that shows one household and a tab for each
 * of its members, on every database backend. SetUp fills a LookupSet with three families and two
 * attendance rows and turns login off. start() builds a fresh form whose program end, login prompt
 * and foreground test are replaced by counters and fixture fields. Tests set these fields before
 * calling start(), which then runs FormActivate. ScriptedPrompts records each message and supplies
 * the scripted answers. ModalShowOverride acts as the user of each modal dialog the form opens, so
 * tests can drive buttons and menu actions directly and check captions, tabs, open tables and
 * prompt counts.
 */
#include "core/SchoolGrades.h"
#include "core/ProgramState.h"
#include "support/Backends.h"
#include "CompanionUser.h"
#include "LookupSet.h"

#include "companions/CompanionFinders.h"
#include "companions/IdleLogoutTimer.h"
#include "companions/lookup/TLookupMainForm.h"
#include "companions/lookup/TluAttendanceForm.h"
#include "companions/lookup/TluChildRegistryForm.h"
#include "companions/lookup/TluVisitationForm.h"
#include "members/comments/CommentsForm.h"
#include "members/envelopes/TSendToClipBoardForm.h"
#include "members/popups/DateOrder.h"
#include "widgets/DatasetGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/db/TableLock.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace qel::core;
using namespace qel::companions;
using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

// Dates are counted from today, so year labels stay the same whenever the test runs. A negative
// count gives a day in the future.
QString isoDaysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

// Families in name order: "Adams" (no members), "Baker" (ranks 1, 3 and 7 after deletions),
// "Crowd" (23 members).
class LookupMainFormTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        data.addFamily(QStringLiteral("Adams"));
        // The last-update date is stored in ISO form and shown later as 9/10/2008.
        const qint32 baker = data.addFamily(QStringLiteral("Baker"), {{"Family Comments", "Pays for the flowers"},
                                                                  {"Last Update", "2008-09-10"}});
        // Birth 366 days back gives "(1)". An anniversary 400 days ahead gives "(-1)", whole years
        // cut towards zero.
        bob = data.addPerson(baker, 1, QStringLiteral("Baker"), QStringLiteral("Robert"), QStringLiteral("Bob"),
                             {{"Birth", isoDaysAgo(366)},
                              {"Anniversary", isoDaysAgo(-400)},
                              {"Comments", "Sings bass"},
                              {"EMail Address", "bob@example.org"}});
        // The second member has no dates, so its tab shows empty year labels and no comments mark.
        amy = data.addPerson(baker, 3, QStringLiteral("Baker"), QStringLiteral("Amy"), QStringLiteral("Amy"),
                             {{"Family Status", "Minor Child"}});
        // Ranks 1, 3 and 7 leave gaps, so a tab index can never be taken for a rank.
        tim = data.addPerson(baker, 7, QStringLiteral("Baker"), QStringLiteral("Timothy"), QStringLiteral("Tim"));
        const qint32 crowd = data.addFamily(QStringLiteral("Crowd"));
        // After the loop, lastOfCrowd holds the id of rank 23, the last tab.
        for (int i = 1; i <= 23; ++i)
            lastOfCrowd = data.addPerson(crowd, i, QStringLiteral("Crowd"), QStringLiteral("P%1").arg(i),
                                         QStringLiteral("P%1").arg(i));
        // Both rows belong to the first Baker member. The doubled quote stores an apostrophe that
        // the attendance filter must handle.
        data.db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES "
                                    "(?, '2026-01-04', 'Sunday Worship'), (?, '2026-01-11', 'Men''s Breakfast')"),
                     {bob, bob});
        // Login is off unless a test turns it on before start().
        data.setLoginRequired(false);
    }

    void start()
    {
        // start() may run twice in one test; replacing the pointer destroys the earlier form
        // first.
        form = std::make_unique<TLookupMainForm>(nullptr);
        // Counts the program end instead of ending, so a failed login can be checked.
        form->SetProgramEnder([this] { ++ended; });
        form->SetOpenFinderAtStart(false);
        // Returns the fixture's credentials, or nothing when none are set. onLogin lets a test act
        // while the prompt is open, as the idle test does to re-enter.
        form->SetLoginPrompt([this]() -> std::optional<LoginCredentials> {
            ++logins;
            if (onLogin)
                onLogin();
            return credentials;
        });
        // Tells the form whether the application is in front; the idle logout decides on it
        // whether to log in again at once.
        form->SetActiveApplicationTest([this] { return active; });
        form->FormActivate();
    }

    void showFamily(const QString& name)
    {
        // Moves the form's family table onto the named family, which the form then shows.
        ASSERT_TRUE(form->tbFam().locate({QStringLiteral("Family Name")}, {name}));
    }

    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < form->NamePages->count(); ++i)
            captions << form->NamePages->tabText(i);
        return captions;
    }
    // The id of the member the form's individual table stands on, that is, the member on screen.
    qint32 shownPerson() const { return qint32(form->tbInd().value(QStringLiteral("Indiv ID Num")).toLongLong()); }
    QString yearLabel(TLookupMainForm::YearDate date) const { return form->YearLabel(date)->text(); }

    LookupSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    std::unique_ptr<TLookupMainForm> form;
    std::optional<LoginCredentials> credentials;
    std::function<void()> onLogin;
    bool active = true;
    int ended = 0;
    int logins = 0;
    qint32 bob = 0, amy = 0, tim = 0, lastOfCrowd = 0;
};

// Every road to another household shows its members under the tabs, also for a household another
// workstation has just added.
TEST_P(LookupMainFormTest, EveryMoveShowsTheMembersOfTheHouseholdShown)
{
    start();
    // A second connection stands for another workstation that adds or saves records.
    qel::db::Connection peer;
    data.set.open(peer);
    const auto navigate = [this](qel::widgets::RecordNavigator::Button button) { form->FamilyNavBar->BtnClick(button); };
    const auto callFamily = [this](qint32 id) {
        // The finder dialog is answered by choosing the given family.
        qel::ui::ModalShowOverride user([id](QDialog& dialog) { return CallFamily(dialog, id); });
        form->FindFamilyButtonClick();
    };
    // Each named move runs in turn, and the helper checks that the household shown afterwards has
    // its members under the tabs.
    ExpectEachCompanionMoveShowsItsMembers(
        *form, data.db,
        {{"next", [&] { navigate(qel::widgets::RecordNavigator::nbNext); }},
         {"next again", [&] { navigate(qel::widgets::RecordNavigator::nbNext); }},
         {"prior", [&] { navigate(qel::widgets::RecordNavigator::nbPrior); }},
         {"find individual", [&] {
              qel::ui::ModalShowOverride user([this](QDialog& dialog) { return CallIndividual(dialog, tim); });
              form->FindIndividualButtonClick();
          }},
         {"call family another workstation added", [&] { callFamily(PostFosterElsewhere(peer)); }},
         {"find family", [&] {
              // The Baker family's id is read from the table rather than kept from SetUp.
              callFamily(data.db.scalar(R"(SELECT "Family ID Num" FROM "FamilyRecords" WHERE "Family Name" = ?)", {"Baker"})
                             .toInt());
          }}},
        nullptr);
    // No move may raise an information message.
    EXPECT_EQ(prompts.count(Kind::Information), 0) << qPrintable(prompts.lastText());
}

// The household shown, chosen again in a finder, shows what another workstation saved since.
TEST_P(LookupMainFormTest, AHouseholdChosenAgainShowsWhatIsStored)
{
    start();
    showFamily(QStringLiteral("Baker"));
    const qint32 baker = qint32(form->tbFam().value(QStringLiteral("Family ID Num")).toLongLong());
    // The helper gets the family and member ids and one opener for each finder, and checks that
    // each finder shows stored changes.
    ExpectFindersShowWhatIsStored(
        *form, data.db, baker, bob, [this] { form->FindFamilyButtonClick(); },
        [this] { form->FindIndividualButtonClick(); });
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

TEST_P(LookupMainFormTest, StartUpWithoutLoginShowsTheFirstFamilyAndGivesAdministration)
{
    start();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(form->IsLoggedIn());
    // The lookup opens its database read-only even with administration rights.
    EXPECT_TRUE(form->LookupDB().isReadOnly());
    // The first family in name order has no members.
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
    // A family without members: the tabs are empty and disabled.
    EXPECT_EQ(form->NamePages->count(), 0);
    EXPECT_FALSE(form->NamePages->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("fLogOut"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("pUserAdmin"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("fOpenQELFile"))->isEnabled());
    // The envelope waits for the companion programs' envelope dialog.
    EXPECT_TRUE(form->SpeedButton1->isEnabled());
    EXPECT_FALSE(form->sbPrintEnv->isEnabled());

    form->tbFam().next();
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    EXPECT_EQ(tabCaptions(), (QStringList{"Bob", "Amy", "Tim"}));
    EXPECT_EQ(shownPerson(), bob);
    EXPECT_TRUE(form->FamilyNameEdit->isReadOnly());
}

TEST_P(LookupMainFormTest, SoleUseElsewhereIsOfferedAgainAndFindFamilyOpensTheTablesOnceItEnds)
{
    // Another workstation's restore holds the families.
    std::unique_ptr<qel::db::TableLock> restore =
        qel::db::TableLock::acquire(data.db, QStringLiteral("FamilyRecords"), qel::db::LockMode::Exclusive);
    // Answers are used in order: Yes retries at the sole-use message, then No at the retry
    // question. Start-up gives up after two confirmations without ending the program.
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("The table FamilyRecords is in sole use by another user."))
        .thenAnswer(qel::ui::Answer::No, QStringLiteral("Try again now?"));
    start();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);

    // The restore is done: Find Family opens the tables and the finder comes up.
    restore.reset();
    int finderShown = 0;
    // Rejecting the finder still counts it as shown, which proves Find Family opened the tables
    // before showing it.
    qel::ui::ModalShowOverride user([&](QDialog&) {
        ++finderShown;
        return int(QDialog::Rejected);
    });
    form->FindFamilyButtonClick();
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_EQ(finderShown, 1);
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
    // Once the lock is gone, opening asks nothing more.
    EXPECT_EQ(prompts.count(Kind::Confirmation), 2);
}

TEST_P(LookupMainFormTest, LoginRequiredGroupSetsMenusAndAFailedLoginEndsTheProgram)
{
    data.setLoginRequired(true);
    credentials = LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    start();
    // One login prompt for each start().
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(form->Action(QStringLiteral("fLogOut"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("pUserAdmin"))->isEnabled());

    credentials = LoginCredentials{QStringLiteral("pat"), QStringLiteral("wrong")};
    // A wrong password ends the program once and gives one warning.
    start();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
}

TEST_P(LookupMainFormTest, MemberTabsHoldEveryMemberAndTheFinderChoosesByPersonNumber)
{
    start();
    showFamily(QStringLiteral("Crowd"));
    // All 23 members get a tab; the last tab is index 22.
    ASSERT_EQ(form->NamePages->count(), 23);
    EXPECT_EQ(form->NamePages->tabText(22), QStringLiteral("P23"));
    form->NamePages->setCurrentIndex(22);
    EXPECT_EQ(shownPerson(), lastOfCrowd);

    // Tim's rank is 7 in a family of three: the finder's choice shows his tab, the third.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) { return CallIndividual(dialog, tim); });
    form->FindIndividualButtonClick();
    // The finder stores rank 7, yet the tab shown is index 2 because the member is the family's
    // third.
    EXPECT_EQ(Program().LookupRankOrder, 7);
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    EXPECT_EQ(form->NamePages->currentIndex(), 2);
    EXPECT_EQ(shownPerson(), tim);
    // The finder's table is closed once the choice is made.
    EXPECT_FALSE(form->IndividualFinder()->table().isOpen());
}

TEST_P(LookupMainFormTest, FindIndividualOnAPersonWhoseHouseholdIsGoneSaysSoAndShowsNoOtherMember)
{
    // Left behind when the household was removed, at rank 2: Amy stands at tab 2 of the Bakers.
    const qint32 orphan = data.addPerson(9999, 2, QStringLiteral("Zane"), QStringLiteral("Zed"), QStringLiteral("Zed"));
    start();
    showFamily(QStringLiteral("Baker"));
    ASSERT_EQ(shownPerson(), bob);
    qel::ui::ModalShowOverride user([&](QDialog& dialog) { return CallIndividual(dialog, orphan); });
    form->FindIndividualButtonClick();
    // The form stays on the household it showed and on its first tab, instead of showing rank 2 of
    // another family.
    EXPECT_TRUE(prompts.lastText().startsWith(HouseholdGoneText))
        << prompts.lastText().toStdString();
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Baker"));
    EXPECT_EQ(form->NamePages->currentIndex(), 0);
    EXPECT_EQ(shownPerson(), bob);
}

TEST_P(LookupMainFormTest, AVisitsViewerMeetingADatabaseErrorSaysSoAndTheProgramGoesOn)
{
    start();
    showFamily(QStringLiteral("Baker"));
    // The table cannot be read, as when the server went away.
    data.db.exec(QStringLiteral("DROP TABLE \"Visits\""));
    int shown = 0;
    qel::ui::ModalShowOverride user([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    // Button 1 opens the visits viewer, which meets the dropped table. One error is shown, no
    // dialog opens, and the session stays open.
    form->FlexButtonClick(1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_EQ(ended, 0);
}

TEST_P(LookupMainFormTest, UserAdministrationHelpOpensTheLookupsOwnTopic)
{
    start();
    qel::ui::ModalShowOverride user([](QDialog& dialog) { return ClickHelp(dialog); });
    form->pUserAdminClick();
    const QString page = HelpPageOf(13);
    // The help prompt's text ends with the page of the lookup's own topic.
    EXPECT_TRUE(prompts.lastText().endsWith(page)) << prompts.lastText().toStdString();
}

TEST_P(LookupMainFormTest, YearsSinceEachDateAreWholeYearsCutTowardsZero)
{
    start();
    showFamily(QStringLiteral("Baker"));
    // The date text uses M/d/yyyy and the years label sits in parentheses.
    EXPECT_EQ(yearLabel(TLookupMainForm::ydBirth), QStringLiteral("(1)"));
    EXPECT_EQ(form->DateText(TLookupMainForm::ydBirth)->text(), QDate::currentDate().addDays(-366).toString(QStringLiteral("M/d/yyyy")));
    EXPECT_EQ(yearLabel(TLookupMainForm::ydAnniversary), QStringLiteral("(-1)"));
    // No date: no text and no years.
    EXPECT_TRUE(yearLabel(TLookupMainForm::ydBaptism).isEmpty());
    EXPECT_TRUE(form->DateText(TLookupMainForm::ydBaptism)->text().isEmpty());

    // Tab 1's member has no dates, so both the text and the years are empty.
    form->NamePages->setCurrentIndex(1);
    EXPECT_TRUE(yearLabel(TLookupMainForm::ydBirth).isEmpty());
    EXPECT_TRUE(form->DateText(TLookupMainForm::ydBirth)->text().isEmpty());
    form->NamePages->setCurrentIndex(0);
    // ClearYears empties every year label, even while a member with dates is shown.
    form->ClearYears();
    for (int i = 0; i < TLookupMainForm::YearDateCount; ++i)
        EXPECT_TRUE(yearLabel(TLookupMainForm::YearDate(i)).isEmpty());
}

TEST_P(LookupMainFormTest, CommentsAreMarkedAndRefusedToGeneralAccessByWindowAndRights)
{
    data.setLoginRequired(true);
    credentials = LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    start();
    showFamily(QStringLiteral("Baker"));
    // The asterisk marks a member who has comments; tab 1's member has none.
    EXPECT_EQ(form->FlexButton->text(), QStringLiteral("Comments*"));
    form->NamePages->setCurrentIndex(1);
    EXPECT_EQ(form->FlexButton->text(), QStringLiteral("Comments"));

    int viewers = 0;
    // The comments viewer opens read-only with the member's stored text.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        ++viewers;
        auto& comments = dynamic_cast<CommentsForm&>(dialog);
        EXPECT_TRUE(comments.Memo()->isReadOnly());
        EXPECT_EQ(comments.Memo()->toPlainText(), QStringLiteral("Sings bass"));
        return int(QDialog::Rejected);
    });
    form->NamePages->setCurrentIndex(0);
    form->FlexButtonClick(0);
    EXPECT_EQ(viewers, 1);

    // Log out and in as a General Access user: the warning, no viewer, and the field unreadable.
    form->fLogOutClick();
    // One action toggles between logging out and logging in, and its caption follows.
    EXPECT_EQ(form->Action(QStringLiteral("fLogOut"))->text(), QStringLiteral("&Log in"));
    credentials = LoginCredentials{QStringLiteral("gene"), QStringLiteral("secret")};
    form->fLogOutClick();
    EXPECT_EQ(form->Action(QStringLiteral("fLogOut"))->text(), QStringLiteral("&Log out"));
    showFamily(QStringLiteral("Baker"));
    form->FlexButtonClick(0);
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You do not have rights to access comments!"));
    EXPECT_EQ(form->FlexButton->text(), QStringLiteral("Comments"));
    // Besides the refusal message, the field itself is made unreadable to this group.
    EXPECT_FALSE(form->tbInd().canRead(form->tbInd().requireField(QStringLiteral("Comments"))));
}

TEST_P(LookupMainFormTest, LogOutClosesEverythingAndLogInFollowsTheNewUser)
{
    data.setLoginRequired(true);
    credentials = LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    start();
    showFamily(QStringLiteral("Baker"));
    auto* lastUpdate = form->findChild<QLineEdit*>(QStringLiteral("FamLastUpdateEdit"));
    // Last-update text comes from the stored ISO date as M/d/yyyy.
    EXPECT_EQ(lastUpdate->text(), QStringLiteral("9/10/2008"));
    // Logging out clears the edits, closes the database and the family table, and empties the tabs
    // and year labels.
    form->fLogOutClick();
    EXPECT_TRUE(lastUpdate->text().isEmpty());
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_FALSE(form->LookupDB().isOpen());
    EXPECT_FALSE(form->tbFam().isOpen());
    EXPECT_EQ(form->NamePages->count(), 0);
    EXPECT_TRUE(yearLabel(TLookupMainForm::ydBirth).isEmpty());

    // The password must be one the admin chose, so the next login succeeds with it.
    DataSetUsers(data.db).chooseOwnPassword(QStringLiteral("admin"), QStringLiteral("boss"));
    credentials = LoginCredentials{QStringLiteral("admin"), QStringLiteral("boss")};
    form->fLogOutClick();
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_TRUE(form->Action(QStringLiteral("pUserAdmin"))->isEnabled());
    // Logging in again gives administration rights and starts at the first family.
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
}

// After logging in again from the File menu "Find family" has the focus, and Enter opens the finder.
TEST_P(LookupMainFormTest, EnterRightAfterLogInFindsAFamily)
{
    start();
    form->show();
    form->activateWindow();
    // The window must really be active for the focus check to mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The first click logs out and the second logs back in.
    form->fLogOutClick();
    form->fLogOutClick();
    ASSERT_TRUE(form->IsLoggedIn());
    ASSERT_EQ(QApplication::focusWidget(), form->FindFamilyButton);
    // Enter on the focused button opens the family finder and nothing else.
    EXPECT_EQ(DialogsOpenedByEnter(*form), QStringList({QStringLiteral("luFamLookupForm")}));
}

TEST_P(LookupMainFormTest, IdleLogoutLogsInAgainWhenActiveAndWaitsForLogInOtherwise)
{
    data.setLoginRequired(true);
    credentials = LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    start();
    showFamily(QStringLiteral("Baker"));

    // Active: logged out and in again at once; a second idle event during that login does nothing.
    onLogin = [this] { form->zTimerApplicationIdle(); };
    form->zTimerApplicationIdle();
    onLogin = nullptr;
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
    EXPECT_EQ(form->Action(QStringLiteral("fLogOut"))->text(), QStringLiteral("&Log out"));

    // In the background: logged out until the user logs in.
    active = false;
    // In the background the idle event logs out without a prompt, and the user logs in later from
    // the menu.
    form->zTimerApplicationIdle();
    EXPECT_EQ(logins, 2);
    EXPECT_FALSE(form->IsLoggedIn());
    EXPECT_EQ(form->Action(QStringLiteral("fLogOut"))->text(), QStringLiteral("&Log in"));
    form->fLogOutClick();
    EXPECT_EQ(logins, 3);
    EXPECT_TRUE(form->IsLoggedIn());
}

TEST_P(LookupMainFormTest, AViewerOpenAtTheIdleEventClosesBeforeTheConnectionDoes)
{
    start();
    showFamily(QStringLiteral("Baker"));
    TluAttendanceForm viewer(form->LookupDB(), form->tbInd(), form.get());
    viewer.FormActivate();
    // The zero-delay timer fires inside the viewer's own event loop, so the idle event arrives
    // while the viewer is modal.
    QTimer::singleShot(0, form.get(), [this] { form->zTimerApplicationIdle(); });
    EXPECT_EQ(viewer.exec(), QDialog::Rejected);
    // The viewer closes its table when rejected, before the connection under it goes away.
    EXPECT_FALSE(viewer.table().isOpen());
    QCoreApplication::processEvents(); // the logout waits for the viewer's own closing
    EXPECT_TRUE(form->IsLoggedIn());
    // Login is not required here and the application is active, so the form logs in again and
    // shows the first family.
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
}

TEST_P(LookupMainFormTest, TheFamilyFinderStaysUsableAcrossAnIdleLogout)
{
    start();
    // The finder opened before an idle logout still chooses a family typed by prefix after it.
    EXPECT_TRUE(FamilyFinderOpenAfterIdleLogout(*form, QStringLiteral("Cr"), [this] { form->FindFamilyButtonClick(); }));
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Crowd"));
    EXPECT_EQ(form->NamePages->count(), 23);
}

TEST_P(LookupMainFormTest, FindersSearchTypedCapitalsAndTellOkFromCancel)
{
    start();
    CompanionIndividualFinder* finder = form->IndividualFinder();
    ASSERT_NE(finder, nullptr);
    finder->table().open();
    finder->show();
    QLineEdit* search = finder->searchList()->SearchEdit();
    // Typed lower case is shown in capitals, and the search moves the table to the first match.
    QTest::keyClicks(search, QStringLiteral("cr"));
    EXPECT_EQ(search->text(), QStringLiteral("CR"));
    EXPECT_EQ(finder->table().value(QStringLiteral("Last Name")).toString(), QStringLiteral("Crowd"));
    // A whole name: the last name, then the first within it; a name of nobody offers no one.
    search->clear();
    // "last, first" finds within the last name. "baker sarah" matches no one and leaves nothing
    // selected.
    QTest::keyClicks(search, QStringLiteral("baker, tim"));
    EXPECT_EQ(finder->table().value(QStringLiteral("Indiv ID Num")).toInt(), tim);
    search->clear();
    QTest::keyClicks(search, QStringLiteral("baker sarah"));
    EXPECT_FALSE(finder->searchList()->NamesList()->selectionModel()->hasSelection());
    Program().LookupIndivID = 0;
    // Call with no selection keeps the finder open and sets no id.
    finder->CallButtonClick();
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(Program().LookupIndivID, 0);

    Program().LookupIndivID = 0;
    // Escape rejects, leaves the id at 0 and clears the search text.
    QTest::keyClick(finder, Qt::Key_Escape);
    EXPECT_EQ(finder->result(), QDialog::Rejected);
    EXPECT_EQ(Program().LookupIndivID, 0);
    EXPECT_TRUE(search->text().isEmpty());

    finder->show();
    ASSERT_TRUE(finder->table().locate({QStringLiteral("Indiv ID Num")}, {amy}));
    // Double-clicking accepts and stores both the id and the rank, here 3.
    finder->NamesListDblClick();
    EXPECT_EQ(finder->result(), QDialog::Accepted);
    EXPECT_EQ(Program().LookupIndivID, amy);
    EXPECT_EQ(Program().LookupRankOrder, 3);
    finder->table().close();
}

TEST_P(LookupMainFormTest, ViewersShowAndStoreNothing)
{
    // A school record for the second member, read later through tab 1.
    data.db.exec(QStringLiteral("INSERT INTO \"ChildRegistry\" (\"Indiv ID Num\", \"School Name\") VALUES (?, ?)"),
                 {amy, QStringLiteral("Lincoln")});
    start();
    showFamily(QStringLiteral("Baker"));

    // Attendance: an event with an apostrophe filters as any other.
    {
        TluAttendanceForm attendance(form->LookupDB(), form->tbInd());
        Program().AttendanceEventsPickList = {QStringLiteral("Sunday Worship"), QStringLiteral("Men's Breakfast")};
        attendance.FormActivate();
        EXPECT_EQ(attendance.table().recordCount(), 2);
        // With no event chosen the filter only reports; the one information message counts that.
        attendance.FilterButtonClick();
        EXPECT_EQ(prompts.count(Kind::Information), 1); // no event chosen
        // Item 1 is the event with the apostrophe; filtering on it leaves its single row.
        attendance.EventsCombo->setCurrentIndex(1);
        attendance.FilterButtonClick();
        EXPECT_EQ(attendance.table().recordCount(), 1);
        EXPECT_EQ(attendance.FilterButton->text(), QStringLiteral("Remove Filter"));
        attendance.FilterButtonClick();
        EXPECT_EQ(attendance.table().recordCount(), 2);
        EXPECT_EQ(attendance.table().value(QStringLiteral("Event")).toString(), QStringLiteral("Sunday Worship"));
        // The date title switches to the newest first, and back.
        const int event = attendance.table().requireField(QStringLiteral("Event"));
        // SwitchDateOrder flips the date order, so the newer event comes first; a second call
        // restores oldest first.
        SwitchDateOrder(attendance.table());
        EXPECT_EQ(attendance.table().valueAt(0, event).toString(), QStringLiteral("Men's Breakfast"));
        SwitchDateOrder(attendance.table());
        EXPECT_EQ(attendance.table().valueAt(0, event).toString(), QStringLiteral("Sunday Worship"));
        attendance.Grid->setColumnWidthChars(1, 31);
        // Rejecting closes the table and keeps the column widths for the next viewer.
        attendance.reject();
        EXPECT_FALSE(attendance.table().isOpen());
    }
    // The column widths are kept in the data folder's "IndAttGrid.Ini" for the next time.
    {
        TluAttendanceForm again(form->LookupDB(), form->tbInd());
        again.FormActivate();
        EXPECT_EQ(again.Grid->columnWidthChars(1), 31);
        EXPECT_TRUE(QFileInfo::exists(data.set.dataPath() + QStringLiteral("IndAttGrid.Ini")));
    }

    // The child registry shows what a typed grade implies and writes nothing.
    form->NamePages->setCurrentIndex(1);
    {
        TluChildRegistryForm registry(form->LookupDB(), form->tbInd());
        registry.FormActivate();
        EXPECT_EQ(registry.Field(QStringLiteral("School Name"))->text(), QStringLiteral("Lincoln"));
        // GradeExit fills the graduation date and level from the typed grade. They are only shown,
        // marked as not saved.
        registry.GradeEdit->setText(QStringLiteral("10"));
        registry.GradeExit();
        const GradeGraduation expected = *GraduationFromGrade(QStringLiteral("10"));
        EXPECT_EQ(registry.Field(QStringLiteral("Graduation Date"))->text(), expected.graduationDate.toString(QStringLiteral("M/d/yyyy")));
        EXPECT_EQ(registry.Field(QStringLiteral("Level"))->text(), QStringLiteral("High School"));
        EXPECT_TRUE(registry.NotSavedLabel->isVisibleTo(&registry));
    }
    // The stored row keeps no graduation date and no level.
    EXPECT_TRUE(data.db.scalar(QStringLiteral("SELECT \"Graduation Date\" FROM \"ChildRegistry\"")).isNull());
    EXPECT_TRUE(data.db.scalar(QStringLiteral("SELECT \"Level\" FROM \"ChildRegistry\"")).toString().isEmpty());
}

TEST_P(LookupMainFormTest, TheClipboardBlockIsBuiltFromTheMemberOnScreen)
{
    start();
    showFamily(QStringLiteral("Baker"));
    // Tab 2 is the third member, so the clipboard block and the stored id come from that member.
    form->NamePages->setCurrentIndex(2);
    QString block;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        block = dynamic_cast<TSendToClipBoardForm&>(dialog).ClipboardBlock();
        return int(QDialog::Rejected);
    });
    form->SpeedButton1Click();
    EXPECT_TRUE(block.contains(QStringLiteral("Baker"))) << block.toStdString();
    EXPECT_EQ(Program().LookupIndivID, tim);
    EXPECT_EQ(shownPerson(), tim);
}

TEST_P(LookupMainFormTest, VisitsAreRefusedToGroupsWithoutTheRight)
{
    data.setLoginRequired(true);
    credentials = LoginCredentials{QStringLiteral("ann"), QStringLiteral("secret")};
    start();
    showFamily(QStringLiteral("Baker"));
    TluVisitationForm visits(form->LookupDB(), form->tbInd());
    // FormActivate refuses with the rights message but still sets the title. It never opens the
    // table.
    EXPECT_FALSE(visits.FormActivate());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You do not have rights to use Visitation."));
    EXPECT_EQ(visits.windowTitle(), QStringLiteral("Visitation Records"));
    EXPECT_FALSE(visits.table().isOpen());
}

// The attendance viewer's column widths are the data folder's, read by every workstation: a group
// that may not change the shared settings reads them and leaves them as they are.
TEST_P(LookupMainFormTest, AReaderLeavesTheSharedLayoutOfTheAttendanceViewerAsItWas)
{
    data.setLoginRequired(true);
    {
        DataSetUsers users(data.db);
        // The user is added to the Read Only Full Access group, which may read the shared layout
        // but not change it.
        users.addUser(QStringLiteral("rita"), QStringLiteral("psalm"), QStringLiteral("Read Only Full Access"));
        users.chooseOwnPassword(QStringLiteral("rita"), QStringLiteral("psalm")); // hers, not one given
    }
    const QString layout = data.set.dataPath() + QStringLiteral("IndAttGrid.Ini");
    // Column2Width=20 is read as grid column 1's width, so grid columns count from zero while the
    // keys count from one.
    const QByteArray kept = "[Att Grid]\nColumn1Width=12\nColumn2Width=20\n";
    {
        QFile file(layout);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    credentials = LoginCredentials{QStringLiteral("rita"), QStringLiteral("psalm")};
    start();
    ASSERT_EQ(Program().UserGroup, QStringLiteral("Read Only Full Access"));
    showFamily(QStringLiteral("Baker"));
    {
        TluAttendanceForm attendance(form->LookupDB(), form->tbInd());
        attendance.FormActivate();
        EXPECT_EQ(attendance.Grid->columnWidthChars(1), 20);
        attendance.Grid->setColumnWidthChars(1, 31);
        attendance.reject();
    }
    QFile file(layout);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is left byte for byte as it was, even after the width was changed to 31.
    EXPECT_EQ(file.readAll(), kept);
}

namespace {

// Makes a folder immutable while it lives: no one, root included, makes a file in it, as a folder
// its user may only read. Nothing when the file system or the process cannot.
class ImmutableFolder {
public:
    // The directory is opened read-only, because the flag ioctls act on a descriptor. fd_ is
    // negative if the open fails.
    explicit ImmutableFolder(const QString& folder) : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY))
    {
        int flags = 0;
        // If opening or reading the flags fails, set_ stays false and the folder is left as it is.
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
            return;
        flags |= FS_IMMUTABLE_FL;
        // Setting the immutable flag needs the Linux immutable capability and a file system that
        // supports it. Failure only leaves set_ false.
        set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ImmutableFolder()
    {
        int flags = 0;
        // Only a flag this object set is cleared, and the flags are read again first so other
        // flags survive.
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        // The descriptor is closed even when the flag was never set.
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isSet() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

} // namespace

TEST_P(LookupMainFormTest, AFolderItsUserMayOnlyReadIsReadWithoutLockFilesAndSaidOnce)
{
    // Only the SQLite backend keeps lock files in the data folder.
    if (GetParam() != qel::test::Backend::SQLite)
        GTEST_SKIP() << "lock files are a local set's";
    const QDir folder(data.set.dataPath());
    // Existing lock files are removed first, so the final check sees only new ones. Removal has to
    // happen now, because an immutable folder refuses it.
    for (const QString& lock : folder.entryList({QStringLiteral("*.lck")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(folder.filePath(lock)));
    const ImmutableFolder readOnly(folder.path());
    if (!readOnly.isSet())
        GTEST_SKIP() << "this file system or process cannot make a folder immutable";

    start();
    EXPECT_EQ(prompts.count(Kind::Error), 0) << prompts.lastText().toStdString();
    // The read-only folder is reported once as information, not as an error, and the set is still
    // read.
    ASSERT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("read-only"))) << prompts.lastText().toStdString();
    EXPECT_TRUE(form->IsLoggedIn());
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Adams"));
    form->tbFam().next();
    EXPECT_EQ(tabCaptions(), (QStringList{"Bob", "Amy", "Tim"}));
    // No lock file was made, because none could be.
    EXPECT_TRUE(folder.entryList({QStringLiteral("*.lck")}, QDir::Files).isEmpty());

    // Once: the next start says nothing more.
    form.reset();
    start();
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(prompts.count(Kind::Error), 0);
}

// Runs every test of the suite once for each backend.
QEL_ON_EVERY_BACKEND(LookupMainFormTest);

} // namespace
