#include <gtest/gtest.h>

#include <QByteArray>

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
