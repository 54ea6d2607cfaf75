// Each case of a test program starts as the program's first: every value a library keeps for the
// run, changed the way the program changes it, is as at start when the next case begins, and so
// are the locale, the current folder and the environment. A case that leaves behind what no reset
// may take back fails, naming it.

#include "support/Backends.h"
#include "support/DataSetFixture.h"
#include "support/FreshProcessState.h"
#include "support/QuickPasswordHashes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include "attendance/AttendanceState.h"
#include "companions/CompanionsState.h"
#include "contributions/state/ContributionsState.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/SetDatabase.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "maintenance/state/MaintenanceState.h"
#include "members/state/MembersState.h"
#include "modules/state/ModulesState.h"
#include "platform/db/Error.h"
#include "platform/db/KeyList.h"
#include "platform/db/TableLock.h"
#include "platform/report/PrinterChoice.h"
#include "platform/text/ProcessState.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FileProblem.h"
#include "platform/ui/ListClick.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "printing/state/PrintingState.h"
#include "prospects/family/ProspectsState.h"
#include "suite/MainProgram.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

#include <unistd.h>

using namespace qel;
using namespace qel::core;
using qel::test::FreshProcessState;
using qel::test::ScriptedPrompts;
using ::testing::HasSubstr;

namespace {

// A window that is up, as far as a state that points at it knows; never shown nor touched.
template <class Window>
Window* aWindowUp()
{
    // Each Window type gets a static of its own, so the pointer is non-null and the same for the
    // whole run; the checks here only compare it with nullptr and never read through it.
    static char marker;
    return reinterpret_cast<Window*>(&marker);
}

// Whether what a hook held (a window, a recorder) was let go: a hook holds a copy of the token.
bool letGo(const std::shared_ptr<int>& token)
{
    // The fixture holds one reference and each hook installed by a change captures another, so the
    // count is 2 while the library keeps the hook and drops back to 1 once the hook is released.
    return token.use_count() == 1;
}

// One value a library keeps for the run: changed as the program changes it, and whether it is as at
// start. A change that cannot be made here (it needs a server, or a user other than root) says so.
struct KeptValue {
    // Removed by exact text from text::processStateNames() in the first case, so it must match the
    // registered name character for character.
    const char* registeredAs;
    // Returns nullopt when the change was made, or the reason it cannot be made here; the cases
    // print that reason and skip the value.
    std::function<std::optional<std::string>()> change;
    // Called three times per value: it must hold before the change, fail after it, and hold again
    // after FreshProcessState::startCase().
    std::function<bool()> asAtStart;
};

// The nullopt that change() returns to say the value was changed.
std::optional<std::string> made()
{
    return std::nullopt;
}

// What only a scope of a case's own may let go: a case that leaves it fails (see below).
constexpr const char* LeftBehindOnly[] = {"db::TableLock (advisory locks held)"};

class FreshProcessStateTest : public ::testing::Test {
protected:
    // Built anew on each call; the lambdas capture this, so they share folder_, token_,
    // appChildren_ and the left-behind overrides with the fixture.
    std::vector<KeptValue> keptValues()
    {
        return {
            {"Program()", [] { Program().UserGroup = QStringLiteral("Secretary"); return made(); },
             [] { return Program().UserGroup.isEmpty(); }},
            {"Members()", [] { members::Members().LastLookupFamilyID = 12; return made(); },
             [] { return members::Members().LastLookupFamilyID == -1; }},
            {"Printing()", [] { printing::Printing().PrintNamesForm = aWindowUp<printing::TPrintNamesForm>(); return made(); },
             [] { return printing::Printing().PrintNamesForm == nullptr; }},
            {"Contributions()", [] { contributions::Contributions().StatementEnvNum = 40; return made(); },
             [] { return contributions::Contributions().StatementEnvNum == 0; }},
            {"Attendance()",
             [] { attendance::Attendance().AttendanceForms = aWindowUp<attendance::TAttendanceForms>(); return made(); },
             [] { return attendance::Attendance().AttendanceForms == nullptr; }},
            {"Modules()", [] { modules::Modules().LookupArcID = 3; return made(); },
             [] { return modules::Modules().LookupArcID == -1; }},
            {"Prospects()",
             [] { prospects::Prospects().InterestFileForm = aWindowUp<prospects::TInterestFileForm>(); return made(); },
             [] { return prospects::Prospects().InterestFileForm == nullptr; }},
            {"Companions()", [] { companions::Companions().LogoutInterval = 60000; return made(); },
             [] { return companions::Companions().LogoutInterval == 0; }},
            {"Maintenance()",
             [] { maintenance::Maintenance().CheckOrphansForm = aWindowUp<maintenance::TCheckOrphansForm>(); return made(); },
             [] { return maintenance::Maintenance().CheckOrphansForm == nullptr; }},
            {"ConfigurationTable()", [this] { ConfigurationTable().SetFolder(folder_.path()); return made(); },
             [] { return ConfigurationTable().Folder().isEmpty(); }},
            {"SetPasswordHashCost", [] { SetPasswordHashCost(ProgramPasswordHashCost()); return made(); },
             [] {
                 // SetPasswordHashCost returns the cost it replaces, so the check learns the
                 // current cost by installing the quick one. Whatever it finds, it leaves the
                 // quick cost in place.
                 const PasswordHashCost was = SetPasswordHashCost(test::QuickPasswordHashCost);
                 return was.operations == test::QuickPasswordHashCost.operations
                     && was.memoryBytes == test::QuickPasswordHashCost.memoryBytes;
             }},
            {"SetDatabase::SetPasswordPrompt",
             [this] {
                 // The copy of token_ keeps the count at 2 for as long as SetDatabase holds this
                 // prompt; the prompt gives no password.
                 SetDatabase::SetPasswordPrompt([token = token_](const SetDatabase::PasswordRequest&) {
                     return std::optional<QString>();
                 });
                 return made();
             },
             [this] { return letGo(token_); }},
            {"SetDatabase::SetKnownServers",
             [this] {
                 // Every set is known to be on the test server, as the cases after this one need.
                 SetDatabase::SetKnownServers(
                     [token = token_](const QString&) {
                         // The test server is looked up on each call, so when none is configured
                         // every set is reported as not known.
                         const std::optional<db::ServerAddress> server = test::testServer();
                         // Host and port come from the test server; the other two fields of
                         // KnownServer are left empty.
                         return server ? std::optional(SetDatabase::KnownServer{server->host, server->port, {}, {}})
                                       : std::nullopt;
                     },
                     [token = token_](const QString&, const SetDatabase::KnownServer&) {});
                 return made();
             },
             [this] { return letGo(token_); }},
            {"SetDatabase::SetUserLogin", [this] { return aLoginOfAUsersOwn(); },
             [this] { return opensAsTheOwner(); }},
            {"SetDatabase (passwords given this session)", [this] { return aPasswordGiven(); },
             [this] { return asksForThePassword(); }},
            {"RuleRequests()",
             [] {
                 // At start the hook is an empty std::function, which is what the check tests with
                 // `!`.
                 RuleRequests().CurrentCastEvent = [] { return QStringLiteral("Easter Pageant"); };
                 return made();
             },
             [] { return !RuleRequests().CurrentCastEvent; }},
            {"HTMLHelp()", [] { HTMLHelp().SetHelpFile(QStringLiteral("Other.hlp")); return made(); },
             [] { return HTMLHelp().HelpFile() == QStringLiteral("QEL2009.hlp"); }},
            {"db::setKeyListLimit", [] { db::setKeyListLimit(100); return made(); },
             [] { return db::keyListLimit() == 65536; }},
            {"db::TableLock::readOnlyFolderNotice", [this] { return aFolderReadWithoutLock(); },
             [this] { return !db::TableLock::readOnlyFolderNotice(folder_.path()); }},
            {"ui::PromptsOverride",
             [this] {
                 // Kept in a member so that it is still installed when startCase() runs; the check
                 // compares ui::prompts() with its address.
                 leftPrompts_ = std::make_unique<ScriptedPrompts>();
                 return made();
             },
             [this] { return &ui::prompts() != leftPrompts_.get(); }},
            {"ui::setHelpHandler", [this] { ui::setHelpHandler([token = token_](int) {}); return made(); },
             [this] { return letGo(token_); }},
            {"ui::ModalShowOverride",
             [this] {
                 // Like leftPrompts_, it outlives the change so that startCase() must be the one
                 // to undo it, and its lambda holds a copy of token_.
                 leftShow_ = std::make_unique<ui::ModalShowOverride>([token = token_](QDialog&) { return 0; });
                 return made();
             },
             [this] { return letGo(token_); }},
            {"ui::showError (an outage told once)",
             [] {
                 // The local ScriptedPrompts receives the error box, so nothing is shown on
                 // screen.
                 ScriptedPrompts prompts;
                 ui::showError(QStringLiteral("QEL"), db::UnreachableError(QStringLiteral("The server is gone."), {}));
                 return made();
             },
             [] {
                 ScriptedPrompts prompts;
                 // The same outage shown a second time: at start it produces exactly one Error
                 // prompt, but once the change has told the outage it produces none, and the check
                 // fails.
                 ui::showError(QStringLiteral("QEL"), db::UnreachableError(QStringLiteral("The server is gone."), {}));
                 return prompts.count(ScriptedPrompts::Kind::Error) == 1;
             }},
            {"ui::showFileProblem",
             [] {
                 ScriptedPrompts prompts;
                 // As with showError, the local ScriptedPrompts takes the warning.
                 ui::showFileProblem(QStringLiteral("The settings file cannot be written."));
                 return made();
             },
             [] {
                 ScriptedPrompts prompts;
                 // A second report of the same problem gives one Warning only if the memory of
                 // earlier reports has been cleared.
                 ui::showFileProblem(QStringLiteral("The settings file cannot be written."));
                 return prompts.count(ScriptedPrompts::Kind::Warning) == 1;
             }},
            {"ui::LandClicksBesideLists", [] { ui::LandClicksBesideLists(); return made(); },
             [this] { return qApp->children().size() == appChildren_; }},
            {"ui::GuardDropDownLists", [] { ui::GuardDropDownLists(); return made(); },
             [this] { return qApp->children().size() == appChildren_; }},
            {"report::selectPrinter",
             [] {
                 // A choice naming only the printer, with its other three fields empty; the check
                 // compares the current choice with a default PrinterChoice.
                 report::selectPrinter({QStringLiteral("Office Printer"), {}, {}, {}});
                 return made();
             },
             [] { return report::currentPrinterChoice() == report::PrinterChoice{}; }},
            {"report::assumePrinterInstalled", [] { report::assumePrinterInstalled(false); return made(); },
             [] { return report::printerInstalled(); }},
            {"suite::PrepareMainProgram (the application's style)", [] { suite::PrepareMainProgram(); return made(); },
             [] { return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != 200; }},
        };
    }

