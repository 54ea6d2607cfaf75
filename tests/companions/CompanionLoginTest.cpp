/*
 * Tests how DataSetLogin opens a data set for the companion programs: which group, flags and
 * rights a user gets, how refused and cancelled logins end, and when a set is refused outright.
 * Each test works on a LookupSet for the backend under test, and most log in through the fixture's
 * read-only connection. answer() installs a login prompt that returns fixed credentials and counts
 * how often it was asked. ScriptedPrompts records the warnings and errors shown, and Program()
 * holds the global login state that the tests read afterwards.
 */
#include "support/Backends.h"
#include "LookupSet.h"

#include "core/login/DataSetLogin.h"
#include "core/data/SetDatabase.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "support/OtherUser.h"
#include "support/ScriptedPrompts.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace qel::core;
using namespace qel::companions;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;
using Result = DataSetLogin::Result;
// The same caption is passed to every DataSetLogin these tests build.
const QString Caption = QStringLiteral("QEL Login");

class CompanionLoginTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }
    // The credentials are captured by value, so every prompt returns the same answer; std::nullopt
    // stands for pressing Cancel.
    void answer(std::optional<LoginCredentials> credentials)
    {
        login.SetLoginPrompt([this, credentials] {
            ++prompts_seen;
            return credentials;
        });
    }

    LookupSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qel::db::Connection connection;
    // Declared after `connection` because members are built in declaration order, and the login
    // must be given a connection that already exists.
    DataSetLogin login{connection, qel::db::OpenMode::ReadOnly, Caption};
    int prompts_seen = 0;
};

TEST_P(CompanionLoginTest, GroupsGiveTheFlagsAndMenusOfTheLookupProgram)
{
    data.setLoginRequired(true);
    struct Case {
        const char* user;
        bool admin, super, userAdministration;
        const char* group;
    };
    // None of these three groups gives admin, super or user-administration rights; "GENE" in
    // capitals still logs in as that user.
    const Case cases[] = {
        {"pat", false, false, false, "Full Access"},
        {"GENE", false, false, false, "General Access"}, // the name in any case
        {"ann", false, false, false, "Attendance Only"},
    };
    for (const Case& c : cases) {
        answer(LoginCredentials{QString::fromLatin1(c.user), QStringLiteral("secret")});
        // ASSERT ends the loop at the first failed login, since every later check reads the state
        // that login left.
        ASSERT_EQ(login.LogIn(), Result::Connected) << c.user;
        EXPECT_TRUE(Program().LoginRequired);
        EXPECT_TRUE(Program().LoggedIn);
        EXPECT_EQ(Program().UserGroup, QString::fromLatin1(c.group));
        EXPECT_EQ(Program().AdminUser, c.admin) << c.user;
        EXPECT_EQ(Program().SuperUser, c.super) << c.user;
        EXPECT_EQ(login.Rights().UserAdministration, c.userAdministration) << c.user;
        EXPECT_TRUE(login.Rights().Logout);
    }
    // The admin user first sets its own password, then logs in with it and gets AdminUser and
    // UserAdministration.
    DataSetUsers(data.db).chooseOwnPassword(QStringLiteral("admin"), QStringLiteral("boss"));
    answer(LoginCredentials{QStringLiteral("admin"), QStringLiteral("boss")});
    ASSERT_EQ(login.LogIn(), Result::Connected);
    EXPECT_TRUE(Program().AdminUser);
    EXPECT_TRUE(login.Rights().UserAdministration);
    // None of the four logins warned of anything.
    EXPECT_EQ(prompts.count(Kind::Warning), 0);
    // On a server the users log in with logins of their own, and the set's owner is the office's
    // login: no superuser to warn of.
    EXPECT_TRUE(prompts.superuserWarnings().empty());
}

