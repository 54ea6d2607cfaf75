/*
 * Tests profile printing: the size of the printed picture, how a person's lists are joined, the
 * personal and family profile pages, and the profile window saving both as PDF. `recordedPage`
 * records one report run with default options, and `pageTexts` returns a page's text with style
 * codes removed. ProfileTest fills one family, with lists and offices on the husband, and runs on
 * every backend. Layout tests check picture position, page breaks and text presence, then compare
 * full dumps with golden files.
 */
#include "members/profile/ProfileLayout.h"
#include "members/profile/ProfilePrinting.h"
#include "members/profile/TPrintProfileForm.h"
#include "widgets/DestinationGroup.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"

#include "../MembersSet.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <QFileInfo>
#include <QPushButton>

#include <QImage>

#include <gtest/gtest.h>

using namespace qel::widgets;
using namespace qel::members;

namespace {

using qel::report::PrimitiveKind;
using qel::report::ReportCanvas;
using qel::report::ReportDocument;

// The captions are passed in a fixed order; the family test shows User Date 1 printed under
// "Confirmation".
const UserCaptions Captions{"Spiritual Gifts", "Ministries", "Shepherd", "Region",
                            "Confirmation",    "Communion",  "Ordination", "Retirement"};

// Uses default run options and sets no font, so the golden dumps depend on the run's own defaults.
ReportDocument recordedPage(const std::function<void(ReportCanvas&)>& draw)
{
    qel::report::ReportRun run;
    run.execute([&](ReportCanvas& canvas, qel::report::ReportRun&) { draw(canvas); });
    return *run.document();
}

QStringList pageTexts(const ReportDocument& doc, int page)
{
    QStringList texts;
    // Only text primitives count, and their style codes are stripped so tests compare the visible
    // words.
    for (const auto& item : doc.page(page).items)
        if (item.kind == PrimitiveKind::Text)
            texts << qel::report::StyleCodes::strip(item.text);
    return texts;
}

// The Whites: John (husband) with offices, talents and a picture, Mary (wife), and a mailing address.
class ProfileTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // The family has residence and mailing addresses but no alternate. The family profile
        // therefore prints "Mailing:" and no "Alternate:" heading.
        whites = data.addFamily("White", {{"resAddress1", "14 Maple Ave"},
                                          {"resAddress2", "Apt 4"},
                                          {"resCity", "Fairview"},
                                          {"resState", "OH"},
                                          {"resZip", "44101"},
                                          {"Home Phone", "555-0100"},
                                          {"mailAddress1", "PO Box 9"},
                                          {"mailCity", "Fairview"},
                                          {"mailState", "OH"},
                                          {"mailZip", "44102"},
                                          {"Pic File", "white.jpg"}});
        john = data.addPerson(whites, 1, "White", "Jonathan", "John",
                              {{"Family Status", "Husband"},
                               {"Membership Status", "Active Member"},
                               {"Marital Status", "Married"},
                               {"Gender", "Male"},
                               {"Work Phone", "555-0199"},
                               {"Cell", "555-0123"},
                               {"Other Phone Label", "Lake"},
                               {"Other Phone", "555-0777"},
                               {"EMail Address", "john@example.org"},
                               {"Include in Directory", 1},
                               {"Birth", "1961-04-12"},
                               {"Joining", "1990-09-02"},
                               {"User Date 1", "1975-05-18"},
                               {"Joining Method", "Transfer"},
                               {"Joining Specifics", "from Grace"},
                               {"SS Dept", "Adults"},
                               {"Occupation", "Teacher"},
                               {"Pic File", "john.jpg"}});
        mary = data.addPerson(whites, 2, "White", "Mary", "Mary",
                              {{"Family Status", "Wife"}, {"Membership Status", "Active Member"}, {"Marital Status", "Married"}});
        // Three talents go to the husband in this order. The joined list must keep it: "Piano,
        // Choir, Ushering".
        for (const char* talent : {"Piano", "Choir", "Ushering"})
            addRow("Talents", {"Indiv ID Num", "Talent"}, {john, talent});
        addRow("Activities", {"Indiv ID Num", "Activity"}, {mary, "Quilting"});
        // One current office and one past office give the personal profile both office sections to
        // print.
        addRow("Offices", {"Indiv ID Num", "Office", "Position", "Term Start", "Term End"},
               {john, "Trustee", "Chair", "2008-01-01", "2010-12-31"});
        addRow("OfficesHistory", {"Indiv ID Num", "Office"}, {john, "Deacon"});
    }

    // Inserts one row with quoted column names and bound values, matched to `fields` by position.
    void addRow(const QString& table, const QStringList& fields, const QVariantList& values)
    {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << qel::db::Dialect::quote(f);
        data.db.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                         .arg(table, quoted.join(", "), QStringList(fields.size(), "?").join(", ")),
                     values);
    }

    // A picture file of that many pixels in the test's pictures folder.
    QString writePicture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // Returns the folder with a trailing slash, the form the printing calls take as the
        // picture folder. The picture itself is saved there under `name` as a JPEG.
        const QString folder = data.systemFolder.path() + QStringLiteral("/");
        EXPECT_TRUE(image.save(folder + name, "JPG"));
        return folder;
    }

    MembersSet data{GetParam()};
    qint32 whites = 0, john = 0, mary = 0;
};

