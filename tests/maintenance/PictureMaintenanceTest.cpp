// Picture deletion and transfer: the safe file names, the transfer with names already taken, a
// folder that takes no files, the space recovery after a partial transfer, and the two delete
// windows on the shared tables.
#include "MaintenanceSet.h"

#include "core/users/GroupRightsPolicy.h"
#include "maintenance/pictures/PictureTransfer.h"
#include "maintenance/pictures/TDeleteIndPicsForm.h"
#include "maintenance/pictures/TDeletePicsForm.h"
#include "maintenance/pictures/TTransferPicsForm.h"
#include "members/pictures/PictureView.h"
#include "widgets/SearchingList.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <unistd.h>

using namespace qel::core;
using qel::test::readFile;
using qel::test::writeFile;
using qel::maintenance::FamilyPictureBase;
using qel::maintenance::PersonPictureBase;
using qel::maintenance::SafePictureBase;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// A 40 by 20 image of one colour, encoded in format; the tests compare files with a second call's
// bytes, so equal arguments are expected to give equal bytes.
QByteArray picture(Qt::GlobalColor color, const char* format = "PNG")
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PictureNames, NamesAreCutAndMadeSafe)
{
    // The person base is last name, comma and space, first name and the id after '#'.
    EXPECT_EQ(PersonPictureBase(QStringLiteral("Smith"), QStringLiteral("Anne"), 12), QStringLiteral("Smith, Anne #12"));
    // Both bases are cut to 26 characters: 18 + 2 + 6 here, so a long name loses its number.
    EXPECT_EQ(PersonPictureBase(QStringLiteral("Worthington-Smythe"), QStringLiteral("Alexandra"), 12345),
              QStringLiteral("Worthington-Smythe, Alexan"));
    EXPECT_EQ(FamilyPictureBase(QStringLiteral("The Extraordinarily Long Family")), QStringLiteral("The Extraordinarily Long F"));
    // Safe names: separators and characters reserved in file names become '_', leading dots and
    // trailing dots or spaces go, and what is left empty or ".." becomes "Picture".
    const struct {
        const char* base;
        const char* safe;
    } cases[] = {
        {"Smith, Anne #12", "Smith, Anne #12"},
        {"../../etc/passwd", "_._etc_passwd"},
        {"..", "Picture"},
        {".hidden", "hidden"},
        {"A\\B:C*D?E\"F<G>H|I", "A_B_C_D_E_F_G_H_I"},
        {"Tab\there", "Tab_here"},
        {"  Trailing. ", "Trailing"},
        {"", "Picture"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafePictureBase(QString::fromLatin1(c.base)), QString::fromLatin1(c.safe)) << c.base;
}

class PictureMaintenanceTest : public MaintenanceSetTest {
protected:
    // Points PicturesFolder, with its trailing slash, at a temp folder; TearDown clears it before
    // the base tears down.
    void SetUp() override
    {
        QEL_SET_UP_BASE(MaintenanceSetTest);
        Program().PicturesFolder = folder.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        Program().PicturesFolder = QString();
        MaintenanceSetTest::TearDown();
    }

    // Writes one column straight in SQL, then tells the database that the table changed so that
    // open datasets read the new value; the field name goes into the SQL text, while the values
    // are bound.
    void setFamily(qint32 id, const QString& field, const QVariant& value)
    {
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"%1\" = ? WHERE \"Family ID Num\" = ?").arg(field), {value, id});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    }
    void setPerson(qint32 id, const QString& field, const QVariant& value)
    {
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"%1\" = ? WHERE \"Indiv ID Num\" = ?").arg(field), {value, id});
        db.storedRowsChanged(QStringLiteral("Individuals"));
    }
    // Adds a person with the name and goes-by given, then stores the bytes in that person's
    // Picture column.
    qint32 personWithPicture(const QString& last, const QString& goesBy, const QByteArray& bytes)
    {
        const qint32 id = addPerson(goesBy, last, {{QStringLiteral("Goes By"), goesBy}});
        setPerson(id, QStringLiteral("Picture"), bytes);
        return id;
    }
    // Pic File of the row whose key column equals id, as text.
    QString picFile(const QString& table, const QString& key, qint32 id)
    {
        return stored(QStringLiteral("SELECT \"Pic File\" FROM \"%1\" WHERE \"%2\" = ?").arg(table, key), {id}).toString();
    }
    // Stored pictures still held in both tables; storePictures leaves five.
    int storedPictures()
    {
        return count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Family Picture\" IS NOT NULL"))
            + count(QStringLiteral("Individuals"), QStringLiteral("\"Picture\" IS NOT NULL"));
    }

    // Two households and three people with stored pictures (PNG, BMP and JPEG); one name is taken in
    // the folder already.
    void storePictures()
    {
        // Leading dot, slash and double dot: the safe name turns this into "Hidden_Path.Name".
        setFamily(1, QStringLiteral("Family Name"), QStringLiteral(".Hidden/Path..Name"));
        setFamily(1, QStringLiteral("Family Picture"), picture(Qt::red));
        setFamily(2, QStringLiteral("Family Name"), QStringLiteral("The Extraordinarily Long Family"));
        setFamily(2, QStringLiteral("Family Picture"), picture(Qt::green, "BMP"));
        anne = personWithPicture(QStringLiteral("Smith"), QStringLiteral("Anne"), picture(Qt::blue, "JPG"));
        // Both names cut to the same 26 characters, 20 + 2 + 4, so the second file needs a number.
        first = personWithPicture(QStringLiteral("Abcdefghijklmnopqrst"), QStringLiteral("Joanna"), picture(Qt::yellow));
        second = personWithPicture(QStringLiteral("Abcdefghijklmnopqrst"), QStringLiteral("Joanne"), picture(Qt::cyan));
        // Takes the name that anne's picture would get, so the transfer must pick another.
        ASSERT_TRUE(writeFile(folder.file(QStringLiteral("Smith, Anne #%1.jpg").arg(anne)), "someone else's"));
    }

    qel::test::TempFolder folder;
    // Ids set by storePictures.
    qint32 anne = 0;
    qint32 first = 0;
    qint32 second = 0;
};

