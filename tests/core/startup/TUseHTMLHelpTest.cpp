/*
 * Tests how TUseHTMLHelp turns help commands into pages in a folder beside the help file.
 * SetOpener replaces the desktop call with a lambda that records each URL and reports success or
 * failure. InstalledHelp builds a temporary folder holding a page subfolder with empty page files,
 * and url() builds the file URL a page is expected to open at. The tests cover each command, a
 * missing page, a failed open, and F1 taking the help context from the nearest window that sets
 * one.
 */
#include "core/help/TUseHTMLHelp.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace qel::core;

namespace {

// A help file whose topic pages `pages` are installed beside it.
class InstalledHelp {
public:
    // The page files are left empty, because only whether they exist matters.
    explicit InstalledHelp(const QStringList& pages)
    {
        QDir(folder_.path()).mkdir(QStringLiteral("QEL2009"));
        for (const QString& page : pages)
            QFile(folder_.file(QStringLiteral("QEL2009/") + page)).open(QIODevice::WriteOnly);
    }
    QString helpFile(const QString& name = QStringLiteral("QEL2009.chm")) const { return folder_.file(name); }
    // The expected URL is the file URL of the temporary folder, followed by the page subfolder and
    // the tail, which may carry a #keyword.
    QString url(const QString& tail) const { return QUrl::fromLocalFile(folder_.path()).toString() + QStringLiteral("/QEL2009/") + tail; }

private:
    qel::test::TempFolder folder_;
};

struct HelpCase {
    const char* name;
    int command;
    QVariant data;
    QString helpFile;
    QString expectedUrl; // empty: nothing is opened
};

} // namespace

// A context command opens <number>.html, whether the help file ends in .chm or .hlp. A keyword
// opens keywords.html#<keyword>. Quit opens nothing, and any other command, here 3, opens
// index.html. Every command returns true and shows no message.
TEST(TUseHTMLHelpTest, EveryCommandOpensItsPageAndIsHandled)
{
    const InstalledHelp installed({"15.html", "495.html", "14.html", "keywords.html", "index.html"});
    const std::vector<HelpCase> cases = {
        {"context", TUseHTMLHelp::HELP_CONTEXT, 15, "QEL2009.chm", "15.html"},
        {"context pop-up", TUseHTMLHelp::HELP_CONTEXTPOPUP, 495, "QEL2009.chm", "495.html"},
        {"classic help file name", TUseHTMLHelp::HELP_CONTEXT, 14, "QEL2009.hlp", "14.html"},
        {"keyword", TUseHTMLHelp::HELP_KEY, QStringLiteral("backup"), "QEL2009.chm", "keywords.html#backup"},
        {"quit", TUseHTMLHelp::HELP_QUIT, 0, "QEL2009.chm", ""},
        {"any other command", 3, 99, "QEL2009.chm", "index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::ScriptedPrompts prompts;
        TUseHTMLHelp hook;
        std::vector<QUrl> opened;
        hook.SetOpener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        hook.SetHelpFile(installed.helpFile(c.helpFile));
        EXPECT_TRUE(hook.HtmlHelpHook(c.command, c.data));
        if (c.expectedUrl.isEmpty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened.front().toString(), installed.url(c.expectedUrl));
        }
        // A successful lookup must not show any message.
        EXPECT_TRUE(prompts.shown().empty());
    }
}

// A missing page, such as 502, is reported without calling the opener. An existing page whose open
// fails calls the opener once and is then reported. Both messages end with the page's path.
TEST(TUseHTMLHelpTest, AHelpPageNotInstalledOrNotOpenedIsSaid)
{
    const InstalledHelp installed({"15.html"});
    struct Case {
        const char* name;
        int context;
        bool desktopOpens;
        const char* message; // start of the message
    };
    const Case cases[] = {
        {"page missing", 502, true, "The help page for this topic is not installed:"},
        {"desktop fails", 15, false, "The help page could not be opened:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::ScriptedPrompts prompts;
        TUseHTMLHelp hook;
        int opened = 0;
        hook.SetOpener([&](const QUrl&) {
            ++opened;
            return c.desktopOpens;
        });
        hook.SetHelpFile(installed.helpFile());
        EXPECT_TRUE(hook.HtmlHelpHook(TUseHTMLHelp::HELP_CONTEXT, c.context));
        // The opener is counted only in the failing case, because a missing page never reaches it.
        EXPECT_EQ(opened, c.desktopOpens ? 0 : 1);
        ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), 1);
        EXPECT_TRUE(prompts.lastText().startsWith(QString::fromLatin1(c.message)));
        EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("QEL2009/%1.html").arg(c.context)));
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
    const InstalledHelp installed({"465.html"});
    hook.SetHelpFile(installed.helpFile());

    QWidget window;
    // Only the window carries a help context. The focused line edit has none, so F1 must climb to
    // the window and open 465.html.
    window.setProperty(TUseHTMLHelp::HelpContextProperty, 465);
    auto* edit = new QLineEdit(&window);
    window.show();
    // The window is shown and made active, and the edit is focused, before F1 is sent to the edit.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().toString(), installed.url(QStringLiteral("465.html")));
}
