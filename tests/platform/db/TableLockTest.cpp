/*
 * Tests the locks that let several programs and workstations share one data set: shared uses of a
 * table stand together, and a sole (exclusive) use is refused while any other use stands and
 * refuses every other use while it stands. The checks go through Table objects, TableLock calls on
 * two connections of one database, and, for a local set, the lock files themselves, which a forked
 * child takes directly with flock. Session files name the holders, so a refused sole use can list
 * them. Further tests switch operating-system users to check lock files in folders that are
 * shared, or that may only be read.
 */
#include "support/Backends.h"
#include "PeopleFixture.h"

#include "platform/db/Table.h"
#include "platform/db/TableLock.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QSysInfo>

#include <string>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qel::db;
using qel::test::runAsUser;

namespace {

// Both connections open the same SQLite file in a fresh folder; second_ opens only after seeding,
// so it finds the seeded tables already there.
class TableLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        first_.openSqlite(folder_.file(QStringLiteral("QEL2009.ADD")));
        qel::test::seedPeople(first_);
        second_.openSqlite(folder_.file(QStringLiteral("QEL2009.ADD")));
    }
    qel::test::TempFolder folder_;
    Connection first_;
    Connection second_; // another workstation
};

// Table objects on two connections stand in for two workstations that both open Families.
TEST_F(TableLockTest, SoleUseExcludesEveryOtherOpening)
{
    Table shared(first_, qel::test::familiesDef());
    Table alsoShared(second_, qel::test::familiesDef());
    Table sole(second_, qel::test::familiesDef());
    sole.setExclusive(true);

    shared.open();
    alsoShared.open(); // shared with shared is fine
    // One shared holder on the other connection is enough to refuse the sole use, and the refused
    // Table stays closed.
    EXPECT_THROW(sole.open(), LockError);
    EXPECT_FALSE(sole.isOpen());
    shared.close();
    // alsoShared still holds Families, so closing only one of the two shared uses does not let the
    // sole use in.
    EXPECT_THROW(sole.open(), LockError);
    alsoShared.close();
    sole.open();
    EXPECT_THROW(shared.open(), LockError);
    // A sole use of Families does not stop People from opening, even on the first connection.
    Table otherTable(first_, qel::test::peopleDef()); // locks are per table
    otherTable.open();
    sole.close();
    shared.open();
}

class TableLockEngineTest : public ::testing::TestWithParam<qel::test::Backend> {};

// The same exclusion rules, checked on each backend through TableLock, with openPeer standing in
// for a second program on the same database.
TEST_P(TableLockEngineTest, EveryHolderExcludesTheOthersAsLockFilesDo)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& program = database.connection();
    qel::test::seedPeople(program);
    Connection otherProgram;
    database.openPeer(otherProgram);
    const QString table = QStringLiteral("Families");

    // Two tables of one program: sole use is refused while the program's own shared lock stands.
    auto shared = TableLock::acquire(program, table, LockMode::Shared);
    auto alsoShared = TableLock::acquire(program, table, LockMode::Shared);
    // The program's own shared lock blocks its exclusive request, just as another program's would.
    EXPECT_THROW(TableLock::acquire(program, table, LockMode::Exclusive), LockError);
    EXPECT_THROW(TableLock::acquire(otherProgram, table, LockMode::Exclusive), LockError);
    shared.reset();
    // Releasing one of two shared locks is not enough; the exclusive request waits for the last
    // one.
    EXPECT_THROW(TableLock::acquire(program, table, LockMode::Exclusive), LockError);
    alsoShared.reset();

    // The other program's sole use keeps this one out, then serves it once let go.
    auto sole = TableLock::acquire(otherProgram, table, LockMode::Exclusive);
    EXPECT_THROW(TableLock::acquire(program, table, LockMode::Shared), LockError);
    EXPECT_THROW(TableLock::acquire(otherProgram, table, LockMode::Shared), LockError);
    // An exclusive lock on People is given while Families is held exclusively by the other
    // program.
    auto otherTable = TableLock::acquire(program, QStringLiteral("People"), LockMode::Exclusive);
    sole.reset();
    auto mine = TableLock::acquire(program, table, LockMode::Exclusive);
    // A second exclusive request on the same table is refused, even from the program that already
    // holds it.
    EXPECT_THROW(TableLock::acquire(program, table, LockMode::Exclusive), LockError);
    EXPECT_THROW(TableLock::acquire(otherProgram, table, LockMode::Shared), LockError);
    mine.reset();
    // Once mine is reset, the other program can take a shared lock again.
    EXPECT_NO_THROW(TableLock::acquire(otherProgram, table, LockMode::Shared));
}