// Each file takes the extension of its picture's own type.
TEST_P(PictureMaintenanceTest, TransferWritesEachPictureUnderASafeFreeNameAndSaysHowMany)
{
    storePictures();
    qel::maintenance::TTransferPicsForm form(*dm);
    form.DoTransferButtonClick();
    // The counts name two households and three people, which are all the rows that have stored
    // bytes.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("2 family pictures and 3 individual pictures were written")))
        << qPrintable(prompts.lastText());

    const QString hidden = picFile(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"), 1);
    // Leading dot dropped, '/' made '_', ".." made '.', and the PNG's extension added.
    EXPECT_EQ(hidden, QStringLiteral("Hidden_Path.Name.png"));
    EXPECT_EQ(readFile(folder.file(hidden)), picture(Qt::red));
    EXPECT_EQ(picFile(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"), 2),
              QStringLiteral("The Extraordinarily Long F.bmp"));
    // The file already there is kept; Anne's picture takes the next number.
    const QString anneFile = QStringLiteral("Smith, Anne #%1 (2).jpg").arg(anne);
    EXPECT_EQ(picFile(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), anne), anneFile);
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Smith, Anne #%1.jpg").arg(anne))), QByteArray("someone else's"));
    EXPECT_EQ(readFile(folder.file(anneFile)), picture(Qt::blue, "JPG"));
    // Two people whose names cut to one text get a file each.
    EXPECT_EQ(picFile(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), first),
              QStringLiteral("Abcdefghijklmnopqrst, Joan.png"));
    EXPECT_EQ(picFile(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), second),
              QStringLiteral("Abcdefghijklmnopqrst, Joan (2).png"));
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Abcdefghijklmnopqrst, Joan (2).png"))), picture(Qt::cyan));
    EXPECT_EQ(lastUpdate(anne), QDate::currentDate());
    // lastUpdate checks that only the rows given a file were updated.
    EXPECT_EQ(lastUpdate(1), OldDate) << "a person without a stored picture is not written";
    // The transfer writes files and names but leaves the stored bytes in place.
    EXPECT_EQ(storedPictures(), 5) << "the transfer keeps the stored pictures";

    // A second run finds every name taken and writes new files; nothing is overwritten.
    qel::maintenance::TTransferPicsForm again(*dm);
    again.DoTransferButtonClick();
    EXPECT_EQ(readFile(folder.file(anneFile)), picture(Qt::blue, "JPG"));
}

