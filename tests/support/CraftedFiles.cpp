/*
 * Builds the hostile kinds of file the header lists at a given name in a test folder, and checks
 * afterwards whether a link's target or the name itself was disturbed. forEachCraftedFile drives
 * it: for each kind it makes a fresh TempFolder and CraftedSetup, fills them through craft and
 * hands them to the caller's check, so both last only for that one check.
 */
#include "support/CraftedFiles.h"

#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::test {

const char* craftedName(CraftedFile kind)
{
    switch (kind) {
    case CraftedFile::Link: return "link";
    case CraftedFile::Fifo: return "FIFO";
    case CraftedFile::Huge: return "huge";
    case CraftedFile::Binary: return "binary";
    case CraftedFile::Folder: return "folder";
    }
    return "?";
}

bool CraftedSetup::outsideUnchanged() const
{
    // Besides holding its bytes, the target must not have been replaced by a link; an empty
    // outside, as every kind but Link leaves it, passes at once.
    return outside.isEmpty() || (readFile(outside) == outsideBytes && !QFileInfo(outside).isSymLink());
}

bool CraftedSetup::isRegularFileNow() const
{
    struct stat st {};
    // lstat does not follow links, so a Link still in place is not regular even though its target
    // is.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void craft(CraftedFile kind, const QString& folder, const QString& name, CraftedSetup& setup,
           const QByteArray& outsideBytes)
{
    setup.path = QDir(folder).filePath(name);
    const QByteArray native = QFile::encodeName(setup.path);
    switch (kind) {
    case CraftedFile::Link:
        setup.outside = setup.outsideFolder.file(QStringLiteral("outside.bin"));
        setup.outsideBytes = outsideBytes;
        ASSERT_TRUE(writeFile(setup.outside, outsideBytes));
        ASSERT_EQ(::symlink(QFile::encodeName(setup.outside).constData(), native.constData()), 0);
        break;
    case CraftedFile::Fifo:
        ASSERT_EQ(::mkfifo(native.constData(), 0666), 0);
        break;
    case CraftedFile::Huge: {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ASSERT_GE(fd, 0);
        // 8 * 1024^3 bytes is 8 GiB; the result is kept so that the descriptor is closed before
        // the assertion can return.
        const int sized = ::ftruncate(fd, 8LL * 1024 * 1024 * 1024);
        ::close(fd);
        ASSERT_EQ(sized, 0);
        break;
    }
    case CraftedFile::Binary: {
        // The same bytes on every run.
        QRandomGenerator random(40);
        QByteArray bytes(1024, '\0');
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        ASSERT_TRUE(writeFile(setup.path, bytes));
        break;
    }
    case CraftedFile::Folder:
        ASSERT_TRUE(QDir(folder).mkdir(name));
        break;
    }
}

void forEachCraftedFile(const QString& name, const QByteArray& outsideBytes,
                        const std::function<void(CraftedFile kind, const CraftedSetup& setup)>& check)
{
    for (const CraftedFile kind : AllCraftedFiles) {
        SCOPED_TRACE(craftedName(kind));
        TempFolder folder;
        CraftedSetup setup;
        craft(kind, folder.path(), name, setup, outsideBytes);
        check(kind, setup);
    }
}

} // namespace qel::test
