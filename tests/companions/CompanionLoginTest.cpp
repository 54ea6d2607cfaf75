#include "support/Backends.h"
#include "LookupSet.h"

#include "companions/CompanionLogin.h"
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
using Result = CompanionLogin::Result;

class CompanionLoginTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_REQUIRE_BACKEND(); }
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
    CompanionLogin login{connection, qel::db::OpenMode::ReadOnly};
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
    const Case cases[] = {
        {"pat", false, false, false, "Full Access"},
        {"GENE", false, false, false, "General Access"}, // the name in any case
        {"ann", false, false, false, "Attendance Only"},
    };
    for (const Case& c : cases) {
        answer(LoginCredentials{QString::fromLatin1(c.user), QStringLiteral("secret")});
        ASSERT_EQ(login.SetDataPath(), Result::Connected) << c.user;
        EXPECT_TRUE(Program().LoginRequired);
        EXPECT_TRUE(Program().LoggedIn);
        EXPECT_EQ(Program().UserGroup, QString::fromLatin1(c.group));
        EXPECT_EQ(Program().AdminUser, c.admin) << c.user;
        EXPECT_EQ(Program().SuperUser, c.super) << c.user;
        EXPECT_EQ(login.Rights().UserAdministration, c.userAdministration) << c.user;
        EXPECT_TRUE(login.Rights().Logout);
    }
    DataSetUsers(data.db).changePassword(QStringLiteral("admin"), QStringLiteral("boss"));
    answer(LoginCredentials{QStringLiteral("admin"), QStringLiteral("boss")});
    ASSERT_EQ(login.SetDataPath(), Result::Connected);
    EXPECT_TRUE(Program().AdminUser);
    EXPECT_TRUE(login.Rights().UserAdministration);
    EXPECT_EQ(prompts.count(Kind::Warning), 0);
}

TEST_P(CompanionLoginTest, WithoutLoginTheSetRunsAsTheMainProgramRunsItAndNeverAsks)
{
    data.setLoginRequired(false);
    Program().UserGroup = QStringLiteral("General Access"); // left from an earlier login
    answer(LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")});
    ASSERT_EQ(login.SetDataPath(), Result::Connected);
    EXPECT_EQ(prompts_seen, 0);
    EXPECT_FALSE(Program().LoginRequired);
    EXPECT_FALSE(Program().LoggedIn);
    EXPECT_TRUE(Program().UserGroup.isEmpty());
    EXPECT_TRUE(Program().AdminUser);
    EXPECT_TRUE(login.Rights().UserAdministration);
    EXPECT_FALSE(login.Rights().Logout);
    EXPECT_EQ(connection.accessPolicy(), nullptr);
    EXPECT_TRUE(connection.isReadOnly());
}

TEST_P(CompanionLoginTest, OneAttemptWrongOrCancelledEndsTheProgram)
{
    data.setLoginRequired(true);
    answer(LoginCredentials{QStringLiteral("pat"), QStringLiteral("wrong")});
    EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
    EXPECT_EQ(prompts_seen, 1);
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("You have not entered a valid User Name or Password.\rThe QEL program will be aborted."));
    EXPECT_FALSE(Program().LoggedIn);
    EXPECT_FALSE(connection.isOpen());

    answer(LoginCredentials{QStringLiteral("nobody"), QStringLiteral("secret")});
    EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
    EXPECT_EQ(prompts.count(Kind::Warning), 2);

    // Cancel ends it without a word.
    answer(std::nullopt);
    EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
    EXPECT_EQ(prompts.count(Kind::Warning), 2);
    EXPECT_FALSE(connection.isOpen());

    Program().DataPath = QString();
    EXPECT_EQ(login.SetDataPath(), Result::NoDataSet);
}