    // Releases any override a change left when an ASSERT ended the loop early, so it does not
    // outlive the case. The order matches the end of each loop turn.
    void TearDown() override
    {
        leftShow_.reset();
        leftPrompts_.reset();
    }

    // A set on the test server whose users log in with logins of their own; nothing without a server.
    test::DataSetFixture* userLoginSet()
    {
        // Without a configured PostgreSQL backend, the caller either reports that the change
        // cannot be made or treats the value as at start.
        if (!test::isConfigured(test::Backend::PostgreSQL))
            return nullptr;
        // Built once per fixture: creating a server set is costly, and both the change and the
        // check need the same set.
        if (!serverSet_) {
            serverSet_ = std::make_unique<test::DataSetFixture>(test::Backend::PostgreSQL);
            if (!serverSet_->isValid())
                return nullptr;
            db::ServerAddress set = SetDatabase::ServerOfSet(serverSet_->dictionaryPath());
            // With userLogins set in the server file, opening the set uses a kept login of a
            // user's own instead of the owner's.
            set.userLogins = true;
            SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(serverSet_->dictionaryPath()), set);
        }
        // An invalid fixture stays cached, so later calls return nullptr without trying to create
        // the set again.
        return serverSet_->isValid() ? serverSet_.get() : nullptr;
    }
    // A login of a user's own kept for that set, under a name no role has.
    std::optional<std::string> aLoginOfAUsersOwn()
    {
        const test::DataSetFixture* set = userLoginSet();
        if (!set)
            return std::string("it needs a set on the test server");
        // Starts from the set's own server address, so only the user name differs from the owner's
        // login.
        db::ServerAddress user = SetDatabase::ServerOfSet(set->dictionaryPath());
        user.user = QStringLiteral("nobody_of_this_set");
        SetDatabase::SetUserLogin(user);
        return made();
    }
    bool opensAsTheOwner()
    {
        const test::DataSetFixture* set = userLoginSet();
        if (!set)
            return true;
        // While the login of "nobody_of_this_set" is kept, opening fails with db::Error or leaves
        // the connection closed. After a reset, the set opens as its owner.
        db::Connection connection;
        try {
            set->open(connection);
        } catch (const db::Error&) {
            return false;
        }
        return connection.isOpen();
    }

