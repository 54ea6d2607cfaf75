/*
 * Tests how the companion programs share settings and pick lists kept in files. Preferences saved
 * from two workstations merge field by field, the envelope window opens the preferences window on
 * its return addresses, and only some user groups may open that window. SetUp loads the global
 * preferences from the data path and turns login off, and TearDown turns it off again. onFile()
 * reads a fresh TPreferences from disk, so a test can compare what was saved with what is in
 * memory. ModalShowOverride plays the user inside each modal dialog, and the pick-list tests check
 * the bytes written and how crafted files are handled.
 */
#include "support/Backends.h"
#include "LookupSet.h"

#include "companions/CompanionEnvelope.h"
#include "companions/CompanionPickLists.h"
#include "core/FileInFolder.h"
#include "core/picklists/TEditMenusForm.h"
#include "companions/CompanionPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "platform/ui/ModalShow.h"
#include "platform/db/Error.h"
#include "support/CraftedFiles.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace qel::core;
using namespace qel::companions;
using namespace qel::members;

namespace {

using Kind = qel::test::ScriptedPrompts::Kind;

class CompanionPreferencesTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(Program().GlobalPreferences.LoadPreferences(Program().DataPath));
        Program().LoginRequired = false;
    }
    void TearDown() override { Program().LoginRequired = false; }

    // A fresh object loaded from the data path shows what is on disk rather than what is held in
    // memory.
    static TPreferences onFile()
    {
        TPreferences file;
        file.LoadPreferences(Program().DataPath);
        return file;
    }

    LookupSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
};

TEST_P(CompanionPreferencesTest, TwoWorkstationsSavingKeepEachOthersChanges)
{
    TPreferences first;
    TPreferences second;
    ASSERT_TRUE(first.LoadPreferences(Program().DataPath));
    ASSERT_TRUE(second.LoadPreferences(Program().DataPath));
    // Each save is given the record as loaded, so only the fields changed since loading are
    // written.
    const TPreferences firstBefore = first;
    const TPreferences secondBefore = second;

    first.setDefaultAreaCode(QStringLiteral("217"));
    first.setReturnAddresses(1, 0, QStringLiteral("First Church"));
    ASSERT_TRUE(first.SavePreferences(firstBefore, SharedSettingsFolder()));
    second.setUserFieldCaptions(TPreferences::ufUser1, QStringLiteral("Ushers"));
    second.setLabelOffsetTop(0.25);
    ASSERT_TRUE(second.SavePreferences(secondBefore, SharedSettingsFolder()));

    // Both workstations changed different fields, so the file ends up holding all four values.
    const TPreferences file = onFile();
    EXPECT_EQ(file.DefaultAreaCode(), QStringLiteral("217"));
    EXPECT_EQ(file.ReturnAddresses(1, 0), QStringLiteral("First Church"));
    EXPECT_EQ(file.UserFieldCaptions(TPreferences::ufUser1), QStringLiteral("Ushers"));
    EXPECT_DOUBLE_EQ(file.LabelOffsetTop(), 0.25);
    // The second workstation's record now holds both changes; a field both changed is the later one's.
    EXPECT_EQ(second.DefaultAreaCode(), QStringLiteral("217"));
    // A third save that changes the area code from "217" to "5" shows that, for a field saved
    // twice, the later value wins.
    TPreferences third = onFile();
    const TPreferences thirdBefore = third;
    third.setDefaultAreaCode(QStringLiteral("5"));
    ASSERT_TRUE(third.SavePreferences(thirdBefore, SharedSettingsFolder()));
    EXPECT_EQ(onFile().DefaultAreaCode(), QStringLiteral("5"));
}

TEST_P(CompanionPreferencesTest, TheEnvelopeOpensTheWindowOnTheReturnAddressesAndSavesOnlyWhatChanged)
{
    const qint32 family = data.addFamily(QStringLiteral("Smith"));
    const qint32 john = data.addPerson(family, 1, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("John"));
    int page = -1;
    bool kiosk = false;
    // The override plays the user in both dialogs: in the envelope window it double-clicks the
    // return address box, which opens the preferences window inside it, and then it closes the
    // envelope unprinted.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        if (auto* envelope = dynamic_cast<TPrintSingleEnvForm*>(&dialog)) {
            QTest::mouseDClick(envelope->RetAddCombo->lineEdit(), Qt::LeftButton);
            return int(QDialog::Rejected);
        }
        auto& window = dynamic_cast<TPreferencesForm&>(dialog);
        window.Activate();
        // The page index and the check box's caption are read while the window is still open, then
        // compared after it closes.
        page = window.findChild<QTabWidget*>(QStringLiteral("PageControl"))->currentIndex();
        kiosk = window.findChild<QCheckBox*>(QStringLiteral("NewFrontDeskOK"))->text() == QLatin1String("View in Kiosk");
        // Meanwhile another workstation saves a caption.
        TPreferences other = onFile();
        const TPreferences otherBefore = other;
        other.setUserFieldCaptions(TPreferences::ufUser2, QStringLiteral("Greeters"));
        other.SavePreferences(otherBefore, SharedSettingsFolder());
        window.findChild<QLineEdit*>(QStringLiteral("ReturnLine1"))->setText(QStringLiteral("Grace Chapel"));
        // The window saves only what changed, so only the return address line is written over the
        // file's current record.
        EXPECT_TRUE(window.SavePreferences());
        return int(QDialog::Accepted);
    });
    PrintCompanionEnvelope(data.db, john, nullptr, FrontDeskEnvelopeHelp);
    EXPECT_EQ(page, TPreferencesForm::ReturnAddressPage);
    EXPECT_TRUE(kiosk);
    const TPreferences file = onFile();
    EXPECT_EQ(file.ReturnAddresses(0, 0), QStringLiteral("Grace Chapel"));
    EXPECT_EQ(file.UserFieldCaptions(TPreferences::ufUser2), QStringLiteral("Greeters"));
    // The saved address also reaches the program's global preferences.
    EXPECT_EQ(Program().GlobalPreferences.ReturnAddresses(0, 0), QStringLiteral("Grace Chapel"));
}