TEST_P(TableLockEngineTest, ARefusedSoleUseNamesTheProgramsThatHoldTheSet)
{
    qel::test::BackendDatabase database;
    QEL_OPEN_BACKEND(database);
    Connection& program = database.connection();
    qel::test::seedPeople(program);
    const QString table = QStringLiteral("Families");
    // The program itself holds People, so its own session exists; the holders of Families must
    // still leave it out.
    auto mine = TableLock::acquire(program, QStringLiteral("People"), LockMode::Shared);

    // The front desk of another workstation has the set open; a server names its session by the
    // program, a local set's session file says the same.
    const QString thisProgram = QCoreApplication::applicationName();
    // The application name is changed before openPeer so that frontDesk's session carries it; it
    // is restored right after, so the program's own later calls go under the test's name.
    QCoreApplication::setApplicationName(QStringLiteral("QELFrontDesk2009"));
    Connection frontDesk;
    database.openPeer(frontDesk);
    auto held = TableLock::acquire(frontDesk, table, LockMode::Shared);
    QCoreApplication::setApplicationName(thisProgram);
    // A server names the session by its login first, then by what the session calls itself, quoted.
    QString named = QStringLiteral("QELFrontDesk2009 on %1").arg(QSysInfo::machineHostName());
    if (GetParam() == qel::test::Backend::PostgreSQL) {
        // On PostgreSQL the expected name is the session's login, then the application_name set
        // here, in quotes.
        frontDesk.exec(QStringLiteral("SET application_name = 'QELFrontDesk2009 on desk-2'"));
        named = frontDesk.scalar(QStringLiteral("SELECT session_user")).toString()
              + QStringLiteral(" (its session says \"QELFrontDesk2009 on desk-2\")");
    }

    try {
        TableLock::acquire(program, table, LockMode::Exclusive);
        ADD_FAILURE() << "sole use was given";
    } catch (const LockError& e) {
        // The message breaks lines with \r, and each holder follows "Connected now:" on its own
        // line, indented by four spaces.
        EXPECT_EQ(e.userMessage(), QStringLiteral("The table Families is in use by another user and cannot be opened "
                                                  "for sole use.\r\rConnected now:\r    ")
                                       + named);
    }
    EXPECT_EQ(TableLock::holders(program, table), QStringList{named}) << "this program is not among the others";

    // Gone, it is named no more, and a refusal by this program's own use names no one.
    held.reset();
    EXPECT_TRUE(TableLock::holders(program, table).isEmpty());
    auto ownUse = TableLock::acquire(program, table, LockMode::Shared);
    try {
        TableLock::acquire(program, table, LockMode::Exclusive);
        ADD_FAILURE() << "sole use was given";
    } catch (const LockError& e) {
        // The refusal comes from the program's own shared lock, so no list of other holders is
        // added.
        EXPECT_FALSE(e.userMessage().contains(QStringLiteral("Connected now"))) << qPrintable(e.userMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TableLockEngineTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

// The lock file is taken by a separate process, not through TableLock, to show that a flock held
// by another program is honoured and is dropped when that process dies.
TEST_F(TableLockTest, ALockDiesWithItsProcess)
{
    // A child holds the table shared, as another program would, and is then killed.
    const QByteArray path = QFile::encodeName(TableLock::lockFilePath(folder_.path(), QStringLiteral("Families")));
    // The pipe makes the parent wait until the child really holds the lock; without it,
    // sole.open() could run before the child has locked and pass by chance.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0666);
        // The child sends 'y' only when it has both opened the file and taken a shared flock.
        const char ok = (fd >= 0 && ::flock(fd, LOCK_SH) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // The child then holds the lock until it is killed.
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    Table sole(first_, qel::test::familiesDef());
    sole.setExclusive(true);
    EXPECT_THROW(sole.open(), LockError);

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    sole.open();
    EXPECT_TRUE(sole.isOpen());
}

// A session file named and written as a living program's would be, but with no lock held on it.
TEST_F(TableLockTest, ASessionFileLeftByAProgramThatDiedNamesNoOneAndGoes)
{
    // What a program killed while it had the set open leaves: its name, and no lock on it.
    const QString left = folder_.file(QStringLiteral("Session desk-9 4242-1.lck"));
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QEL2009 on desk-9");
    }
    // Taking any lock clears the unlocked session file: it names no holder and is deleted.
    auto mine = TableLock::acquire(first_, QStringLiteral("Families"), LockMode::Shared);
    EXPECT_TRUE(TableLock::holders(first_, QStringLiteral("Families")).isEmpty());
    EXPECT_FALSE(QFile::exists(left));

    // A workstation's own file names it no more once its last table goes, none is held for a sole
    // use, and the file goes with the connection.
    auto other = TableLock::acquire(second_, QStringLiteral("People"), LockMode::Shared);
    // One session file for each connection that holds a table.
    EXPECT_EQ(QDir(folder_.path()).entryList({QStringLiteral("Session *.lck")}).size(), 2);
    other.reset();
    mine.reset();
    auto sole = TableLock::acquire(second_, QStringLiteral("People"), LockMode::Exclusive);
    // first_ released its last table, so its session file no longer names it, and a sole use by
    // second_ does not count second_ itself.
    EXPECT_TRUE(TableLock::holders(second_, QStringLiteral("Families")).isEmpty());
    second_.close();
    // Closing second_ removes its own file; an empty list also shows that first_ left no session
    // file behind.
    EXPECT_TRUE(QDir(folder_.path()).entryList({QStringLiteral("Session *.lck")}).isEmpty());
}

// Returns "taken", or the message of the refusal, as a std::string that runAsUser can hand back;
// the caller keeps no lock.
std::string takeExclusive(const QString& folder, const QString& table)
{
    try {
        TableLock::acquireInFolder(folder, table, LockMode::Exclusive);
        return "taken";
    } catch (const LockError& e) {
        return e.userMessage().toStdString();
    }
}

TEST_F(TableLockTest, LockFilesServeEveryUserOfTheDataFolder)
{
    // Only root can switch to the other user ids used below.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    const QString folder = folder_.path();
    // The folder is opened to every user, as a data folder shared by several users would be.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0) << "a data folder shared by its users";
    constexpr uid_t Second = 65534;
    constexpr uid_t Third = 65533;

    // A lock file made by this user under a restrictive umask.
    const mode_t oldMask = ::umask(022);
    {
        Table families(first_, qel::test::familiesDef());
        families.open();
    }
    ::umask(oldMask);
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(TableLock::lockFilePath(folder, QStringLiteral("Families"))).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0666u);
    EXPECT_EQ(runAsUser(Second, [&] { return takeExclusive(folder, QStringLiteral("Families")); }), "taken");

    // A lock file an older program left readable only: a lock needs no write access.
    const QString old = TableLock::lockFilePath(folder, QStringLiteral("People"));
    // A lock file owned by this user that others may only read, yet the second user still takes
    // its lock.
    ASSERT_TRUE(QFile(old).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther));
    EXPECT_EQ(runAsUser(Second, [&] { return takeExclusive(folder, QStringLiteral("People")); }), "taken");

    // One other user makes the lock file, a third takes it, and the lock still excludes.
    EXPECT_EQ(runAsUser(Second, [&] { return takeExclusive(folder, QStringLiteral("Offices")); }), "taken");
    EXPECT_EQ(runAsUser(Third, [&] { return takeExclusive(folder, QStringLiteral("Offices")); }), "taken");
    const auto held = TableLock::acquireInFolder(folder, QStringLiteral("Offices"), LockMode::Shared);
    // While this process holds Offices shared, the third user's sole use is refused.
    EXPECT_NE(runAsUser(Third, [&] { return takeExclusive(folder, QStringLiteral("Offices")); }), "taken");
}

} // namespace