    // The test server named by a server file in the folder, without its password; nothing when it
    // takes none.
    std::optional<db::ServerAddress> passwordServer() const
    {
        // The full address, including its password, is returned so that aPasswordGiven can type
        // it; only the copy written to the server file loses it.
        const std::optional<db::ServerAddress> server = test::testServer();
        if (!server || server->password.isEmpty())
            return std::nullopt;
        db::ServerAddress named = *server;
        named.password.clear();
        // Because the server file in folder_ names no password, opening the set there has to ask
        // for one.
        SetDatabase::WriteServerFile(folder_.file(SetDatabase::ServerFileName), named);
        return server;
    }
    // The server's password, typed once and kept for the session.
    std::optional<std::string> aPasswordGiven()
    {
        const std::optional<db::ServerAddress> server = passwordServer();
        if (!server)
            return std::string("it needs a test server that asks for a password");
        // Clears the libpq sources of a password, so the prompt is the only way to get one.
        noStoredPassword();
        // Answers with the real password. The check then expects the next open to ask again, so
        // this password must not outlive the case.
        SetDatabase::SetPasswordPrompt([password = server->password](const SetDatabase::PasswordRequest&) {
            return std::optional<QString>(password);
        });
        db::Connection connection;
        SetDatabase::Open(connection, folder_.file(QStringLiteral("QEL2009.ADD")), SetDatabase::Network);
        return made();
    }
    bool asksForThePassword()
    {
        if (!passwordServer())
            return true;
        noStoredPassword();
        // Counts prompts. The prompt gives no password, so the open that follows is expected to
        // fail.
        int asked = 0;
        SetDatabase::SetPasswordPrompt([&asked](const SetDatabase::PasswordRequest&) {
            ++asked;
            return std::optional<QString>();
        });
        db::Connection connection;
        try {
            // The failed open is expected and its db::Error is ignored; only the number of prompts
            // matters.
            SetDatabase::Open(connection, folder_.file(QStringLiteral("QEL2009.ADD")), SetDatabase::Network);
        } catch (const db::Error&) {
        }
        // The prompt captures the local `asked` by reference, so it is removed before that
        // variable goes out of scope.
        SetDatabase::SetPasswordPrompt({});
        return asked == 1;
    }
    static void noStoredPassword()
    {
        qunsetenv("PGPASSWORD");
        // Points libpq at a password file that does not exist, so a user's ~/.pgpass cannot supply
        // the password.
        qputenv("PGPASSFILE", "/nonexistent/.pgpass");
    }