TEST_P(CompanionPreferencesTest, ReturnAddressesEditedAndClosedPrintOnTheEnvelopeAndStayOffTheFile)
{
    const qint32 family = data.addFamily(QStringLiteral("Smith"));
    const qint32 john = data.addPerson(family, 1, QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("John"));
    const TPreferences before = onFile();
    QStringList firstLines;
    std::optional<ReturnAddress> printed;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        if (auto* envelope = dynamic_cast<TPrintSingleEnvForm*>(&dialog)) {
            envelope->FormActivate();
            envelope->RetAddCombo->setCurrentIndex(1);
            QTest::mouseDClick(envelope->RetAddCombo->lineEdit(), Qt::LeftButton);
            // The combo is read after the preferences window has closed, so it shows the lines
            // typed there.
            for (int i = 0; i < envelope->RetAddCombo->count(); ++i)
                firstLines << envelope->RetAddCombo->itemText(i);
            envelope->cbPrintReturnAddress->setChecked(true);
            printed = envelope->ChosenReturnAddress();
            return int(QDialog::Rejected);
        }
        auto& window = dynamic_cast<TPreferencesForm&>(dialog);
        window.Activate();
        auto* line1 = window.findChild<QLineEdit*>(QStringLiteral("ReturnLine1"));
        window.ShowReturnAddress(1);
        line1->setText(QStringLiteral("Grace Chapel Annex"));
        window.ShowReturnAddress(2);
        line1->setText(QStringLiteral("Parsonage")); // still in the boxes when Close is pressed
        window.findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click();
        return dialog.result();
    });
    PrintCompanionEnvelope(data.db, john, nullptr, FrontDeskEnvelopeHelp);
    // The expected list holds three entries; entries 1 and 2 carry the lines typed into addresses
    // 1 and 2.
    ASSERT_EQ(firstLines.size(), 3);
    EXPECT_EQ(firstLines[1], QStringLiteral("Grace Chapel Annex"));
    EXPECT_EQ(firstLines[2], QStringLiteral("Parsonage"));
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ((*printed)[0], QStringLiteral("Grace Chapel Annex"));
    EXPECT_EQ(Program().GlobalPreferences.ReturnAddresses(2, 0), QStringLiteral("Parsonage"));
    // Close kept the edits in memory but wrote neither address to the file.
    EXPECT_EQ(onFile().ReturnAddresses(1, 0), before.ReturnAddresses(1, 0));
    EXPECT_EQ(onFile().ReturnAddresses(2, 0), before.ReturnAddresses(2, 0));
}

TEST_P(CompanionPreferencesTest, OnlyGroupsThatMayChangeSharedSettingsOpenTheWindow)
{
    Program().LoginRequired = true;
    struct Case {
        const char* group;
        bool may;
    };
    // Administrative and Front Desk Limited Access may change shared settings; the read-only and
    // attendance-only groups may not.
    for (const Case& c : {Case{"Administrative", true}, Case{"Front Desk Limited Access", true},
                          Case{"Read Only Full Access", false}, Case{"Attendance Only", false}}) {
        Program().UserGroup = QLatin1String(c.group);
        EXPECT_EQ(MayChangeSharedSettings(), c.may) << c.group;
    }
    Program().UserGroup = QStringLiteral("Read Only General Access");
    int shown = 0;
    // The comma expression counts each window shown, then returns Rejected.
    qel::ui::ModalShowOverride user([&](QDialog&) { return ++shown, int(QDialog::Rejected); });
    // A read-only group gets one warning, and the window is never shown.
    OpenCompanionPreferences(nullptr, ReturnAddressPageTag);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    // UserGroup is cleared here because TearDown resets only LoginRequired.
    Program().UserGroup.clear();
}

} // namespace