TEST_P(CompanionLoginTest, WithoutLoginTheSetRunsAsTheMainProgramRunsItAndNeverAsks)
{
    data.setLoginRequired(false);
    // A group left over from an earlier login must be cleared when no login is required.
    Program().UserGroup = QStringLiteral("General Access"); // left from an earlier login
    answer(LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")});
    ASSERT_EQ(login.LogIn(), Result::Connected);
    // The prompt was never called, although it had credentials ready.
    EXPECT_EQ(prompts_seen, 0);
    EXPECT_FALSE(Program().LoginRequired);
    EXPECT_FALSE(Program().LoggedIn);
    EXPECT_TRUE(Program().UserGroup.isEmpty());
    // Without login, the user is treated as an admin with user administration, but with nothing to
    // log out of.
    EXPECT_TRUE(Program().AdminUser);
    EXPECT_TRUE(login.Rights().UserAdministration);
    EXPECT_FALSE(login.Rights().Logout);
    // No access policy is set, and the connection keeps the read-only mode it was opened with.
    EXPECT_EQ(connection.accessPolicy(), nullptr);
    EXPECT_TRUE(connection.isReadOnly());
}

// A login refused (after a restore the passwords are the backup's) may be typed again, as in the
// main program; three refusals end the program, Cancel ends it without a word.
TEST_P(CompanionLoginTest, ARefusedLoginMayBeTypedAgainUntilTheThirdRefusal)
{
    data.setLoginRequired(true);
    const LoginCredentials wrong{QStringLiteral("pat"), QStringLiteral("wrong")};
    const LoginCredentials right{QStringLiteral("pat"), QStringLiteral("secret")};
    const QString abort =
        QStringLiteral("You have not entered a valid User Name or Password.\rThe QEL program will be aborted.");
    struct Case {
        const char* name;
        QList<std::optional<LoginCredentials>> answers;
        Result result;
        int asked;
        int invalidShown;
        bool aborted;
    };
    // Tracing "three refusals": three wrong answers are taken, and the invalid notice shows after
    // the first and the second; the third ends the program with the abort warning, so the fourth
    // answer is never asked for. A Cancel after one refusal ends the program with no warning.
    const Case cases[] = {
        {"right after a wrong password", {wrong, right}, Result::Connected, 2, 1, false},
        {"right at the third try", {wrong, wrong, right}, Result::Connected, 3, 2, false},
        {"three refusals", {wrong, wrong, wrong, right}, Result::EndProgram, 3, 2, true},
        {"cancel after a refusal", {wrong, std::nullopt}, Result::EndProgram, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        QList<std::optional<LoginCredentials>> answers = c.answers;
        int asked = 0;
        int invalidShown = 0;
        // The second callback counts the notices that a login was invalid; every case lists at
        // least as many answers as the prompts it expects.
        login.SetLoginPrompt(
            [&] {
                ++asked;
                return answers.takeFirst();
            },
            [&] { ++invalidShown; });
        EXPECT_EQ(login.LogIn(), c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(invalidShown, c.invalidShown);
        // LoggedIn is set and the connection left open only when the login connected.
        EXPECT_EQ(Program().LoggedIn, c.result == Result::Connected);
        EXPECT_EQ(connection.isOpen(), c.result == Result::Connected);
        EXPECT_EQ(prompts.count(Kind::Warning), c.aborted ? 1 : 0);
        if (c.aborted) {
            EXPECT_EQ(prompts.lastText(), abort);
        }
    }

    // With no data path there is no set to log in to.
    Program().DataPath = QString();
    EXPECT_EQ(login.LogIn(), Result::NoDataSet);
}

// A local set's file beside a server file (or the other way round) makes no one set: the lookup
// and the front-desk programs say so and open neither.
TEST_P(CompanionLoginTest, AFolderHoldingBothKindsOfSetOpensNeither)
{
    // The stray file is the other backend's kind: the server file beside a SQLite set, or
    // "QEL2009.ADD" beside a server set.
    data.setLoginRequired(false);
    const QString stray = data.set.dataPath()
                        + (GetParam() == qel::test::Backend::SQLite ? SetDatabase::ServerFileName : QStringLiteral("QEL2009.ADD"));
    QFile file(stray);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("host=elsewhere\nport=5432\ndatabase=other\nuser=secretary\n");
    file.close();
    // Both open modes must refuse, each with exactly one error naming the two files.
    for (const qel::db::OpenMode mode : {qel::db::OpenMode::ReadOnly, qel::db::OpenMode::ReadWrite}) {
        prompts.clear();
        qel::db::Connection programConnection;
        DataSetLogin program(programConnection, mode, Caption);
        EXPECT_EQ(program.LogIn(), Result::EndProgram);
        ASSERT_EQ(prompts.count(Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("holds both \"QEL2009.ADD\"")))
            << qPrintable(prompts.lastText());
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"QEL Server.txt\""))) << qPrintable(prompts.lastText());
        EXPECT_FALSE(programConnection.isOpen());
    }
}