    // A table read in a folder its user may not write, which takes no lock file.
    std::optional<std::string> aFolderReadWithoutLock()
    {
        // Permissions do not stop root from writing, so the folder would not be read-only and no
        // notice would arise.
        if (::geteuid() == 0)
            return std::string("root may write every folder");
        // Read and search only, so no lock file can be created in the folder. The shared acquire
        // is expected to read without a lock and leave a notice for the folder, which the check
        // looks for.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner);
        const auto lock = db::TableLock::acquireInFolder(folder_.path(), QStringLiteral("Families"), db::LockMode::Shared);
        // Write permission is restored so that TempFolder can remove the folder. The lock is
        // released when `lock` goes out of scope on return.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return made();
    }

    test::TempFolder folder_;
    std::unique_ptr<test::DataSetFixture> serverSet_;
    qsizetype appChildren_ = 0;  // the application's children before a value is changed
    // Copied into every hook that a change installs; see letGo.
    std::shared_ptr<int> token_ = std::make_shared<int>();
    std::unique_ptr<ScriptedPrompts> leftPrompts_;
    std::unique_ptr<ui::ModalShowOverride> leftShow_;
};

TEST_F(FreshProcessStateTest, EveryValueALibraryKeepsIsAsAtStartWhenTheNextCaseBegins)
{
    // Made before any value is changed, so startCase() has the start of this case to return to.
    const FreshProcessState fresh;
    QStringList tried;
    for (const KeptValue& value : keptValues()) {
        SCOPED_TRACE(value.registeredAs);
        tried << QString::fromLatin1(value.registeredAs);
        // Recorded per value, because a change made in an earlier turn and then undone may still
        // have altered the application's children.
        appChildren_ = qApp->children().size();
        ASSERT_TRUE(value.asAtStart()) << "as the case begins";
        if (const std::optional<std::string> notHere = value.change()) {
            std::cout << value.registeredAs << " is not changed here: " << *notHere << '\n';
            continue;
        }
        ASSERT_FALSE(value.asAtStart()) << "changed";
        // Does here what the listener does between two cases.
        fresh.startCase();
        EXPECT_TRUE(value.asAtStart()) << "when the next case begins";
        // Releases the overrides after the check so the next value starts with none installed;
        // otherwise the next value's first asAtStart could fail.
        leftShow_.reset();
        leftPrompts_.reset();
    }
    // Every registered value must either have an entry above or be listed in LeftBehindOnly. A
    // newly registered value with no entry stays in `unknown`, and the expectation names it.
    QStringList unknown = text::processStateNames();
    for (const QString& name : tried)
        unknown.removeAll(name);
    for (const char* leftOnly : LeftBehindOnly)
        unknown.removeAll(QString::fromLatin1(leftOnly));
    EXPECT_EQ(unknown, QStringList()) << "registered values this test does not change";
}

