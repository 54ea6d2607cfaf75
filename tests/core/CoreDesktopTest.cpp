#include "core/Core.h"
#include "support/ScriptedPrompts.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop: records the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(CoreDesktop, BrowseForFolderGivesTheChoiceOrEmptyWhenCancelled)
{
    qel::test::ScriptedPrompts prompts;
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

TEST(CoreDesktop, LocalVideosOpenAsFilesOfTheVideoFolder)
{
    UrlRecorder desktop;
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"/opt/qel/videos", "/opt/qel/videos/FamilyNameField.mp4"},
        {"/opt/qel/videos/", "/opt/qel/videos/FamilyNameField.mp4"},
    };
    for (const auto& c : cases) {
        desktop.opened.clear();
        VideoFolder = QLatin1String(c.folder);
        EXPECT_TRUE(RunLocalTrainingVideo(QStringLiteral("FamilyNameField.mp4")));
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_TRUE(desktop.opened[0].isLocalFile());
        EXPECT_EQ(desktop.opened[0].toLocalFile(), QLatin1String(c.path));
    }
    VideoFolder.clear();
}

#include "CoreDesktopTest.moc"