namespace {

TEST_F(TableLockTest, AReaderOfAFolderItMayOnlyReadReadsWithoutALockFileAndIsToldOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second operating-system user needs root to switch users";
    const QString folder = folder_.path();
    // Other users may read the folder but cannot create files in it, so the reader cannot make any
    // lock file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0) << "others may only read the folder";
    // Existing lock files are removed so the reader cannot use one that is already there.
    for (const QString& lock : QDir(folder).entryList({QStringLiteral("*.lck")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(lock)));
    constexpr uid_t Reader = 65534;

    const std::string answer = runAsUser(Reader, [&] {
        std::string seen;
        try {
            Connection reader;
            reader.openSqlite(QDir(folder).filePath(QStringLiteral("QEL2009.ADD")), OpenMode::ReadOnly);
            for (const TableDef& def : {qel::test::familiesDef(), qel::test::peopleDef()}) {
                Table table(reader, def);
                table.open();
                seen += def.name.toStdString() + " " + std::to_string(table.recordCount()) + "; ";
            }
        } catch (const Error& e) {
            seen += e.userMessage().toStdString() + "; ";
        }
        // The first call returns a notice that mentions "read-only"; the second returns none, so
        // the user is told only once.
        const std::optional<QString> notice = TableLock::readOnlyFolderNotice(folder);
        seen += notice && notice->contains(QStringLiteral("read-only")) ? "told; " : "not told; ";
        seen += TableLock::readOnlyFolderNotice(folder) ? "told again; " : "once; ";
        // Sole use is never promised without its lock.
        seen += takeExclusive(folder, QStringLiteral("Families")) == "taken" ? "sole use" : "no sole use";
        return seen;
    });
    // The counts the reader should have seen, read through first_.
    std::string expected;
    for (const TableDef& def : {qel::test::familiesDef(), qel::test::peopleDef()})
        expected += def.name.toStdString() + " "
                    + first_.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(def.name)).toString().toStdString()
                    + "; ";
    EXPECT_EQ(answer, expected + "told; once; no sole use");
    // The read-only reader left no lock file behind.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.lck")}, QDir::Files).isEmpty());

    // Where the lock file can be made, nothing is said.
    Table families(first_, qel::test::familiesDef());
    families.open();
    // The owner can make the lock file here, so no notice is given.
    EXPECT_EQ(TableLock::readOnlyFolderNotice(folder), std::nullopt);
}

} // namespace
