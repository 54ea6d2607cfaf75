/*
 * Tests picture handling for members: the guard that turns a stored "Pic File" name into a path
 * inside the pictures folder, and the household and person picture windows that show, choose,
 * copy, clear and save pictures. The fixture builds a temporary pictures folder, an "elsewhere"
 * folder and a JPEG just outside the pictures folder. It adds one household whose stored name is
 * valid and one person whose stored name climbs out with "../". Dialog display is intercepted by
 * ModalShowOverride, and file choices and confirmations are scripted on ScriptedPrompts before the
 * click that asks for them.
 */
#include "MembersSet.h"

#include "members/pictures/PictureFile.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace qel::core;
using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;
using qel::ui::Answer;

// Both folder spellings, with or without a trailing slash, give the same path. Any name holding a
// separator of either kind, a parent reference, an absolute path or nothing is refused, and so is
// every name when there is no folder.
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
    // value_or(QString()) turns a refusal into an empty string, so one comparison checks both
    // outcomes; streaming picFile names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(PictureFilePath(QString::fromLatin1(c.folder), QString::fromLatin1(c.picFile)).value_or(QString()),
                  QString::fromLatin1(c.path))
            << c.picFile;
}

class PicturesTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(QDir().mkpath(pictures()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
        // The trailing slash matters: the open-file prompt's start folder is later compared to
        // this exact string.
        Program().PicturesFolder = pictures() + QLatin1Char('/');
        writeJpeg(pictures() + "/smith.jpg");
        writeJpeg(elsewhere() + "/new.jpg");
        // The file "../outside.jpg" really exists, so when the person's picture is refused, the
        // refusal can only come from the path guard, not from a missing file.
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

    MembersSet data{GetParam()};
    qel::test::TempFolder folder;
    qel::test::ScriptedPrompts prompts;
    qint32 family = 0, person = 0;
};

TEST_P(PicturesTest, StoredNamesAreShownOnlyFromThePicturesFolder)
{
    std::vector<std::pair<QString, bool>> shown;
    // Each dialog is rejected without being shown; its title and whether it holds a picture are
    // recorded in the order the dialogs come up.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = dynamic_cast<PictureForm&>(dialog);
        shown.emplace_back(window.windowTitle(), window.HasPicture());
        return int(QDialog::Rejected);
    });
    TShowPictureForm(data.db).Execute(family);
    TShowIndividualPictureForm(data.db).Execute(person);
    // No household has this id, so Execute returns Rejected without raising a dialog, which is why
    // exactly two are recorded.
    EXPECT_EQ(TShowPictureForm(data.db).Execute(family + 100), QDialog::Rejected); // no such household
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(QString("Picture for Smith"), true));
    // The window still opens for the person, but with no picture, since the stored name points
    // outside the folder.
    EXPECT_EQ(shown[1], std::make_pair(QString("Picture for Bob Smith"), false)); // "../outside.jpg" refused
}

TEST_P(PicturesTest, SavingKeepsOnlyTheFileNameAndCancelOrClearBehave)
{
    TShowPictureForm window(data.db);
    ASSERT_TRUE(window.OpenRow(family));
    window.FormShow();

    // A cancelled choice keeps the picture in hand.
    prompts.thenChooseOpenFile(std::nullopt);
    // A nullopt answer is a cancelled file choice.
    window.FindPictureButtonClick();
    EXPECT_EQ(window.PictureFileName, pictures() + "/smith.jpg");
    EXPECT_TRUE(window.HasPicture());

    // Clear empties the field and keeps the window open; Save afterwards stores the picture in hand.
    window.ClearButtonClick();
    // Clear writes the empty name to the database at once, not only at Save.
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "");
    EXPECT_FALSE(window.HasPicture());

    prompts.thenChooseOpenFile(elsewhere() + "/new.jpg");
    window.FindPictureButtonClick();
    EXPECT_TRUE(window.HasPicture());
    window.SaveButtonClick();
    // Only the bare file name is stored, although the file was chosen from another folder.
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "new.jpg");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The file chooser starts in the pictures folder.
    EXPECT_EQ(prompts.shown(qel::test::ScriptedPrompts::Kind::OpenFile)[0].start, Program().PicturesFolder.str());

    // The chosen file was copied into the pictures folder, so the window finds it again.
    EXPECT_TRUE(QFileInfo(pictures() + "/new.jpg").isFile());
    EXPECT_TRUE(QFileInfo(elsewhere() + "/new.jpg").isFile()) << "the original stays where it was";
    // Showing again reloads from the stored name, which now resolves inside the pictures folder.
    window.FormShow();
    EXPECT_TRUE(window.HasPicture());
    EXPECT_EQ(window.PictureFileName, pictures() + "/new.jpg");
    window.CloseTable();
}

