// The pictorial directory definition on the data module's tables: the picture follows the
// household, the three views, the search box's keys, the caption row made by typing, and the
// rules of saving and clearing a picture.
#include "printing/pictorial/TPicDirDefForm.h"

#include "members/MembersDataModule.h"
#include "members/pictures/PictureView.h"
#include "widgets/SearchingList.h"
#include "support/SetUpBase.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace qel::core;
using namespace qel::printing;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// Runs the form on the members data module with a temporary pictures folder: household 1 names a
// picture file that exists, household 2 names a file that does not exist, and household 3 names
// none.
class TPicDirDefFormTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // The folder is set with a trailing slash. TearDown clears it again, so no later test
        // points at the removed temporary folder.
        Program().PicturesFolder = pictures.path() + QLatin1Char('/');
        // One small solid image is saved twice: as a JPG inside the pictures folder and as a PNG
        // in a second folder, which the copy-in test chooses from.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(pictures.file(QStringLiteral("anderson.jpg")), "JPG"));
        ASSERT_TRUE(image.save(elsewhere.file(QStringLiteral("carter.png")), "PNG"));
        setPicFile(1, QStringLiteral("anderson.jpg"));
        setPicFile(2, QStringLiteral("gone.jpg"));  // named, but its file is missing
    }
    void TearDown() override
    {
        Program().PicturesFolder = QString();
        MembersDataModuleTest::TearDown();
    }

    // Writes the name straight into the table and then reports the change, so the data module's
    // open family table sees the new value.
    void setPicFile(qint32 familyId, const QString& name)
    {
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Pic File\" = ? WHERE \"Family ID Num\" = ?"), {name, familyId});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    }
    // Reads the stored column rather than the form's view, so the tests check what was actually
    // written.
    QString picFile(qint32 familyId)
    {
        return stored(QStringLiteral("SELECT \"Pic File\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?"), {familyId})
            .toString();
    }
    // This is the household name of the family table's current record, which the form moves as the
    // search box is used.
    QString current() { return family().value(QStringLiteral("Family Name")).toString(); }

    qel::test::TempFolder pictures;
    qel::test::TempFolder elsewhere;
};

} // namespace

