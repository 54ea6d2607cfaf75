// Tab goes through the lookup and front-desk windows, and each window their buttons open, in the
// order their boxes stand, as the companion programs start them.

#include "LookupSet.h"

#include "companions/CompanionMainWindow.h"
#include "companions/CompanionStart.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "core/users/DataSetUsers.h"
#include "support/ActiveWindow.h"
#include "support/LookingUser.h"
#include "support/TabChain.h"
#include "support/WindowsOpened.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

#include <memory>

using namespace qel::companions;

namespace {

// What the programs' entry does before their main window is made.
class CompanionStarted {
protected:
    // The base classes are built in the order they are listed, so this constructor runs the
    // programs' start preparation, with an empty string, before BackendTest's constructor and
    // before the fields `data` and `looking` are made.
    CompanionStarted() { PrepareCompanionStart(QString()); }
};

// CompanionStarted is listed first for that order; it is private because only its constructor is
// needed.
class CompanionTabRoundsTest : private CompanionStarted, public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // One household of two members, the second a minor child, gives each window a record to
        // show while its boxes are gone through.
        const qint32 baker = data.addFamily(QStringLiteral("Baker"), {{"Home Phone", "555-0101"}});
        data.addPerson(baker, 1, QStringLiteral("Baker"), QStringLiteral("Robert"), QStringLiteral("Bob"));
        data.addPerson(baker, 2, QStringLiteral("Baker"), QStringLiteral("Amy"), QStringLiteral("Amy"),
                       {{"Family Status", "Minor Child"}});
        // This is the user that `start` answers the login prompt with.
        qel::core::DataSetUsers(data.db).addUser(QStringLiteral("desk"), QStringLiteral("secret"),
                                                 QStringLiteral("Front Desk Full Access"));
    }

    // Starts `window` as its program does, logged in as the front desk where it asks.
    void start(CompanionMainWindow& window)
    {
        // These three are set before FormActivate, so the login it brings about gets the desk's
        // name and password. The program ender does nothing here, and the window always counts as
        // being in the active application.
        window.SetProgramEnder([] {});
        window.SetLoginPrompt([]() -> std::optional<LoginCredentials> {
            return LoginCredentials{QStringLiteral("desk"), QStringLiteral("secret")};
        });
        window.SetActiveApplicationTest([] { return true; });
        window.FormActivate();
        // An ASSERT in a helper returns only from the helper, so the test wraps each `start` in
        // ASSERT_NO_FATAL_FAILURE to stop there.
        ASSERT_TRUE(window.IsLoggedIn());
    }

    // Fails for each fault of the Tab round of `window` and of each window its buttons open.
    void expectScreenOrder(const QString& where, QWidget& window)
    {
        ASSERT_TRUE(qel::test::showActive(window)) << qPrintable(where);
        // Each fault becomes its own non-fatal failure, prefixed with `where`, so one run reports
        // every fault of the window.
        for (const QString& fault : qel::test::TabRoundFaults(window))
            ADD_FAILURE() << qPrintable(where) << ": " << qPrintable(fault);
    }
    void expectScreenOrderOfWindowsOpened(const QString& where, QWidget& window)
    {
        for (QAbstractButton* button : qel::test::ClickableButtons(window)) {
            // The guard becomes null if an earlier click deleted this button. The check then skips
            // it, and it also skips any button left once an earlier click has hidden the window.
            const QPointer<QAbstractButton> clicked = button;
            if (!window.isVisible() || !clicked || !clicked->isVisible() || !clicked->isEnabled())
                continue;
            // Names the window in a path such as "QELFrontDesk2009 > <button's box name>", so each
            // failure says which click opened it.
            const QString opened = where + QStringLiteral(" > ") + qel::test::BoxName(clicked);
            qel::test::LookAtWindowOpened([&] { clicked->click(); },
                                          [&](QDialog& inner) { expectScreenOrder(opened, inner); });
        }
    }

    LookupSet data{GetParam()};
    qel::test::LookingUser looking;
};

TEST_P(CompanionTabRoundsTest, EveryWindowOfTheLookupAndFrontDeskIsGoneThroughInScreenOrder)
{
    TLookupMainForm lookup(nullptr);
    // Opening the finder at start is turned off before `start` activates the window.
    lookup.SetOpenFinderAtStart(false);
    ASSERT_NO_FATAL_FAILURE(start(lookup));
    expectScreenOrder(QStringLiteral("QELLookup2009"), lookup);
    expectScreenOrderOfWindowsOpened(QStringLiteral("QELLookup2009"), lookup);
    // The lookup window is hidden before the front desk is shown, so one window is on screen at a
    // time.
    lookup.hide();

    // The lookup window ran with no login required. The front desk starts with login on, so its
    // prompt answers as the desk user.
    data.setLoginRequired(true);
    TFrontDeskMainForm frontDesk(nullptr);
    ASSERT_NO_FATAL_FAILURE(start(frontDesk));
    expectScreenOrder(QStringLiteral("QELFrontDesk2009"), frontDesk);
    expectScreenOrderOfWindowsOpened(QStringLiteral("QELFrontDesk2009"), frontDesk);
}

// The suite is instantiated for SQLite only.
INSTANTIATE_TEST_SUITE_P(Engine, CompanionTabRoundsTest, ::testing::Values(qel::test::Backend::SQLite),
                         qel::test::backendName);

} // namespace