TEST_P(PictureMaintenanceTest, AFolderThatTakesNoFilesKeepsEveryRowAsItWas)
{
    storePictures();
    // The super-user passes folder permissions, so a folder that takes no new files is used
    // instead.
    if (geteuid() == 0)
        Program().PicturesFolder = QStringLiteral("/sys/"); // takes no new files, even from the super-user
    else
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    qel::maintenance::TTransferPicsForm form(*dm);
    form.DoTransferButtonClick();
    // Write permission is given back so that the temp folder can be removed.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("could not be written"))) << qPrintable(prompts.lastText());
    // No file was written, so no row may have a Pic File.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("0 family pictures")));
    EXPECT_EQ(storedPictures(), 5);
    EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Pic File\" <> ''")), 0);
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Pic File\" <> ''")), 0);
}

TEST_P(PictureMaintenanceTest, ARefusedTransferLeavesNoFileBehind)
{
    storePictures();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    {
        // A group that may only read: refused before any file is written.
        InstallGroupRights(db, QStringLiteral("Read Only Full Access"));
        qel::maintenance::TTransferPicsForm form(*dm);
        form.DoTransferButtonClick();
        // The policy is cleared so that the next block runs with full rights.
        db.setAccessPolicy(nullptr);
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("no rights to change"))) << qPrintable(prompts.lastText());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
        EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Pic File\" <> ''")), 0);
    }
    {
        // A row that cannot take its file's name: that file goes again.
        const QString anneFile = QStringLiteral("Smith, Anne #%1 (2).jpg").arg(anne);
        // The database refuses this one value, so the file written for it must be removed and its
        // row left empty.
        refuseWriting(QStringLiteral("Individuals"), QStringLiteral("Pic File"), anneFile);
        qel::maintenance::TTransferPicsForm form(*dm);
        form.DoTransferButtonClick();
        // The count includes the error of the first block.
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 2);
        EXPECT_FALSE(QFileInfo::exists(folder.file(anneFile)));
        EXPECT_EQ(picFile(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"), anne), QString());
    }
}

TEST_P(PictureMaintenanceTest, NoPicturesFolderStopsBeforeAnyRow)
{
    storePictures();
    // With no pictures folder, the transfer stops before any file or row is written.
    Program().PicturesFolder = QString();
    qel::maintenance::TTransferPicsForm form(*dm);
    form.DoTransferButtonClick();
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("You must define a path for your pictures first.")));
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Pic File\" <> ''")), 0);
}

TEST_P(PictureMaintenanceTest, RecoveryEmptiesOnlyThePicturesWrittenOutWithTheSameBytes)
{
    storePictures();
    qel::maintenance::TTransferPicsForm transfer(*dm);
    transfer.DoTransferButtonClick();
    // As after a partial or spoilt transfer: one file gone, one replaced by another picture.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Hidden_Path.Name.png"))));
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("Abcdefghijklmnopqrst, Joan.png")), picture(Qt::black)));

    qel::maintenance::TTransferPicsForm form(*dm);
    // Answering No leaves all five stored pictures.
    prompts.thenAnswer(Answer::No, "ONLY after you have transferred");
    form.ClearOldButtonClick();
    EXPECT_EQ(storedPictures(), 5);

    prompts.thenAnswer(Answer::Yes, "ONLY after you have transferred");
    form.ClearOldButtonClick();
    // Three match their files and are emptied; family 1 lost its file and first's file differs, so
    // those two stay.
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("3 stored pictures were emptied.")));
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("2 stored pictures were kept")));
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Done!"));
    EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Family Picture\" IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Picture\" IS NOT NULL AND \"Indiv ID Num\" = ?"), {first}), 1);
    EXPECT_EQ(storedPictures(), 2);
    // The family dataset must still be open after the recovery.
    EXPECT_TRUE(family().isOpen());
}

