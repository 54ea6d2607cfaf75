#include "core/help/TUseHTMLHelp.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HelpCase {
    const char* name;
    int command;
    QVariant data;
    QString helpFile;
    QString expectedUrl; // empty: nothing is opened
};

} // namespace

TEST(TUseHTMLHelpTest, EveryCommandOpensItsPageAndIsHandled)
{
    const std::vector<HelpCase> cases = {
        {"context", TUseHTMLHelp::HELP_CONTEXT, 15, "/prog/QEL2009.chm", "file:///prog/QEL2009/15.html"},
        {"context pop-up", TUseHTMLHelp::HELP_CONTEXTPOPUP, 495, "/prog/QEL2009.chm",
         "file:///prog/QEL2009/495.html"},
        {"classic help file name", TUseHTMLHelp::HELP_CONTEXT, 14, "/prog/QEL2009.hlp",
         "file:///prog/QEL2009/14.html"},
        {"keyword", TUseHTMLHelp::HELP_KEY, QStringLiteral("backup"), "/prog/QEL2009.chm",
         "file:///prog/QEL2009/keywords.html#backup"},
        {"quit", TUseHTMLHelp::HELP_QUIT, 0, "/prog/QEL2009.chm", ""},
        {"any other command", 3, 99, "/prog/QEL2009.chm", "file:///prog/QEL2009/index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TUseHTMLHelp hook;
        std::vector<QUrl> opened;
        hook.SetOpener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        hook.SetHelpFile(c.helpFile);
        EXPECT_TRUE(hook.HtmlHelpHook(c.command, c.data));
        if (c.expectedUrl.isEmpty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened.front().toString(), c.expectedUrl);
        }
    }
}

TEST(TUseHTMLHelpTest, F1OpensTheContextOfTheNearestWindowThatHasOne)
{
    TUseHTMLHelp hook;
    std::vector<QUrl> opened;
    hook.SetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    hook.SetHelpFile(QStringLiteral("/prog/QEL2009.chm"));

    QWidget window;
    window.setProperty(TUseHTMLHelp::HelpContextProperty, 465);
    auto* edit = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().toString(), QStringLiteral("file:///prog/QEL2009/465.html"));
}