// A user the data folder keeps out is told that, and why, not that the set's file is missing.
TEST_P(CompanionLoginTest, AUserKeptOutOfTheDataFolderIsToldWhyNotThatTheFileIsMissing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    data.setLoginRequired(false);
    const QString folder = QFileInfo(Program().DictionaryPath.str()).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0) << "only its owner may enter it";
    const std::string said = qel::test::runAsUser(qel::test::Nobody, [&] {
        return login.SetDataPath() == Result::EndProgram ? prompts.lastText().toStdString() : "connected";
    });
    EXPECT_EQ(said, "The QEL data folder\r\r" + folder.toStdString()
                        + "\r\rcannot be read: Permission denied.\r\rThe QEL program will be ended.");
}

TEST_P(CompanionLoginTest, AnOlderSetIsRefusedReadOnlyAndBroughtUpToDateReadWrite)
{
    data.setLoginRequired(false);
    data.db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = 1"));
    EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
    ASSERT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("earlier version")));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"Schema Version\" FROM \"DictSchemaInfo\"")).toInt(), 1);

    qel::db::Connection frontDesk;
    CompanionLogin writer(frontDesk, qel::db::OpenMode::ReadWrite);
    EXPECT_EQ(writer.SetDataPath(), Result::Connected);
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT \"Schema Version\" FROM \"DictSchemaInfo\"")).toInt(),
              schema::SchemaVersion);
    EXPECT_EQ(login.SetDataPath(), Result::Connected);

    // Made by a newer program: refused by both.
    data.db.exec(QStringLiteral("UPDATE \"DictSchemaInfo\" SET \"Schema Version\" = ?, \"Oldest Program Version\" = ?"),
                 {schema::SchemaVersion + 5, schema::SchemaVersion + 5});
    EXPECT_EQ(login.SetDataPath(), Result::EndProgram);
    EXPECT_EQ(writer.SetDataPath(), Result::EndProgram);
    EXPECT_EQ(prompts.count(Kind::Error), 3);
}

TEST_P(CompanionLoginTest, ASecondLoginNeverStartsWhileTheFirstIsAsking)
{
    data.setLoginRequired(true);
    std::optional<Result> nested;
    login.SetLoginPrompt([&]() -> std::optional<LoginCredentials> {
        ++prompts_seen;
        EXPECT_TRUE(login.LoginInProgress());
        nested = login.SetDataPath(); // the idle event fires again while the window is open
        return LoginCredentials{QStringLiteral("pat"), QStringLiteral("secret")};
    });
    EXPECT_EQ(login.SetDataPath(), Result::Connected);
    EXPECT_EQ(prompts_seen, 1);
    ASSERT_TRUE(nested);
    EXPECT_EQ(*nested, Result::Busy);
    EXPECT_FALSE(login.LoginInProgress());
}

TEST_P(CompanionLoginTest, TheProgramsConnectionRefusesEveryWrite)
{
    data.setLoginRequired(false);
    const qint32 family = data.addFamily(QStringLiteral("Anderson"));
    ASSERT_EQ(login.SetDataPath(), Result::Connected);
    EXPECT_THROW(connection.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Family Name\" = ?"), {QStringLiteral("X")}),
                 qel::db::DatabaseError);
    EXPECT_THROW(connection.exec(QStringLiteral("DELETE FROM \"DictUsers\"")), qel::db::DatabaseError);

    qel::db::Table families(connection, *schema::findTable(QStringLiteral("FamilyRecords")));
    families.open();
    families.edit();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("Zeller"));
    EXPECT_THROW(families.post(), qel::db::Error);
    families.cancel();
    families.insert();
    families.setValue(QStringLiteral("Family Name"), QStringLiteral("New"));
    EXPECT_THROW(families.post(), qel::db::Error);
    families.cancel();
    families.close();
    EXPECT_EQ(data.value(QStringLiteral("FamilyRecords"), QStringLiteral("Family Name"), QStringLiteral("Family ID Num"), family)
                  .toString(),
              QStringLiteral("Anderson"));
    EXPECT_EQ(data.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt(), 1);
}


QEL_ON_EVERY_BACKEND(CompanionLoginTest);

} // namespace
