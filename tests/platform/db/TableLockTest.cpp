#include "PeopleFixture.h"

#include "platform/db/Table.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qel::db;

namespace {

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

TEST_F(TableLockTest, SoleUseExcludesEveryOtherOpening)
{
    Table shared(first_, qel::test::familiesDef());
    Table alsoShared(second_, qel::test::familiesDef());
    Table sole(second_, qel::test::familiesDef());
    sole.setExclusive(true);

    shared.open();
    alsoShared.open(); // shared with shared is fine
    EXPECT_THROW(sole.open(), LockError);
    EXPECT_FALSE(sole.isOpen());
    shared.close();
    EXPECT_THROW(sole.open(), LockError);
    alsoShared.close();
    sole.open();
    EXPECT_THROW(shared.open(), LockError);
    Table otherTable(first_, qel::test::peopleDef()); // locks are per table
    otherTable.open();
    sole.close();
    shared.open();
}

TEST_F(TableLockTest, ALockDiesWithItsProcess)
{
    // A child holds the table shared, as another program would, and is then killed.
    const QByteArray path = QFile::encodeName(TableLock::lockFilePath(folder_.path(), QStringLiteral("Families")));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0666);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_SH) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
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

} // namespace