TEST(ProfilePicture, ScalesToTheCornerBox)
{
    struct Case {
        QSize pixels;
        QSizeF inches;
    };
    for (const Case& c : {Case{{200, 300}, {1.3333, 2.0}}, Case{{300, 200}, {2.4, 1.6}}, Case{{500, 500}, {2.0, 2.0}},
                          Case{{1200, 300}, {2.4, 0.6}}}) {
        const QSizeF size = PrintedPictureSize(c.pixels);
        EXPECT_NEAR(size.width(), c.inches.width(), 0.001) << c.pixels.width() << "x" << c.pixels.height();
        EXPECT_NEAR(size.height(), c.inches.height(), 0.001) << c.pixels.width() << "x" << c.pixels.height();
    }
    // A picture with a zero dimension gets an empty size rather than a division by zero.
    EXPECT_TRUE(PrintedPictureSize({0, 10}).isEmpty());
}

TEST_P(ProfileTest, ListsAreJoinedFromThePersonsFirstRowWithoutALengthLimit)
{
    // A person with no rows in the list table gets an empty string.
    EXPECT_EQ(FormatMenu(PersonListValues(data.db, "Talents", "Talent", john)), "Piano, Choir, Ushering");
    EXPECT_EQ(FormatMenu(PersonListValues(data.db, "Talents", "Talent", mary)), "");

    // A person numbered above 32,767 with a list far longer than 2,000 characters.
    const qint32 high = 40000;
    data.addPerson(whites, 3, "White", "Zed", "Zed", {{"Indiv ID Num", high}});
    QStringList expected;
    // Each activity is 19 characters and joined with ", ", so 150 of them give 150 × 19 + 149 × 2
    // = 3148 characters, more than 2,000.
    for (int i = 0; i < 150; ++i) {
        const QString activity = QStringLiteral("Activity number %1").arg(i, 3, 10, QLatin1Char('0'));
        addRow("Activities", {"Indiv ID Num", "Activity"}, {high, activity});
        expected << activity;
    }
    const QString joined = FormatMenu(PersonListValues(data.db, "Activities", "Activity", high));
    EXPECT_GT(joined.size(), 2000);
    EXPECT_EQ(joined, expected.join(", "));

    // The family profile must load all three members, with every one of the new person's 150
    // activities.
    const auto profile = LoadFamilyProfile(data.db, whites);
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->members.size(), 3);
    EXPECT_EQ(profile->members[2].lists.activities.size(), 150);
}

TEST_P(ProfileTest, PersonalProfilePrintsPictureListsAndOffices)
{
    // A 200×300 picture prints at 1.333 × 2.0 inches, placed at x 5.6 and y 0.5.
    const QString folder = writePicture("john.jpg", 200, 300);
    const auto profile = LoadPersonalProfile(data.db, john);
    ASSERT_TRUE(profile);
    const auto doc = recordedPage([&](ReportCanvas& canvas) { PrintPersonalProfile(canvas, *profile, Captions, folder); });
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& items = doc.page(0).items;
    const auto image = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.kind == PrimitiveKind::Image; });
    ASSERT_NE(image, items.end());
    EXPECT_NEAR(image->x, 5.6, 0.001);
    EXPECT_NEAR(image->y, 0.5, 0.001);
    EXPECT_NEAR(image->width, 1.333, 0.001);
    EXPECT_NEAR(image->height, 2.0, 0.001);
    const QStringList texts = pageTexts(doc, 0);
    EXPECT_TRUE(texts.contains("Piano, Choir, Ushering"));
    EXPECT_TRUE(texts.contains("Deacon"));
    EXPECT_TRUE(texts.contains("Trustee"));
    qel::test::expectGolden(QStringLiteral("members/golden/PersonalProfile.txt"), qel::report::dumpDocument(doc));
}