// The same through the listener every test program runs: this case leaves each value changed, and
// the case after it (in the order written) finds each as at start.
TEST_F(FreshProcessStateTest, ACaseLeavesEveryValueChanged)
{
    // There is no FreshProcessState here: the values stay changed when this case ends, and the
    // listener must undo them before the next case begins.
    for (const KeptValue& value : keptValues()) {
        appChildren_ = qApp->children().size();
        // A change that cannot be made here returns its reason, and that value is not checked.
        if (!value.change())
            EXPECT_FALSE(value.asAtStart()) << value.registeredAs;
    }
}

TEST_F(FreshProcessStateTest, TheCaseAfterItFindsEveryValueAsAtStart)
{
    // The baseline is taken as this case begins, after the listener has run.
    appChildren_ = qApp->children().size();
    for (const KeptValue& value : keptValues())
        EXPECT_TRUE(value.asAtStart()) << value.registeredAs;
}

TEST_F(FreshProcessStateTest, TheLocaleTheCurrentFolderAndTheEnvironmentAreAsAtStartWhenTheNextCaseBegins)
{
    // The locale, folder and variables are recorded before FreshProcessState, so the comparison is
    // with the state at the start of the case.
    const QString folder = QDir::currentPath();
    const QLocale locale;
    const QByteArray home = qgetenv("HOME");
    const QByteArray path = qgetenv("PATH");
    const FreshProcessState fresh;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    qputenv("HOME", QFile::encodeName(folder_.path()));
    qputenv("QEL_LEFT_BY_A_CASE", "1");
    // PATH is removed altogether, not set to another value, so startCase() must also bring back
    // variables that were unset.
    qunsetenv("PATH");

    fresh.startCase();
    EXPECT_EQ(QLocale(), locale);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(qgetenv("HOME"), home);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QEL_LEFT_BY_A_CASE"));
    EXPECT_EQ(qgetenv("PATH"), path);
}

