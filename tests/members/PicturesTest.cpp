#include "MembersSet.h"

#include "members/pictures/PictureFile.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

TEST(PictureFileTest, AStoredNameNeverReachesOutsideThePicturesFolder)
{
    struct Case {
        const char* folder;
        const char* picFile;
        const char* path; // empty: refused
    };
    const Case cases[] = {
        {"/pics/", "smith.jpg", "/pics/smith.jpg"},
        {"/pics", "smith.jpg", "/pics/smith.jpg"},
        {"/pics/", "../secret.jpg", ""},
        {"/pics/", "..", ""},
        {"/pics/", "sub/smith.jpg", ""},
        {"/pics/", "/etc/passwd", ""},
        {"/pics/", "..\\up.jpg", ""},
        {"/pics/", "", ""},
        {"", "smith.jpg", ""}, // no pictures folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFilePath(QString::fromLatin1(c.folder), QString::fromLatin1(c.picFile)).value_or(QString()),
                  QString::fromLatin1(c.path))
            << c.picFile;
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(pictures()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
        PicturesFolder = pictures() + QLatin1Char('/');
        writeJpeg(pictures() + "/smith.jpg");
        writeJpeg(elsewhere() + "/new.jpg");
        writeJpeg(folder.path() + "/outside.jpg");
        family = data.addFamily("Smith", {{"Pic File", "smith.jpg"}});
        person = data.addPerson(family, 1, "Smith", "Robert", "Bob", {{"Pic File", "../outside.jpg"}});
    }

    static void writeJpeg(const QString& path)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
    }

    QString pictures() const { return folder.path() + "/pictures"; }
    QString elsewhere() const { return folder.path() + "/elsewhere"; }
    QString picFile(const char* table, const char* key, qint32 id) const
    {
        return data.value(QString::fromLatin1(table), "Pic File", QString::fromLatin1(key), id).toString();
    }

    MembersSet data;
    qel::test::TempFolder folder;
    qel::test::ScriptedPrompts prompts;
    qint32 family = 0, person = 0;
};

TEST_F(PicturesTest, StoredNamesAreShownOnlyFromThePicturesFolder)
{
    std::vector<std::pair<QString, bool>> shown;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<PictureForm&>(dialog);
        shown.emplace_back(window.windowTitle(), window.HasPicture());
        return int(QDialog::Rejected);
    });
    TShowPictureForm(data.db).Execute(family);
    TShowIndividualPictureForm(data.db).Execute(person);
    EXPECT_EQ(TShowPictureForm(data.db).Execute(family + 100), QDialog::Rejected); // no such household
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(QString("Picture for Smith"), true));
    EXPECT_EQ(shown[1], std::make_pair(QString("Picture for Bob Smith"), false)); // "../outside.jpg" refused
}

TEST_F(PicturesTest, SavingKeepsOnlyTheFileNameAndCancelOrClearBehave)
{
    TShowPictureForm window(data.db);
    ASSERT_TRUE(window.OpenRow(family));
    window.FormShow();

    // A cancelled choice keeps the picture in hand.
    prompts.thenChooseOpenFile(std::nullopt);
    window.FindPictureButtonClick();
    EXPECT_EQ(window.PictureFileName, pictures() + "/smith.jpg");
    EXPECT_TRUE(window.HasPicture());

    // Clear empties the field and keeps the window open; Save afterwards stores the picture in hand.
    window.ClearButtonClick();
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "");
    EXPECT_FALSE(window.HasPicture());

    prompts.thenChooseOpenFile(elsewhere() + "/new.jpg");
    window.FindPictureButtonClick();
    EXPECT_TRUE(window.HasPicture());
    window.SaveButtonClick();
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "new.jpg");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shown(qel::test::ScriptedPrompts::Kind::OpenFile)[0].start, PicturesFolder.str());

    // The file was not copied: reopened, "new.jpg" is not in the pictures folder.
    window.FormShow();
    EXPECT_FALSE(window.HasPicture());
    window.CloseTable();
}

TEST_F(PicturesTest, ANameTooLongForPicFileIsRefusedRatherThanStoredCut)
{
    const QString longName = QString(42, QLatin1Char('x')) + ".jpg"; // 46 characters
    writeJpeg(pictures() + "/" + longName);
    TShowPictureForm window(data.db);
    ASSERT_TRUE(window.OpenRow(family));
    window.FormShow();
    prompts.thenChooseOpenFile(pictures() + "/" + longName);
    window.FindPictureButtonClick();
    ASSERT_TRUE(window.HasPicture());
    window.SaveButtonClick();
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(longName)) << prompts.lastText().toStdString();
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "smith.jpg");
    EXPECT_FALSE(window.table().isEditing());
    window.CloseTable();
}

TEST_F(PicturesTest, EscapeClosesTheWindowWithoutClearingThePicture)
{
    bool closed = false;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        closed = !dialog.isVisible();
        return dialog.result();
    });
    EXPECT_EQ(TShowPictureForm(data.db).Execute(family), QDialog::Rejected);
    EXPECT_TRUE(closed);
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "smith.jpg");
}

} // namespace
