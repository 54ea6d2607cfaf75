/*
 * Tests DataSetUsers on a freshly opened data set for each backend the test is given. SetUp checks
 * and opens the fixture set into db, then adds "Pastor Jim" with password "Shepherd" to "Full
 * Access", so every test starts with that user beside whatever the set already holds. The tests
 * cover how logins are checked as typed, how passwords are stored, adding, listing and removing
 * users with the refusals, the login-required switch, and the cost of refusing an unknown name.
 */
#include "core/users/DataSetUsers.h"
#include "core/users/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include "support/DataSetFixture.h"
#include "support/QuickPasswordHashes.h"


#include <gtest/gtest.h>


using namespace qel::core;
using qel::db::Connection;

class DataSetUsersTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Stops the test before open() when the fixture could not be made, and shows the fixture's
        // error.
        ASSERT_TRUE(set.isValid()) << set.error().toStdString();
        set.open(db);
        users.addUser(QStringLiteral("Pastor Jim"), QStringLiteral("Shepherd"), QStringLiteral("Full Access"));
    }

    // Members are built in declaration order: set takes the backend from GetParam(), and users is
    // built on db before SetUp opens db into the set.
    qel::test::DataSetFixture set{GetParam()};
    Connection db;
    DataSetUsers users{db};
};

TEST_P(DataSetUsersTest, VerifiesLoginsAsThePasswordBoxesDeliverThem)
{
    struct Case {
        const char* user;
        const char* password;
        bool accepted;
    };
    // Stored as "Shepherd", the password matches "shepherd" and "SHEPHERD" but not "shepherd2" or
    // an empty box. "Jose" is refused because the accent is not stripped: only case is ignored.
    const Case cases[] = {
        {"Pastor Jim", "shepherd", true},
        {"pastor jim", "SHEPHERD", true},   // names without regard to case; passwords lower-cased as typed
        {"Pastor Jim", "shepherd2", false},
        {"Pastor Jim", "", false},
        {"Nobody", "shepherd", false},
        {"", "", false},
        {"JOSÉ", "psalm", true},            // accented capitals too, on either engine
        {"josé", "psalm", true},
        {"Jose", "psalm", false},
    };
    // Added before the loop because the last three cases log in as this user.
    users.addUser(QStringLiteral("José"), QStringLiteral("Psalm"), QStringLiteral("Full Access"));
    for (const auto& c : cases) {
        const auto group = users.verifyLogin(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        // Streams the case's name and password, so a failure shows which row of the table broke.
        EXPECT_EQ(group.has_value(), c.accepted) << c.user << " / " << c.password;
        if (c.accepted) {
            EXPECT_EQ(*group, QStringLiteral("Full Access"));
        }
    }

    // A password box holds 20 characters: whatever was typed beyond them never counted.
    users.changePassword(QStringLiteral("Pastor Jim"), QStringLiteral("abcdefghijklmnopqrstUVWXYZ"));
    // The 26-character password counts only as its first 20 characters, "abcdefghijklmnopqrst".
    // The next check types "ABCDEFGHIJKLMNOPQRST" plus two extra characters and is still accepted,
    // because case is ignored and the extras are cut off.
    EXPECT_TRUE(users.verifyLogin(QStringLiteral("Pastor Jim"), QStringLiteral("abcdefghijklmnopqrst")));
    EXPECT_TRUE(users.verifyLogin(QStringLiteral("Pastor Jim"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTxx")));
    EXPECT_FALSE(users.verifyLogin(QStringLiteral("Pastor Jim"), QStringLiteral("shepherd")));

    // Nothing in the clear: the stored value is a salted Argon2id hash.
    const QString stored = db.scalar(QStringLiteral("SELECT \"Password Hash\" FROM \"DictUsers\" WHERE \"User Name\" = ?"),
                                     {QStringLiteral("Pastor Jim")})
                               .toString();
    // A fragment of the plain password must not appear anywhere in the stored value.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("abcdefghij")));
    // Two hashes of the same password differ, so each hash gets its own salt.
    EXPECT_NE(HashPassword(QStringLiteral("same")), HashPassword(QStringLiteral("same")));
}

TEST_P(DataSetUsersTest, AddsListsAndRemovesUsersOfTheGroups)
{
    users.addUser(QStringLiteral("alice"), QStringLiteral("x"), QStringLiteral("Attendance Only"));
    // An empty password is stored for Bob, and logging in with an empty box then succeeds.
    users.addUser(QStringLiteral("Bob"), QString(), QStringLiteral("Attendance Only")); // an empty password is allowed
    // Both lists come back ordered without regard to case: "alice" sorts before "Bob", and "admin"
    // comes from the fixture set.
    EXPECT_EQ(users.usersOfGroup(QStringLiteral("Attendance Only")), (QStringList{"alice", "Bob"}));
    EXPECT_EQ(users.users(), (QStringList{"admin", "alice", "Bob", "Pastor Jim"}));
    EXPECT_EQ(users.groupOfUser(QStringLiteral("BOB")), QStringLiteral("Attendance Only"));
    EXPECT_TRUE(users.verifyLogin(QStringLiteral("bob"), QString()));
    EXPECT_EQ(users.userCount(QStringLiteral("Administrative")), 1);

    struct Refused {
        const char* user;
        const char* group;
    };
    // Each add is refused: a name that differs from an existing one only in case, a group that is
    // not in the dictionary, and a name of blanks.
    for (const Refused& r : {Refused{"ALICE", "Full Access"}, Refused{"carol", "Deacons"}, Refused{"  ", "Full Access"}})
        EXPECT_THROW(users.addUser(QString::fromLatin1(r.user), QStringLiteral("pw"), QString::fromLatin1(r.group)),
                     qel::db::ValidationError)
            << r.user;

    // Removal matches the name without regard to case. After it, removing the user again or
    // changing the user's password throws ValidationError.
    users.removeUser(QStringLiteral("Alice"));
    EXPECT_EQ(users.usersOfGroup(QStringLiteral("Attendance Only")), QStringList{QStringLiteral("Bob")});
    EXPECT_THROW(users.removeUser(QStringLiteral("alice")), qel::db::ValidationError);
    EXPECT_THROW(users.changePassword(QStringLiteral("alice"), QStringLiteral("pw")), qel::db::ValidationError);
}

TEST_P(DataSetUsersTest, LoginRequiredSwitchesBothProperties)
{
    // A new set starts with login required.
    ASSERT_TRUE(users.loginRequired());
    users.setLoginRequired(false);
    EXPECT_FALSE(users.loginRequired());
    EXPECT_FALSE(users.verifyAccessRights());
    users.setLoginRequired(true);
    EXPECT_TRUE(users.loginRequired());
    EXPECT_TRUE(users.verifyAccessRights());
}

TEST_P(DataSetUsersTest, AnUnknownUserNameIsCheckedAgainstAHashOfTheSameCost)
{
    // Refusing an unknown name does the work of a password check, at the cost real hashes have, so
    // the answer's time does not tell which names exist.
    const qel::test::ProgramPasswordHashes programCost;
    // An unknown name is checked against UnknownUserHash(), which must carry the same cost as a
    // fresh hash and must match no guess.
    EXPECT_TRUE(HashHasCurrentCost(UnknownUserHash()));
    EXPECT_TRUE(HashHasCurrentCost(HashPassword(QStringLiteral("guess"))));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("guess"), UnknownUserHash()));
    EXPECT_FALSE(users.verifyLogin(QStringLiteral("Nobody Here"), QStringLiteral("guess")));
}

QEL_ON_EVERY_BACKEND(DataSetUsersTest);
