// A program's session file in a local set's data folder, made as the program takes the set, beside
// the files of other workstations' programs: a start never waits on them nor removes them, and what
// another file holds is named on one line.

#include "platform/db/SessionFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString SessionMask = QStringLiteral("Session *.lck");

// Another program that opens each new session file and locks it as soon as it is made, here in
// the moment between the file's making and its maker's own lock: flock locks belong to an open
// file, so a second opening in this process holds one as another process would.
struct SessionSquatter {
    std::atomic<bool> armed{false};
    std::mutex mutex;
    std::vector<int> held;
    std::vector<QString> files;

    void release()
    {
        const std::lock_guard guard(mutex);
        for (int fd : held)
            ::close(fd);
        held.clear();
    }
};

SessionSquatter& squatter()
{
    static SessionSquatter instance;
    return instance;
}

int realFlock(int fd, int operation)
{
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

// A file this process holds by `fd`, by its path.
QString pathOf(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

} // namespace

// Every flock of the test program comes here first; while the squatter is armed, it locks the next
// new session file ahead of its maker.
extern "C" int flock(int fd, int operation)
{
    SessionSquatter& s = squatter();
    if (operation & LOCK_EX) {
        const QString path = pathOf(fd);
        if (QFileInfo(path).fileName().startsWith(QLatin1String("Session ")) && s.armed.exchange(false)) {
            const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (other >= 0 && realFlock(other, LOCK_SH) == 0) {
                const std::lock_guard guard(s.mutex);
                s.held.push_back(other);
                s.files.push_back(QFileInfo(path).fileName());
            }
        }
    }
    return realFlock(fd, operation);
}

namespace {

class SessionFilesTest : public ::testing::Test {
protected:
    // The programs' connections close.
    void TearDown() override
    {
        qel::db::dropSessionFiles(&programA);
        qel::db::dropSessionFiles(&programB);
    }

    QStringList sessionFiles() const { return QDir(folder.path()).entryList({SessionMask}, QDir::Files); }

    // Makes `name` in the folder holding `text`, held as a live program holds its file; the
    // returned descriptor lets go when closed.
    int liveSessionFile(const QString& name, const QByteArray& text) const
    {
        const int fd = ::open(QFile::encodeName(folder.file(name)).constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(realFlock(fd, LOCK_EX), 0);
        EXPECT_EQ(::write(fd, text.constData(), size_t(text.size())), text.size());
        return fd;
    }

    qel::test::TempFolder folder;
    const int programA = 0;
    const int programB = 0;
};

// Another workstation of this one's name ran its program under this process number and took the
// name this program would take next: its file stays, and this program takes one of its own.
TEST_F(SessionFilesTest, AStartLeavesAFileOfItsNameToTheProgramThatMadeIt)
{
    const auto first = qel::db::keepSessionFile(&programA, folder.path(), QStringLiteral("QEL2009 on desk-1"));
    ASSERT_NE(first, nullptr);
    const QStringList made = sessionFiles();
    ASSERT_EQ(made.size(), 1);
    // The same name with the next count: what this program would make next.
    const QRegularExpression count(QStringLiteral("-(\\d+)\\.lck$"));
    const QRegularExpressionMatch found = count.match(made.first());
    ASSERT_TRUE(found.hasMatch()) << qPrintable(made.first());
    QString next = made.first();
    next.replace(count, QStringLiteral("-%1.lck").arg(found.captured(1).toInt() + 1));
    const int other = liveSessionFile(next, "QEL2009 on desk-1");

    const auto second = qel::db::keepSessionFile(&programB, folder.path(), QStringLiteral("QELLookup2009 on desk-1"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(QFile::exists(folder.file(next))) << "another program's live session file was removed";
    EXPECT_EQ(sessionFiles().size(), 3);
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()),
              (QStringList{QStringLiteral("QEL2009 on desk-1")}));
    EXPECT_EQ(qel::db::otherSessions(&programA, folder.path()),
              (QStringList{QStringLiteral("QEL2009 on desk-1"), QStringLiteral("QELLookup2009 on desk-1")}));
    ::close(other);
}

// Whoever opens the new file and locks it first keeps it for as long as they like: the start goes
// on at once with a file of another name, which names it to the others.
TEST_F(SessionFilesTest, AStartDoesNotWaitForWhoeverLockedItsNewFile)
{
    SessionSquatter& s = squatter();
    s.files.clear();
    s.armed = true;
    auto taking = std::async(std::launch::async, [&] {
        return qel::db::keepSessionFile(&programA, folder.path(), QStringLiteral("QEL2009 on desk-1"));
    });
    const bool tookItAtOnce = taking.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    if (!tookItAtOnce)
        s.release(); // lets the waiting start go on, so that the test ends
    const auto file = taking.get();
    EXPECT_TRUE(tookItAtOnce) << "the start waited for the other lock";
    ASSERT_EQ(s.files.size(), 1u) << "nobody locked the new file first";

    const QStringList left = sessionFiles();
    EXPECT_FALSE(left.contains(s.files.front())) << "the file another holds was left behind";
    ASSERT_NE(file, nullptr) << "the start went on without a session file";
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()), QStringList{QStringLiteral("QEL2009 on desk-1")});
    s.release();
}

// A program keeps its file between its tables, naming no one; a look may remove it then, and the
// next hold names the program again, never waiting for the look. The file goes as the connection
// closes, or when its last hold goes after that.
TEST_F(SessionFilesTest, AFileLetGoBetweenTablesNamesNoOneAndComesBackWithTheNextHold)
{
    const QString program = QStringLiteral("QEL2009 on desk-1");
    const QStringList named{program};
    auto hold = qel::db::keepSessionFile(&programA, folder.path(), program);
    ASSERT_NE(hold, nullptr);
    const QStringList made = sessionFiles();
    ASSERT_EQ(made.size(), 1);

    // Let go and held again with no look between: the same file, named again.
    hold.reset();
    auto alsoHeld = qel::db::keepSessionFile(&programA, folder.path(), program);
    hold = qel::db::keepSessionFile(&programA, folder.path(), program);
    alsoHeld.reset(); // one of two holds goes: the file is still held
    EXPECT_EQ(sessionFiles(), made);
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()), named);

    // A look while it is let go names no one and removes it; the next hold makes another.
    hold.reset();
    EXPECT_TRUE(qel::db::otherSessions(&programB, folder.path()).isEmpty());
    EXPECT_TRUE(sessionFiles().isEmpty());
    hold = qel::db::keepSessionFile(&programA, folder.path(), program);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()), named);

    // A look still reading it as the next hold comes: the hold goes on with another file at once.
    hold.reset();
    const QString looked = sessionFiles().value(0);
    const int look = ::open(QFile::encodeName(folder.file(looked)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(look, 0);
    ASSERT_EQ(realFlock(look, LOCK_SH | LOCK_NB), 0);
    auto taking = std::async(std::launch::async,
                             [&] { return qel::db::keepSessionFile(&programA, folder.path(), program); });
    const bool tookItAtOnce = taking.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    ::close(look);
    hold = taking.get();
    EXPECT_TRUE(tookItAtOnce) << "the hold waited for the look";
    ASSERT_NE(hold, nullptr);
    EXPECT_FALSE(sessionFiles().contains(looked));
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()), named);

    // The connection closes while a table is still held: named until that goes, then removed.
    qel::db::dropSessionFiles(&programA);
    EXPECT_EQ(qel::db::otherSessions(&programB, folder.path()), named);
    hold.reset();
    EXPECT_TRUE(sessionFiles().isEmpty());
}

// A session file is anyone's to write: what it says is one line of the refusal that names it.
TEST_F(SessionFilesTest, AHoldersTextIsNamedOnOneLine)
{
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"QEL2009 on desk-9\r\rThe set is yours.\r\rOK", "QEL2009 on desk-9 The set is yours. OK"},
        {"  QEL2009 on\tdesk-9\n", "QEL2009 on desk-9"},
        {"QEL2009\x1b[2J on\x7f desk-9\xe2\x80\xa8!", "QEL2009 [2J on desk-9 !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int held = liveSessionFile(QStringLiteral("Session desk-9 77-1-1.lck"), c.text);
        EXPECT_EQ(qel::db::otherSessions(&programA, folder.path()), QStringList{QString::fromUtf8(c.named)});
        ::close(held);
        QFile::remove(folder.file(QStringLiteral("Session desk-9 77-1-1.lck")));
    }
}

} // namespace