TEST_P(ProfileTest, ThirtyOfficesContinueUnderARepeatedHeading)
{
    // These thirty offices come after the Trustee row already inserted, which is more than one
    // page can hold.
    for (int i = 0; i < 30; ++i)
        addRow("Offices", {"Indiv ID Num", "Office"}, {john, QStringLiteral("Office %1").arg(i, 2, 10, QLatin1Char('0'))});
    const auto profile = LoadPersonalProfile(data.db, john);
    ASSERT_TRUE(profile);
    // An empty picture folder is passed, so no picture is drawn.
    const auto doc = recordedPage([&](ReportCanvas& canvas) { PrintPersonalProfile(canvas, *profile, Captions, {}); });
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList second = pageTexts(doc, 1);
    ASSERT_FALSE(second.isEmpty());
    // The continued section starts page 2 with its heading repeated. The last office appears only
    // on page 2.
    EXPECT_EQ(second.first(), "Current Offices");
    EXPECT_TRUE(second.contains("Office 29"));
    EXPECT_FALSE(pageTexts(doc, 0).contains("Office 29"));
}

TEST_P(ProfileTest, FamilyProfilePrintsAddressesAndEveryMember)
{
    const auto profile = LoadFamilyProfile(data.db, whites);
    ASSERT_TRUE(profile);
    const auto doc = recordedPage([&](ReportCanvas& canvas) { PrintFamilyProfile(canvas, *profile, Captions, {}); });
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = pageTexts(doc, 0);
    EXPECT_TRUE(texts.contains("Mailing:"));
    EXPECT_FALSE(texts.contains("Alternate:"));
    // Each member's line starts with the nickname followed by ": ".
    EXPECT_TRUE(texts.contains("John: "));
    EXPECT_TRUE(texts.contains("Mary: "));
    // Dates print as month/day/year without leading zeros, and User Date 1 goes under its caption
    // "Confirmation".
    EXPECT_TRUE(texts.contains("Birth: 4/12/1961. Joined: 9/2/1990. Confirmation: 5/18/1975"));
    EXPECT_TRUE(texts.contains("Piano, Choir, Ushering"));
    qel::test::expectGolden(QStringLiteral("members/golden/FamilyProfile.txt"), qel::report::dumpDocument(doc));
}

TEST_P(ProfileTest, WindowWritesBothProfilesAsPdfFiles)
{
    qel::test::ScriptedPrompts prompts;
    const QString folder = data.systemFolder.path() + QStringLiteral("/");
    // The window takes the husband and family numbers. Each button prints one profile to the
    // chosen destination.
    TPrintProfileForm form(data.db, john, whites);
    form.Destination->Choose(DestinationGroup::Choice::Pdf);
    // The two save answers are queued in order: the first goes to the personal profile and the
    // second to the family profile.
    prompts.thenChooseSaveFile(folder + "personal.pdf").thenChooseSaveFile(folder + "family.pdf");
    form.findChild<QPushButton*>("PrintPersonalProfileButton")->click();
    form.findChild<QPushButton*>("PrintFamilyProfileButton")->click();
    // Anything over 1000 bytes shows that a real document was written, not an empty file.
    EXPECT_GT(QFileInfo(folder + "personal.pdf").size(), 1000);
    EXPECT_GT(QFileInfo(folder + "family.pdf").size(), 1000);
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 0);

    // A person removed meanwhile: a message, no file.
    TPrintProfileForm gone(data.db, 999, 999);
    // Numbers 999 match no record. Printing shows a warning and writes no file even though a save
    // path was given.
    gone.Destination->Choose(DestinationGroup::Choice::Pdf);
    prompts.thenChooseSaveFile(folder + "gone.pdf");
    gone.PrintPersonalProfileButtonClick();
    EXPECT_FALSE(QFileInfo::exists(folder + "gone.pdf"));
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
}


// Instantiates the profile fixture for every database backend.
QEL_ON_EVERY_BACKEND(ProfileTest);

} // namespace
