/*
 * Checks the desktop helpers: folder browsing through scripted prompts, opening online training
 * videos, and opening local training video files. UrlRecorder takes over Qt's URL handlers for the
 * http, https and file schemes, so requests sent through QDesktopServices go into its list and
 * never reach the real desktop. Each test makes its own ScriptedPrompts to script the answers and
 * record the dialogs shown. The local-video test sets the program-wide Program().VideoFolder for
 * each case and clears it at the end.
 */
#include "core/CoreDesktop.h"
#include "core/ProgramState.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qel::core;

namespace {

// Stands in for the desktop: records the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // setUrlHandler calls the handler by the slot name "open", so open must stay a public slot and
    // the moc include at the end of the file must remain, or no URL is recorded.
    UrlRecorder()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Unregisters the same three schemes so that a later test does not send URLs to a destroyed
    // object.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Holds the URLs received, in order; the tests clear it before each case so that a size of one
    // belongs to that case alone.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(CoreDesktop, BrowseForFolderGivesTheChoiceOrEmptyWhenCancelled)
{
    qel::test::ScriptedPrompts prompts;
    // The scripted answers are used in call order: the first call gets the folder, and the second
    // gets nullopt, a cancel, which must come back as an empty string.
    prompts.thenChooseFolder(QStringLiteral("/srv/church data")).thenChooseFolder(std::nullopt);
    EXPECT_EQ(BrowseForFolder(QStringLiteral("Select the data folder"), QStringLiteral("/srv")),
              QStringLiteral("/srv/church data"));
    EXPECT_EQ(BrowseForFolder(QStringLiteral("Select the data folder")), QString());
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("Select the data folder"));
    EXPECT_EQ(prompts.shown()[0].start, QStringLiteral("/srv"));
}

TEST(CoreDesktop, OnlineVideosOpenOnlyWebAddressesEncoded)
{
    UrlRecorder desktop;
    const struct {
        const char* address;
        bool opened;
        const char* url;
    } cases[] = {
        {"https://videos.example.org/qel/Family Name Field.html",
         true, "https://videos.example.org/qel/Family%20Name%20Field.html"},
        {"http://example.org/v?name=Smith & Sons", true, "http://example.org/v?name=Smith%20&%20Sons"},
        {"www.example.org/intro", true, "http://www.example.org/intro"},
        {"file:///usr/bin/xterm", false, ""},
        {"javascript:alert(1)", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        desktop.opened.clear();
        EXPECT_EQ(ShowOnlineTrainingVideo(QLatin1String(c.address)), c.opened) << c.address;
        if (c.opened) {
            ASSERT_EQ(desktop.opened.size(), 1) << c.address;
            EXPECT_EQ(desktop.opened[0].toEncoded(), QByteArray(c.url));
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty()) << c.address;
        }
    }
}

// The lookup must pick the .MP4 or .avi file beside a name, even with an upper-case extension, and
// never the same-named .exe or .txt file.
TEST(CoreDesktop, LocalVideosOpenTheVideoFileOfTheProgramsNameNeverAProgram)
{
    UrlRecorder desktop;
    qel::test::TempFolder videos;
    // Opening each file write-only creates it empty, and the temporary QFile closes it at the end
    // of the statement.
    for (const char* file : {"FamilyNameField.exe", "FamilyNameField.MP4", "ReassignAFamilyMember.avi",
                             "ReassignAFamilyMember.txt", "CreateNewFamilyWithExistingMember.exe"})
        QFile(videos.file(QLatin1String(file))).open(QIODevice::WriteOnly);
    const struct {
        const char* folder; // "" : the test's video folder
        const char* program;
        const char* opened; // file name opened; empty: none, and the user is told
    } cases[] = {
        {"", "FamilyNameField.exe", "FamilyNameField.MP4"},
        {"/", "FamilyNameField.exe", "FamilyNameField.MP4"}, // the folder with a closing separator
        {"", "ReassignAFamilyMember.exe", "ReassignAFamilyMember.avi"},
        {"", "CreateNewFamilyWithExistingMember.exe", ""}, // only the program is there
        {"", "Missing.exe", ""},
        {"none", "FamilyNameField.exe", ""}, // no video folder set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.program);
        // A fresh ScriptedPrompts for each case keeps the Information count at one or zero for
        // that case alone.
        qel::test::ScriptedPrompts prompts;
        desktop.opened.clear();
        const QString folder = QLatin1String(c.folder);
        // "none" leaves the folder empty, and "/" adds a closing separator to the temporary path,
        // which must find the same file.
        Program().VideoFolder = folder == QLatin1String("none") ? QString() : videos.path() + (folder == QLatin1String("/") ? "/" : "");
        // An empty expected name has the terminator as its first character, so expected is false
        // exactly when no file should open.
        const bool expected = *c.opened;
        EXPECT_EQ(RunLocalTrainingVideo(QLatin1String(c.program), QStringLiteral("Video")), expected);
        if (expected) {
            ASSERT_EQ(desktop.opened.size(), 1);
            EXPECT_TRUE(desktop.opened[0].isLocalFile());
            EXPECT_EQ(QFileInfo(desktop.opened[0].toLocalFile()).fileName(), QLatin1String(c.opened));
            EXPECT_TRUE(prompts.shown().empty());
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty());
            ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), 1);
            EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("The training video \"")));
        }
    }
    // VideoFolder is program-wide; clearing it keeps later tests from seeing the temporary folder,
    // which is removed when videos goes out of scope.
    Program().VideoFolder.clear();
}

#include "CoreDesktopTest.moc"