TEST_P(TPicDirDefFormTest, ThePictureFollowsTheHouseholdAndTheViewsFilterByPicFile)
{
    // Ordering by ID and standing on the last household lets the end of the test check that
    // closing the form restores both.
    family().setIndexName(QStringLiteral("Family ID Num Order"));
    family().last();
    {
        TPicDirDefForm form(*dm);
        form.FormActivate();
        EXPECT_EQ(Program().ActiveModule, amPicDirDef);
        // Activating the form moves to the first household, even though the table stood on the
        // last one.
        EXPECT_EQ(current(), QStringLiteral("Anderson"));
        EXPECT_TRUE(form.DispImage->HasPicture());
        EXPECT_FALSE(form.SavePictureButton->isEnabled()) << "nothing chosen, nothing to save";

        // The search box's keys move the households and keep the caret at the end of the text.
        QLineEdit* search = form.Families->SearchEdit();
        // Typing one letter finds the first household that starts with it. Down, Home, End and Up
        // then step to the next, first, last and previous household.
        QTest::keyClicks(search, QStringLiteral("b"));
        EXPECT_EQ(current(), QStringLiteral("Baker"));
        EXPECT_FALSE(form.DispImage->HasPicture()) << "a missing file leaves no picture of the household before";
        QTest::keyClick(search, Qt::Key_Down);
        EXPECT_EQ(current(), QStringLiteral("Carter"));
        QTest::keyClick(search, Qt::Key_Home);
        EXPECT_EQ(current(), QStringLiteral("Anderson"));
        EXPECT_TRUE(form.DispImage->HasPicture());
        QTest::keyClick(search, Qt::Key_End);
        EXPECT_EQ(current(), QStringLiteral("Carter"));
        QTest::keyClick(search, Qt::Key_Up);
        EXPECT_EQ(current(), QStringLiteral("Baker"));
        EXPECT_EQ(search->cursorPosition(), search->text().size());

        // A file name set counts as a picture even when its file is missing.
        form.rbFamsWithPic->click();
        // Two of the three households count here: the one with a real file and the one whose file
        // is missing. Only household 3 has no name.
        EXPECT_EQ(family().recordCount(), 2);
        form.rbFamsWithNoPic->click();
        EXPECT_EQ(family().recordCount(), 1);
        EXPECT_EQ(current(), QStringLiteral("Carter"));
        EXPECT_FALSE(form.DispImage->HasPicture());
        form.rbAll->click();
        EXPECT_EQ(family().recordCount(), 3);
        form.FormClose();
    }
    // The shared family table is back as the main window left it.
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    // Both the index and the current record, ID 3 as set at the start, are back after FormClose.
    EXPECT_EQ(family().indexName().compare(QStringLiteral("Family ID Num Order"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(family().value(QStringLiteral("Family ID Num")).toInt(), 3);
}

TEST_P(TPicDirDefFormTest, TypingACaptionMakesTheHouseholdsRow)
{
    TPicDirDefForm form(*dm);
    form.FormActivate();
    // Setting the search text directly stands on family 2, whose caption row is then checked.
    form.Families->SearchEdit()->setText(QStringLiteral("Bak"));
    ASSERT_EQ(current(), QStringLiteral("Baker"));
    QTest::keyClicks(form.FamCaption, QStringLiteral("The Bakers"));
    form.FormClose();
    // The caption row is created by typing alone and is written by the time the form closes. It is
    // keyed by family ID and carries the family name.
    EXPECT_EQ(count(QStringLiteral("PictorialDirectoryInfo")), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Family ID Num\" FROM \"PictorialDirectoryInfo\"")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Family Name\" FROM \"PictorialDirectoryInfo\"")).toString(), QStringLiteral("Baker"));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Name Definition\" FROM \"PictorialDirectoryInfo\"")).toString(),
              QStringLiteral("The Bakers"));

    // Opened again, the caption shows and a change is kept in the same row.
    TPicDirDefForm again(*dm);
    again.FormActivate();
    again.Families->SearchEdit()->setText(QStringLiteral("Bak"));
    EXPECT_EQ(again.FamCaption->toPlainText(), QStringLiteral("The Bakers"));
    // Ctrl+End puts the caret after the existing caption, so the new words are appended. The row
    // count staying at one shows the row is updated in place.
    QTest::keyClick(again.FamCaption, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(again.FamCaption, QStringLiteral(" of Elm Ave"));
    again.FormClose();
    EXPECT_EQ(count(QStringLiteral("PictorialDirectoryInfo")), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Name Definition\" FROM \"PictorialDirectoryInfo\"")).toString(),
              QStringLiteral("The Bakers of Elm Ave"));
}

TEST_P(TPicDirDefFormTest, APictureFromElsewhereIsCopiedInAndClearingEmptiesTheName)
{
    TPicDirDefForm form(*dm);
    form.FormActivate();
    form.Families->SearchEdit()->setText(QStringLiteral("Car"));
    ASSERT_EQ(current(), QStringLiteral("Carter"));

    // A cancelled choice leaves Save off, so a click cannot clear the name by accident.
    prompts.thenChooseOpenFile(std::nullopt);
    form.FindPictureClick();
    EXPECT_FALSE(form.SavePictureButton->isEnabled());
    // The filter check reads the first recorded open dialog, which is the cancelled one.
    EXPECT_FALSE(prompts.shown(ScriptedPrompts::Kind::OpenFile).front().filters.contains(QStringLiteral("WAV")));

    prompts.thenChooseOpenFile(elsewhere.file(QStringLiteral("carter.png")));
    form.FindPictureClick();
    EXPECT_TRUE(form.DispImage->HasPicture());
    ASSERT_TRUE(form.SavePictureButton->isEnabled());
    // Saving copies the chosen file into the pictures folder and stores only its bare name in the
    // household row.
    form.SavePictureClick();
    EXPECT_EQ(picFile(3), QStringLiteral("carter.png"));
    EXPECT_TRUE(QFile::exists(pictures.file(QStringLiteral("carter.png"))));

    // Clearing needs no save: it empties the stored name at once and removes the shown picture.
    form.ClearPictureClick();
    EXPECT_EQ(picFile(3), QString());
    EXPECT_FALSE(form.DispImage->HasPicture());
    form.FormClose();
}

// Instantiates the fixture's tests on each backend the macro provides.
QEL_ON_EVERY_BACKEND(TPicDirDefFormTest);