// The messages a case that ends as `leave` leaves it gets.
std::vector<std::string> failuresOfACaseThat(const std::function<void()>& leave)
{
    // A FreshProcessState of its own, whose OnTestEnd is called directly as the listener would
    // call it at the end of a case.
    FreshProcessState fresh;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Failures reported on this thread during leave() and OnTestEnd land in `failures` and do
        // not fail the case that is running.
        leave();
        fresh.OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());
    }
    std::vector<std::string> messages;
    // Only the message texts are kept, so callers match them with HasSubstr.
    for (int i = 0; i < failures.size(); ++i)
        messages.push_back(failures.GetTestPartResult(i).message());
    return messages;
}

TEST(FreshProcessStateLeftBehindTest, ACaseThatLeavesAScopeOfItsOwnInstalledFailsSayingWhat)
{
    // A case that leaves nothing behind, or whose ScriptedPrompts ended within it, gets no
    // failure.
    EXPECT_THAT(failuresOfACaseThat([] {}), ::testing::IsEmpty());
    EXPECT_THAT(failuresOfACaseThat([] { ScriptedPrompts ended; }), ::testing::IsEmpty());

    // This ScriptedPrompts outlives every fake case that follows, so each of them is reported as
    // leaving a PromptsOverride installed.
    ScriptedPrompts prompts;
    EXPECT_THAT(failuresOfACaseThat([] {}),
                ::testing::ElementsAre(HasSubstr("ui::PromptsOverride: a prompt service installed by a scope")));
    {
        const ui::ModalShowOverride show([](QDialog&) { return 0; });
        // Both scopes are still alive and both are named. The order of the messages is not fixed,
        // hence UnorderedElementsAre.
        EXPECT_THAT(failuresOfACaseThat([] {}),
                    ::testing::UnorderedElementsAre(HasSubstr("ui::PromptsOverride"), HasSubstr("ui::ModalShowOverride")));
    }
}

TEST(FreshProcessStateLeftBehindTest, ACaseThatLeavesATableLockedOnTheServerFailsNamingTheTable)
{
    if (!test::isConfigured(test::Backend::PostgreSQL))
        GTEST_SKIP() << test::NoTestServer;
    test::DataSetFixture set(test::Backend::PostgreSQL);
    ASSERT_TRUE(set.isValid()) << set.error().toStdString();
    db::Connection connection;
    set.open(connection);
    {
        // A shared lock held on this connection while the fake case ends. The expected message
        // names the table in lower case, as "familyrecords".
        const auto lock = db::TableLock::acquire(connection, QStringLiteral("FamilyRecords"), db::LockMode::Shared);
        EXPECT_THAT(failuresOfACaseThat([] {}),
                    ::testing::ElementsAre(HasSubstr("db::TableLock (advisory locks held): still held on familyrecords")));
    }
    // The lock's scope has ended and the lock is released, so the same fake case now ends with no
    // failure.
    EXPECT_THAT(failuresOfACaseThat([] {}), ::testing::IsEmpty());
}

} // namespace