// A user the data folder keeps out is told that, and why, not that the set's file is missing.
TEST_P(CompanionLoginTest, AUserKeptOutOfTheDataFolderIsToldWhyNotThatTheFileIsMissing)
{
    // runAsUser needs root to switch to another operating-system user, so without root the test is
    // skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    data.setLoginRequired(false);
    const QString folder = QFileInfo(Program().DictionaryPath.str()).absolutePath();
    // Mode 0700 lets only the folder's owner in, so the login run as Nobody is refused entry to
    // the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0) << "only its owner may enter it";
    const std::string said = qel::test::runAsUser(qel::test::Nobody, [&] {
        return login.LogIn() == Result::EndProgram ? prompts.lastText().toStdString() : "connected";
    });
    // The message must name the folder and the operating-system reason, with its lines parted by
    // carriage returns.
    EXPECT_EQ(said, "The QEL data folder\r\r" + folder.toStdString()
                        + "\r\rcannot be read: Permission denied.\r\rThe QEL program will be ended.");
}

// A set at schema version 1 is refused by the read-only login and left at version 1; a read-write
// login upgrades it to schema::SchemaVersion, after which the read-only login connects.
TEST_P(CompanionLoginTest, AnOlderSetIsRefusedReadOnlyAndBroughtUpToDateReadWrite)
{
    data.setLoginRequired(false);
    data.db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 1"));
    EXPECT_EQ(login.LogIn(), Result::EndProgram);
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("earlier version")));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"Schema Version\" FROM \"DictSchemaInfo\"")).toInt(), 1);

    qel::db::Connection frontDesk;
    DataSetLogin writer(frontDesk, qel::db::OpenMode::ReadWrite, Caption);
    EXPECT_EQ(writer.LogIn(), Result::Connected);
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"Schema Version\" FROM \"DictSchemaInfo\"")).toInt(),
              schema::SchemaVersion);
    EXPECT_EQ(login.LogIn(), Result::Connected);

    // Made by a newer program: refused by both.
    data.db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = ?, \"Oldest Program Version\" = ?"),
                 {schema::SchemaVersion + 5, schema::SchemaVersion + 5});
    EXPECT_EQ(login.LogIn(), Result::EndProgram);
    EXPECT_EQ(writer.LogIn(), Result::EndProgram);
    EXPECT_EQ(prompts.count(Kind::Error), 3);
}

// A LogIn called while the prompt is still open returns Busy and does not prompt again, so the
// prompt runs once, and the flag is cleared once the outer login returns.
TEST_P(CompanionLoginTest, ASecondLoginNeverStartsWhileTheFirstIsAsking)
{
    data.setLoginRequired(true);
    std::optional<Result> nested;
    login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
        ++prompts_seen;
        EXPECT_TRUE(login.LoginInProgress());
        nested = login.LogIn(); // the idle event fires again while the window is open
        return LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    });
    EXPECT_EQ(login.LogIn(), Result::Connected);
    EXPECT_EQ(prompts_seen, 1);
    ASSERT_TRUE(nested);
    EXPECT_EQ(*nested, Result::Busy);
    EXPECT_FALSE(login.LoginInProgress());
}

TEST_P(CompanionLoginTest, TheProgramsConnectionRefusesEveryWrite)
{
    data.setLoginRequired(false);
    const qint32 family = data.addFamily(QStringLiteral("Anderson"));
    ASSERT_EQ(login.LogIn(), Result::Connected);
    // Plain SQL through the read-only connection throws DatabaseError, whether it updates or
    // deletes.
    EXPECT_THROW(connection.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = ?"), {QStringLiteral("X")}),
                 qel::db::DatabaseError);
    EXPECT_THROW(connection.exec(QStringLiteral("DELETE FROM \"DictUsers\"")), qel::db::DatabaseError);

    qel::db::Table families(connection, *schema::findTable(QStringLiteral("FamilyRecords")));
    families.open();
    families.edit();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("Zeller"));
    // Posting an edit or an insert through a Table on that connection throws; cancel() after each
    // throw leaves the table's edit state before the next step.
    EXPECT_THROW(families.post(), qel::db::Error);
    families.cancel();
    families.insert();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("New"));
    EXPECT_THROW(families.post(), qel::db::Error);
    families.cancel();
    families.close();
    // Read back through the test's own database, the family keeps its name and no row was added.
    EXPECT_EQ(data.value(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), QStringLiteral("Family ID Num"), family)
                  .toString(),
              QStringLiteral("Anderson"));
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt(), 1);
}


QEL_ON_EVERY_BACKEND(CompanionLoginTest);

} // namespace
