#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <vector>

#include "platform/report/PackedPageFile.h"

using namespace qel::report;

// A preview reads pages back while its run still adds pages: each page comes back as it went in,
// in any order, an empty page as well.
TEST(PackedPageFileTest, PagesComeBackAsTheyWentInWhileMoreAreAdded)
{
    PackedPageFile file;
    ASSERT_TRUE(file.usable());
    std::vector<QByteArray> pages;
    for (int page = 0; page < 40; ++page) {
        QByteArray bytes(page % 7 == 3 ? 0 : 100 + 37 * page, char(page));
        bytes.prepend(QByteArray::number(page));
        pages.push_back(bytes);
        ASSERT_TRUE(file.append(bytes));
        // The page just added, the first one and one half way, between two additions.
        for (const int shown : {page, 0, page / 2})
            EXPECT_EQ(file.read(shown), pages[size_t(shown)]) << "page " << shown << " after " << page;
    }
    EXPECT_EQ(file.pageCount(), 40);
    for (int page = 39; page >= 0; --page)
        EXPECT_EQ(file.read(page), pages[size_t(page)]) << page;
}

// A page whose bytes in the file are no longer the ones written (a file cut short and written past
// its end again reads back zeros) is not given back; the pages around it still are.
TEST(PackedPageFileTest, APageChangedInTheFileIsNotGivenBack)
{
    PackedPageFile file;
    ASSERT_TRUE(file.usable());
    const QByteArray first(300, 'a');
    const QByteArray second(300, 'b');
    const QByteArray third(300, 'c');
    for (const QByteArray& page : {first, second, third})
        ASSERT_TRUE(file.append(page));
    ASSERT_EQ(file.read(2), third);  // written out of the file's buffer
    std::vector<int> open;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& descriptor : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget().startsWith(QDir::tempPath()))
            open.push_back(descriptor.toInt());
    }
    ASSERT_FALSE(open.empty());
    const QByteArray zeros(300, '\0');
    for (const int descriptor : open)
        ASSERT_EQ(pwrite(descriptor, zeros.constData(), size_t(zeros.size()), 300), 300);
    EXPECT_EQ(file.read(0), first);
    EXPECT_EQ(file.read(1), std::nullopt);
    EXPECT_EQ(file.read(2), third);
}