TEST_P(PictureMaintenanceTest, FamilyWindowShowsEachPictureAndDeletesReferencesOnly)
{
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("anderson.jpg")), picture(Qt::red, "BMP")));
    // A BMP stored under a .jpg name, a name with no file, and a name outside the folder.
    setFamily(1, QStringLiteral("Pic File"), QStringLiteral("anderson.jpg"));
    setFamily(2, QStringLiteral("Pic File"), QStringLiteral("missing.jpg"));
    setFamily(3, QStringLiteral("Pic File"), QStringLiteral("../outside.jpg"));
    // The window must restore this position when it closes.
    family().findKey({3});
    {
        qel::maintenance::TDeletePicsForm form(*dm);
        form.FormActivate();
        EXPECT_EQ(Program().ActiveModule, amDeletePics);
        // Only the three families with a Pic File are listed, and the first one by name is
        // current.
        EXPECT_EQ(family().recordCount(), 3);
        EXPECT_EQ(family().value("Family ID Num").toInt(), 1);
        EXPECT_TRUE(form.Picture->HasPicture()) << "a BMP under a .jpg name shows";

        form.Names->SearchEdit()->setText(QStringLiteral("ba"));
        EXPECT_EQ(family().value("Family ID Num").toInt(), 2);
        // Moving to a row whose file is missing must clear the picture of the row before.
        EXPECT_FALSE(form.Picture->HasPicture()) << "a missing file leaves no picture of the row before";
        form.Names->SearchEdit()->setText(QStringLiteral("Car"));
        EXPECT_FALSE(form.Picture->HasPicture()) << "a name outside the folder is never read";

        form.Names->SearchEdit()->setText(QStringLiteral("And"));
        prompts.thenAnswer(Answer::Yes, "Are you sure?");
        // Only the reference is removed; the file stays in the folder.
        form.DeleteFamPicButtonClick();
        EXPECT_EQ(family().recordCount(), 2);
        EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("anderson.jpg"))));

        prompts.thenAnswer(Answer::Yes, "2 families");
        form.DeleteAllFamPicsButtonClick();
        EXPECT_EQ(family().recordCount(), 0);
        EXPECT_FALSE(form.Picture->HasPicture());
        EXPECT_EQ(count(QStringLiteral("FamilyRecords"), QStringLiteral("\"Pic File\" <> ''")), 0);
        // Closing gives back the main window and the full family dataset.
        form.FormClose();
    }
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    EXPECT_EQ(family().recordCount(), 3);
    // findKey must succeed on the family dataset after the window has closed.
    EXPECT_TRUE(family().findKey({1}));
}

TEST_P(PictureMaintenanceTest, IndividualWindowListsEveryPersonWithAPictureAndGivesTheLinkBack)
{
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("helen.png")), picture(Qt::green)));
    setPerson(6, QStringLiteral("Pic File"), QStringLiteral("helen.png"));
    setPerson(4, QStringLiteral("Pic File"), QStringLiteral("sue.jpg"));
    // The household on screen is 1, yet the window lists people with a picture from every
    // household.
    ASSERT_TRUE(family().findKey({1}));
    {
        qel::maintenance::TDeleteIndPicsForm form(*dm);
        form.FormActivate();
        EXPECT_EQ(Program().ActiveModule, amDeleteIndPics);
        EXPECT_EQ(person().recordCount(), 2) << "people of every household";
        form.Names->SearchEdit()->setText(QStringLiteral("car"));
        EXPECT_EQ(person().value("Indiv ID Num").toInt(), 6);
        EXPECT_TRUE(form.Picture->HasPicture());
        // Answering No deletes nothing.
        prompts.thenAnswer(Answer::No, "Are you sure?");
        form.DeleteIndPicButtonClick();
        EXPECT_EQ(person().recordCount(), 2);
        prompts.thenAnswer(Answer::Yes, "Are you sure?");
        form.DeleteIndPicButtonClick();
        EXPECT_EQ(person().recordCount(), 1);
        // Clearing the reference updates the person's last-update date.
        EXPECT_EQ(lastUpdate(6), QDate::currentDate());
        form.FormClose();
    }
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    // After closing, the person dataset is linked to its household again, showing household 1's
    // three members.
    EXPECT_TRUE(person().masterLink().has_value());
    EXPECT_EQ(person().recordCount(), 3) << "the members of the household on screen again";
}

} // namespace

// Instantiates the TEST_P cases above; gtest runs no TEST_P case that has no instantiation.
QEL_ON_EVERY_BACKEND(PictureMaintenanceTest);