namespace {

TEST(CompanionPickListFiles, BytesAreAnsiLinesEachEndedByCrLfWithoutTrailingEmptyLines)
{
    struct Case {
        QStringList items;
        QByteArray bytes;
    };
    // Each item is written followed by CRLF. Empty items between others are kept, but trailing
    // empty ones are dropped: {"Elder", "", ""} gives "Elder\r\n", and an all-empty list gives no
    // bytes. The accented letter is written as a single byte.
    const Case cases[] = {
        {{"Member", "", "Visitor"}, "Member\r\n\r\nVisitor\r\n"},
        {{"Caf\u00e9", "Pastor's"}, "Caf\xe9\r\nPastor's\r\n"},
        {{"Elder", "", ""}, "Elder\r\n"},
        {{"", ""}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickListFileBytes(c.items), c.bytes) << c.items.join(u'|').toStdString();
    EXPECT_EQ(PickListFileName(PickListId::MarStat), QStringLiteral("MaritalStatusPickList.QEL"));
    EXPECT_EQ(PickListFileName(PickListId::AttendanceEvents), QStringLiteral("AttEventsPickList.QEL"));
    // CastRoles has no pick-list file name.
    EXPECT_FALSE(PickListFileName(PickListId::CastRoles));
}

TEST(CompanionPickListFiles, ACraftedFileIsToldOnceLeavesTheListAndIsNeverWrittenThrough)
{
    using qel::test::CraftedFile;
    // The callback runs once for each kind of crafted file, with its path and a check on the file
    // outside.
    qel::test::forEachCraftedFile(QStringLiteral("TitlesPickList.QEL"), "Outside\r\n", [](CraftedFile kind, const qel::test::CraftedSetup& setup) {
        qel::test::ScriptedPrompts prompts;
        // The items are set first, so the test can show the crafted file did not replace them.
        PickListItems(PickListId::Titles) = QStringList{"Dr", "Mr"};
        PickListTextFileStore store(QFileInfo(setup.path).path() + QLatin1Char('/'));
        store.LoadPresentFiles();
        // Loading twice must still produce just one warning.
        store.LoadPresentFiles();
        // Binary bytes are items of a sort: the editor shows them for the user to mend.
        if (kind != CraftedFile::Binary) {
            EXPECT_EQ(PickListItems(PickListId::Titles), (QStringList{"Dr", "Mr"}));
            EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
            EXPECT_TRUE(prompts.lastText().contains(setup.path)) << prompts.lastText().toStdString();
        }
        bool written = true;
        try {
            store.WriteMemo(PickListId::Titles, QStringLiteral("Dr\r\nRev"));
        } catch (const qel::db::DatabaseError&) {
            written = false;
        }
        // A write throws DatabaseError exactly for the kinds where no file stands at the path, and
        // no write changes the outside file.
        EXPECT_EQ(written, !qel::test::isNoFile(kind));
        EXPECT_TRUE(setup.outsideUnchanged());
    });
}

TEST_P(CompanionPreferencesTest, TheEditorOpensOnTheDataFolderFileAndNeverWritesAnEmptyOne)
{
    const QString file = FileInFolder(Program().DataPath.str(), QStringLiteral("TitlesPickList.QEL"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Dr\r\nMr\r\nMrs\r\n");
    }
    PickListItems(PickListId::Titles).clear();
    PickListTextFileStore store(Program().DataPath.str());
    store.LoadPresentFiles();
    TEditMenusForm editor(store);
    editor.SetCompanionLists();
    editor.SelectList(12);
    EXPECT_EQ(editor.ListFromEditor(), (QStringList{"Dr", "Mr", "Mrs"}));
    auto* rows = editor.findChild<QTableWidget*>(QStringLiteral("MenuEditor"));
    // Row 3 is the first empty row after the three items, so "Rev" is appended.
    rows->setItem(3, 0, new QTableWidgetItem(QStringLiteral("Rev")));
    editor.SaveChanges();
    const auto read = [&file] {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    };
    EXPECT_EQ(read(), QByteArray("Dr\r\nMr\r\nMrs\r\nRev\r\n"));

    // Emptied rows write nothing: the file keeps its items.
    rows->clearContents();
    editor.SaveChanges();
    EXPECT_EQ(read(), QByteArray("Dr\r\nMr\r\nMrs\r\nRev\r\n"));
    // Insert and Delete below the last row change nothing.
    store.LoadPresentFiles();
    editor.SelectList(12);
    // Row 250 is far below the last item; inserting and deleting there leaves the four items as
    // they were.
    rows->setCurrentCell(250, 0);
    editor.InsertLine();
    editor.DeleteLine();
    EXPECT_EQ(editor.ListFromEditor(), (QStringList{"Dr", "Mr", "Mrs", "Rev"}));
    // The action named SelectList16 is hidden once SetCompanionLists has run.
    EXPECT_FALSE(editor.findChild<QAction*>(QStringLiteral("SelectList16"))->isVisible());
}


// Each TEST_P in CompanionPreferencesTest runs once for every backend.
QEL_ON_EVERY_BACKEND(CompanionPreferencesTest);

} // namespace