TEST_P(PicturesTest, APictureFromElsewhereIsCopiedInAskingBeforeItReplacesAnother)
{
    // Another "smith.jpg", red, outside the pictures folder.
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(elsewhere() + "/smith.jpg", "JPG"));
    // Both images are read before any case runs, so each case can tell which bytes ended up in the
    // pictures folder.
    const QByteArray kept = qel::test::readFile(pictures() + "/smith.jpg");
    const QByteArray chosen = qel::test::readFile(elsewhere() + "/smith.jpg");
    struct Case {
        const char* name;
        Answer answer;
        QByteArray inFolder;
        int result;
    };
    const Case cases[] = {
        {"No keeps the picture there", Answer::No, kept, QDialog::Rejected},
        {"Yes replaces it", Answer::Yes, chosen, QDialog::Accepted},
    };
    // No runs before Yes, so the first case still finds the original file in place; a declined
    // save also leaves the person's refused name stored as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShowIndividualPictureForm window(data.db);
        ASSERT_TRUE(window.OpenRow(person));
        window.FormShow();
        prompts.thenChooseOpenFile(elsewhere() + "/smith.jpg");
        window.FindPictureButtonClick();
        prompts.thenAnswer(c.answer, "already in the pictures folder");
        window.SaveButtonClick();
        // The overwrite question is marked as irreversible.
        EXPECT_EQ(prompts.shown(Kind::Confirmation).back().stake, qel::ui::Stake::Irreversible);
        EXPECT_EQ(qel::test::readFile(pictures() + "/smith.jpg"), c.inFolder);
        EXPECT_EQ(picFile("Individuals", "Indiv ID Num", person), c.answer == Answer::Yes ? "smith.jpg" : "../outside.jpg");
        EXPECT_EQ(window.result(), c.result);
        // Neither answer may leave the temporary ".copying" file behind.
        EXPECT_FALSE(QFileInfo::exists(pictures() + "/smith.jpg.copying"));
        window.CloseTable();
    }
    // Without a pictures folder the picture cannot be kept: refused with a message.
    Program().PicturesFolder.clear();
    TShowPictureForm window(data.db);
    ASSERT_TRUE(window.OpenRow(family));
    window.FormShow();
    prompts.thenChooseOpenFile(elsewhere() + "/new.jpg");
    window.FindPictureButtonClick();
    prompts.clear();
    window.SaveButtonClick();
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "smith.jpg");
    window.CloseTable();
}

TEST_P(PicturesTest, AnEmptyPictureIsNotAFileNotFoundAndThePersonDialogOffersPicturesOnly)
{
    const qint32 nobody = data.addPerson(family, 2, "Smith", "Ann", "Ann");
    TShowIndividualPictureForm window(data.db);
    struct Case {
        qint32 id;
        const char* shown;
    };
    // A person with no stored name shows an empty view, while one whose stored name cannot be used
    // shows "file not found".
    for (const Case& c : {Case{nobody, ""}, Case{person, "file not found"}}) {
        ASSERT_TRUE(window.OpenRow(c.id));
        window.FormShow();
        EXPECT_EQ(window.DispImage()->text(), c.shown);
    }
    // Clear empties the view as well.
    window.ClearButtonClick();
    EXPECT_EQ(window.DispImage()->text(), "");

    prompts.thenChooseOpenFile(std::nullopt);
    window.FindPictureButtonClick();
    const QString filters = prompts.shown(Kind::OpenFile).back().filters;
    EXPECT_TRUE(filters.startsWith("All Pictures (")) << filters.toStdString();
    // Picture extensions appear in either letter case, and none of the sound, video or document
    // patterns appear in any case.
    for (const char* picture : {"*.jpg", "*.JPEG", "*.png", "*.gif", "*.bmp", "*.tif"})
        EXPECT_TRUE(filters.contains(QLatin1String(picture))) << picture;
    for (const char* other : {"*.WAV", "*.MID", "*.AVI", "*.MOV", "*.RTF", "*.RMI", "*.CMS", "*.SCM", "*.PCX"})
        EXPECT_FALSE(filters.contains(QLatin1String(other), Qt::CaseInsensitive)) << other;
    window.CloseTable();
}

TEST_P(PicturesTest, ANameTooLongForPicFileIsRefusedRatherThanStoredCut)
{
    // 42 x's plus ".jpg" gives 46 characters. The file exists and is chosen, so the refusal can
    // only come from the name's length. The stored name stays as it was, and the table is not left
    // in editing state.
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

TEST_P(PicturesTest, EscapeClosesTheWindowWithoutClearingThePicture)
{
    bool closed = false;
    // The dialog is really shown and sent Escape, and whatever result that produces is passed back
    // to Execute.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        closed = !dialog.isVisible();
        return dialog.result();
    });
    EXPECT_EQ(TShowPictureForm(data.db).Execute(family), QDialog::Rejected);
    EXPECT_TRUE(closed);
    // Escape must not clear the stored picture name.
    EXPECT_EQ(picFile("FamilyRecords", "Family ID Num", family), "smith.jpg");
}


QEL_ON_EVERY_BACKEND(PicturesTest);

} // namespace
