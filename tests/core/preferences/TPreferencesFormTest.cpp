/*
 * Drives the preferences window against two records kept in temporary folders: the shared
 * TPreferences under Program().DataPath and the workstation's TLocalPreferences under
 * Program().SystemDir. openForm stores the shared record first and then opens the window on the
 * page a tag selects. savedShared and savedLocal read both files afresh after a save. The tests
 * check which page opens and that workstation values fill the boxes ahead of shared ones. They
 * also cover how SavePreferences splits the pages between the two records, refusal of bad line
 * shades and area codes, read-only groups, return-address switching, the merge-folder chooser, a
 * failed write and the pick-list editor button.
 */
#include "core/preferences/TPreferencesForm.h"

#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/InchEdit.h"

#include "support/ActiveWindow.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

using namespace qel::core;
using qel::test::control;
using qel::ui::InchEdit;
using qel::test::ScriptedPrompts;

namespace {

// Both records on files of their own: the shared one in a data folder, the workstation's in a
// program folder, each with its defaults written.
class PreferencesFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folders must exist before any record is written into them.
        ASSERT_TRUE(dataFolder.isValid() && systemFolder.isValid());
        // DataPath carries a trailing slash; SystemDir does not.
        Program().DataPath = dataFolder.path() + QLatin1Char('/');
        Program().SystemDir = systemFolder.path();
        // Both records start from their defaults on disk, so each test reads known values back.
        ASSERT_TRUE(shared.SetDefaultPreferences(Program().DataPath));
        ASSERT_TRUE(local.SetDefaultLocalPreferences(Program().SystemDir));
    }

    // The window shows the shared record as stored, so what a test set on it is stored first.
    std::unique_ptr<TPreferencesForm> openForm(int tag = 0)
    {
        EXPECT_TRUE(shared.ReplacePreferences({Program().DataPath, true}));
        auto form = std::make_unique<TPreferencesForm>(shared, local, nullptr);
        // The tag picks the page the window opens on.
        form->SetTag(tag);
        form->Activate();
        return form;
    }

    static QLineEdit* edit(TPreferencesForm& form, const char* name)
    {
        return control<QLineEdit>(form, name);
    }

    // What the files hold, read afresh.
    TPreferences savedShared()
    {
        TPreferences read;
        // A fresh object reads the file, so a value held only in the fixture's record does not
        // count as saved.
        EXPECT_TRUE(read.LoadPreferences(Program().DataPath));
        return read;
    }
    TLocalPreferences savedLocal()
    {
        TLocalPreferences read;
        EXPECT_TRUE(read.LoadLocalPreferences(Program().SystemDir));
        return read;
    }

    qel::test::TempFolder dataFolder;
    qel::test::TempFolder systemFolder;
    TPreferences shared;
    TLocalPreferences local;
};

TEST_F(PreferencesFormTest, OpensOnTheTaggedPageWithTheWorkstationValues)
{
    shared.setLineShade(4);
    shared.setMergePath(QStringLiteral("/shared/merge"));
    shared.setLabelOffsetTop(1.5);
    // The workstation values differ from the shared ones, so the test can tell which record filled
    // each box.
    local.setLineShade(30);
    local.setMergePath(QStringLiteral("/local/merge"));
    local.setLabelOffsetTop(0.25);
    local.setLabelOffsetLeft(0.75);
    shared.setUserFieldCaptions(TPreferences::ufUser4, QStringLiteral("Heritage"));

    struct Case {
        int tag;
        int page;
    };
    // Tags 0, 2 and 7 open those pages; 42 is not a page and falls back to page 0.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, 7}, Case{42, 0}}) {
        ScriptedPrompts prompts;
        auto form = openForm(c.tag);
        auto* pages = control<QTabWidget>(*form, "PageControl");
        EXPECT_EQ(pages->currentIndex(), c.page) << c.tag;
        // The help context follows the page: 454 for page 0, 456 for page 2, 461 for page 7.
        EXPECT_EQ(form->CurrentHelpContext(), 454 + c.page) << c.tag;
        // LineShade shows the workstation's 30, not the shared 4.
        EXPECT_EQ(edit(*form, "LineShade")->text(), QStringLiteral("30"));
        EXPECT_EQ(edit(*form, "MergePath")->text(), QStringLiteral("/local/merge"));
        EXPECT_EQ(control<InchEdit>(*form, "LabelOffsetTop")->text(), QStringLiteral("0.25"));
        EXPECT_DOUBLE_EQ(control<InchEdit>(*form, "LabelOffsetLeft")->value(), 0.75);
        // The caption comes from the shared record.
        EXPECT_EQ(control<QLabel>(*form, "NewUser4Label")->text(), QStringLiteral("Heritage"));
        // The first return address is selected when the window opens.
        EXPECT_TRUE(control<QRadioButton>(*form, "ReturnAddress1")->isChecked());
    }
}

TEST_F(PreferencesFormTest, SaveWritesEveryPageToTheSharedRecordAndTheLocalFieldsToBoth)
{
    ScriptedPrompts prompts;
    auto form = openForm();

    control<QCheckBox>(*form, "NewTrackAddressChanges")->setChecked(false);
    control<QCheckBox>(*form, "NewFrontDeskOK")->setChecked(false);
    control<QCheckBox>(*form, "NewsletterByFamilyStatus1")->setChecked(true);   // wife
    control<QCheckBox>(*form, "NewsletterByFamilyStatus7")->setChecked(false);  // partner
    control<QCheckBox>(*form, "NewRegularAttender")->setChecked(false);
    edit(*form, "DefaultAreaCode")->setText(QStringLiteral("616"));
    edit(*form, "LineShade")->setText(QStringLiteral("12"));
    control<QComboBox>(*form, "NewMembershipStatus")->setEditText(QStringLiteral("Active Member"));
    control<QComboBox>(*form, "NewGender")->setEditText(QStringLiteral("Female"));
    control<QCheckBox>(*form, "FormalAddsSuffix")->setChecked(true);
    control<QRadioButton>(*form, "FormalByOutput3")->setChecked(true);    // Name, Address, Phone
    control<QRadioButton>(*form, "InformalByOutput0")->setChecked(true);  // Mailing Labels
    edit(*form, "UserFieldCaptions2")->setText(QStringLiteral("Shirt size"));
    // Typed with a decimal comma or a point alike.
    control<InchEdit>(*form, "LabelOffsetTop")->setText(QStringLiteral("0,12"));
    control<InchEdit>(*form, "LabelOffsetLeft")->setText(QStringLiteral("1.05"));
    edit(*form, "ReturnLine1")->setText(QStringLiteral("First Church"));
    edit(*form, "MergePath")->setText(QStringLiteral("/home/office/merge"));

    ASSERT_TRUE(form->SavePreferences());
    // The scripted prompts record every message the window shows, and a good save shows none.
    EXPECT_TRUE(prompts.shown().empty());

    const TPreferences s = savedShared();
    EXPECT_FALSE(s.NewTrackAddressChanges());
    // Fields the test left alone keep their defaults, as the household and minor-child settings
    // show.
    EXPECT_TRUE(s.NewMemberHousehold());
    EXPECT_FALSE(s.NewFrontDeskOK());
    EXPECT_TRUE(s.NewsletterByFamilyStatus(TPreferences::fsWife));
    EXPECT_FALSE(s.NewsletterByFamilyStatus(TPreferences::fsPartner));
    EXPECT_FALSE(s.NewsletterByFamilyStatus(TPreferences::fsMinorChild));
    EXPECT_FALSE(s.NewRegularAttender());
    EXPECT_EQ(s.DefaultAreaCode(), QStringLiteral("616"));
    EXPECT_EQ(s.NewMembershipStatus(), QStringLiteral("Active Member"));
    EXPECT_EQ(s.NewGender(), QStringLiteral("Female"));
    EXPECT_EQ(s.NewSSDept(), QStringLiteral("Unknown/Undefined"));
    EXPECT_TRUE(s.FormalAddsSuffix());
    EXPECT_FALSE(s.FormalAddsMiddleName());
    // Choosing mailing labels for informal names leaves the name-address-phone output off and all
    // other forms on.
    EXPECT_FALSE(s.InformalByOutput(TPreferences::ioNameAddressPhone));
    EXPECT_TRUE(s.InformalByOutput(TPreferences::ioMailingLabels));
    EXPECT_TRUE(s.InformalByOutput(TPreferences::ioAllOtherForms));
    EXPECT_EQ(s.UserFieldCaptions(TPreferences::ufUser3), QStringLiteral("Shirt size"));
    EXPECT_EQ(s.UserFieldCaptions(TPreferences::ufUser4), QStringLiteral("Ethnicity"));
    EXPECT_EQ(s.ReturnAddresses(0, 0), QStringLiteral("First Church"));

    const TLocalPreferences l = savedLocal();
    // The line shade and both label offsets go to both records, so after the save the shared and
    // workstation values match.
    for (const auto& [name, sharedValue, localValue] :
         {std::tuple{"line shade", double(s.LineShade()), double(l.LineShade())},
          std::tuple{"top", s.LabelOffsetTop(), l.LabelOffsetTop()},
          std::tuple{"left", s.LabelOffsetLeft(), l.LabelOffsetLeft()}})
        EXPECT_DOUBLE_EQ(sharedValue, localValue) << name;
    EXPECT_EQ(l.LineShade(), 12);
    // "0,12", typed with a comma, is read as 0.12.
    EXPECT_DOUBLE_EQ(l.LabelOffsetTop(), 0.12);
    EXPECT_DOUBLE_EQ(l.LabelOffsetLeft(), 1.05);
    EXPECT_EQ(s.MergePath(), QStringLiteral("/home/office/merge"));
    EXPECT_EQ(l.MergePath(), QStringLiteral("/home/office/merge"));
    // Fields the window does not edit keep their values.
    EXPECT_EQ(l.StartupFunction(), 0);
    EXPECT_TRUE(s.PickersUseGoesBy());
}

// A group that may not change the set's shared preferences sees them and saves only what belongs
// to the workstation: the other workstations keep printing the return address and the captions
// they had.
TEST_F(PreferencesFormTest, AGroupThatMayNotChangeSharedSettingsSavesOnlyTheWorkstationsOwn)
{
    Program().LoginRequired = true;
    // Holds the shared file's bytes before any save, or empty if the file cannot be opened, so the
    // check below catches any rewrite.
    const QByteArray sharedBefore = [&] {
        QFile file(shared.FileName(Program().DataPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Both groups are barred from the shared settings, so the loop expects the same result for
    // each.
    for (const char* group : {"Read Only Full Access", "Attendance Only"}) {
        SCOPED_TRACE(group);
        Program().UserGroup = QLatin1String(group);
        ScriptedPrompts prompts;
        auto form = openForm(TPreferencesForm::ReturnAddressPage);
        EXPECT_FALSE(control<QCheckBox>(*form, "NewTrackAddressChanges")->isEnabled());
        EXPECT_FALSE(edit(*form, "UserFieldCaptions2")->isEnabled());
        // The return-address lines are read-only, while the line shade, a workstation field, stays
        // enabled.
        EXPECT_TRUE(edit(*form, "ReturnLine1")->isReadOnly());
        EXPECT_TRUE(edit(*form, "LineShade")->isEnabled());
        EXPECT_FALSE(control<QLabel>(*form, "SharedReadOnlyNote")->isHidden());

        // Whatever reaches the shared controls stays in the window.
        control<QCheckBox>(*form, "NewTrackAddressChanges")->setChecked(false);
        edit(*form, "DefaultAreaCode")->setText(QStringLiteral("616"));
        edit(*form, "ReturnLine1")->setText(QStringLiteral("Elsewhere"));
        edit(*form, "LineShade")->setText(QStringLiteral("12"));
        control<InchEdit>(*form, "LabelOffsetTop")->setText(QStringLiteral("0.12"));
        edit(*form, "MergePath")->setText(QStringLiteral("/home/office/merge"));
        // The save still succeeds and shows no message.
        ASSERT_TRUE(form->SavePreferences());
        EXPECT_TRUE(prompts.shown().empty());

        QFile file(shared.FileName(Program().DataPath));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The shared file is unchanged byte for byte, and so is the record in memory, yet the
        // workstation fields typed above are written.
        EXPECT_EQ(file.readAll(), sharedBefore);
        EXPECT_TRUE(shared.NewTrackAddressChanges()) << "the record in memory too";
        EXPECT_NE(shared.ReturnAddresses(0, 0), QStringLiteral("Elsewhere"));
        const TLocalPreferences l = savedLocal();
        EXPECT_EQ(l.LineShade(), 12);
        EXPECT_DOUBLE_EQ(l.LabelOffsetTop(), 0.12);
        EXPECT_EQ(l.MergePath(), QStringLiteral("/home/office/merge"));
    }
    // Program() is shared by every test, so the group and login flag are put back.
    Program().UserGroup.clear();
    Program().LoginRequired = false;
}

TEST_F(PreferencesFormTest, LineShadeOutsideZeroToHundredIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // 0 and 100 are the bounds and surrounding blanks are ignored. Anything past the bounds,
    // blank, decimal or non-numeric parses to nullopt.
    const std::vector<Case> cases = {
        {"0", 0}, {"100", 100}, {" 55 ", 55}, {"101", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt}, {"12.5", std::nullopt}, {"ten", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TPreferencesForm::ParseLineShade(QString::fromLatin1(c.text)), c.value) << c.text;

        ScriptedPrompts prompts;
        auto form = openForm(TPreferencesForm::LineShadingPage);
        edit(*form, "LineShade")->setText(QString::fromLatin1(c.text));
        // LineShadeExit runs the check made on leaving the box and returns whether the text was
        // accepted; a refusal shows one information message.
        EXPECT_EQ(form->LineShadeExit(), c.value.has_value()) << c.text;
        if (c.value)
            continue;
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1) << c.text;
        EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a value between 0 and 100."));

        // Reaching the save anyway stops it before either file is written.
        const QByteArray sharedBefore = shared.record().bytes();
        const QByteArray localBefore = local.record().bytes();
        // A valid change on another page must not be written either.
        edit(*form, "DefaultAreaCode")->setText(QStringLiteral("999"));
        // The save repeats the line shade check, shows a second message and writes neither record.
        EXPECT_FALSE(form->SavePreferences()) << c.text;
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 2) << c.text;
        EXPECT_EQ(shared.record().bytes(), sharedBefore) << c.text;
        EXPECT_EQ(local.record().bytes(), localBefore) << c.text;
        // The default area code is empty, so an empty stored value shows the 999 never reached the
        // file.
        EXPECT_EQ(savedShared().DefaultAreaCode(), QString()) << c.text;
    }
}

TEST_F(PreferencesFormTest, LeavingTheLineShadeBoxChecksItAndKeepsTheFocus)
{
    ScriptedPrompts prompts;
    auto form = openForm(TPreferencesForm::LineShadingPage);
    // The window must be shown and active for focus changes to reach it.
    ASSERT_TRUE(qel::test::showActive(*form));
    QLineEdit* shade = edit(*form, "LineShade");
    shade->setFocus();
    shade->setText(QStringLiteral("101"));
    // Moving focus to the save button leaves the box holding 101, which is refused with one
    // message.
    control<QPushButton>(*form, "SavePrefsBtn")->setFocus();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    // Focus returns to the box so the value can be corrected.
    EXPECT_EQ(form->focusWidget(), shade);
}

TEST_F(PreferencesFormTest, AreaCodeBoxTakesAtMostThreeCharacters)
{
    ScriptedPrompts prompts;
    auto form = openForm(TPreferencesForm::AreaCodePage);
    QLineEdit* areaCode = edit(*form, "DefaultAreaCode");
    areaCode->clear();
    // keyClicks types key by key, so the box's three-character limit drops the fourth digit.
    QTest::keyClicks(areaCode, QStringLiteral("6165"));
    EXPECT_EQ(areaCode->text(), QStringLiteral("616"));
}

// The area code goes in front of every new phone number: "61a" or " 61" were stored as typed.
TEST_F(PreferencesFormTest, AnAreaCodeIsStoredWithoutBlanksAndOneWithLettersIsRefused)
{
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused, nothing written
    };
    // Blanks are trimmed and a box of blanks stores an empty code. Any letter, including a capital
    // O for zero, or a dash refuses the save.
    for (const Case& c : {Case{" 61", "61"}, Case{"616", "616"}, Case{"   ", ""}, Case{"61a", nullptr},
                          Case{"O16", nullptr}, Case{"6-1", nullptr}}) {
        ScriptedPrompts prompts;
        auto form = openForm(TPreferencesForm::LineShadingPage);
        edit(*form, "DefaultAreaCode")->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form->SavePreferences(), c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(savedShared().DefaultAreaCode(), QString::fromLatin1(c.stored)) << c.typed;
            EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 0) << c.typed;
            continue;
        }
        EXPECT_EQ(prompts.lastText(), "The telephone area code may hold digits only.") << c.typed;
        // A refusal switches the window to the area code page, though it opened on the line
        // shading page.
        EXPECT_EQ(control<QTabWidget>(*form, "PageControl")->currentIndex(), TPreferencesForm::AreaCodePage);
        EXPECT_EQ(savedShared().DefaultAreaCode(), QString()) << c.typed;
    }
}

TEST_F(PreferencesFormTest, ReturnAddressLinesSurviveSwitchingButOnlyTheSaveWritesThem)
{
    // The second return address starts with a stored first line, so switching to it can be seen to
    // load it.
    shared.setReturnAddresses(1, 0, QStringLiteral("Stored address two"));
    // The same edits are made twice, discarded on the first pass and saved on the second.
    for (const bool save : {false, true}) {
        ScriptedPrompts prompts;
        auto form = openForm(TPreferencesForm::ReturnAddressPage);
        edit(*form, "ReturnLine1")->setText(QStringLiteral("Typed for one"));
        edit(*form, "ReturnLine4")->setText(QStringLiteral("Springfield"));

        // Clicking the second address shows its lines while keeping those typed for the first.
        control<QRadioButton>(*form, "ReturnAddress2")->click();
        EXPECT_EQ(form->CurrentReturnAddress(), 1);
        EXPECT_EQ(edit(*form, "ReturnLine1")->text(), QStringLiteral("Stored address two"));
        edit(*form, "ReturnLine2")->setText(QStringLiteral("Typed for two"));

        control<QRadioButton>(*form, "ReturnAddress1")->click();
        // Switching back restores the lines typed for the first address, which so far live only in
        // the window.
        EXPECT_EQ(edit(*form, "ReturnLine1")->text(), QStringLiteral("Typed for one"));
        EXPECT_EQ(edit(*form, "ReturnLine4")->text(), QStringLiteral("Springfield"));

        if (save) {
            ASSERT_TRUE(form->SavePreferences());
        }
        form.reset();  // the close button frees the window without saving

        const TPreferences s = savedShared();
        EXPECT_EQ(s.ReturnAddresses(0, 0), save ? QStringLiteral("Typed for one") : QString()) << save;
        EXPECT_EQ(s.ReturnAddresses(0, 3), save ? QStringLiteral("Springfield") : QString()) << save;
        EXPECT_EQ(s.ReturnAddresses(1, 1), save ? QStringLiteral("Typed for two") : QString()) << save;
        // The fixture's record in memory also changes only on a save.
        EXPECT_EQ(shared.ReturnAddresses(0, 0), save ? QStringLiteral("Typed for one") : QString())
            << "record in memory, save " << save;
    }
}

TEST_F(PreferencesFormTest, GetMergePathPutsTheChoiceInTheBoxAndCancelKeepsIt)
{
    // A folder name 71 characters long, counting the slash.
    const QString longFolder = QStringLiteral("/") + QString(70, QLatin1Char('m'));
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        QString box;
        int warnings;
    };
    // A chosen folder replaces the box. A cancel, or a folder too long for the records (which also
    // brings one warning), leaves the workstation's /local/merge.
    const std::vector<Case> cases = {
        {"chosen", QStringLiteral("/srv/merge"), QStringLiteral("/srv/merge"), 0},
        {"cancelled", std::nullopt, QStringLiteral("/local/merge"), 0},
        {"too long for the records", longFolder, QStringLiteral("/local/merge"), 1},
    };
    for (const Case& c : cases) {
        // The workstation record is reset each pass, so every case starts from the same box.
        local.setMergePath(QStringLiteral("/local/merge"));
        ScriptedPrompts prompts;
        // The next folder dialog returns this choice; nullopt stands for cancel.
        prompts.thenChooseFolder(c.chosen);
        auto form = openForm(TPreferencesForm::PathDefaultsPage);
        control<QPushButton>(*form, "GetMergePathBtn")->click();
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Folder), 1) << c.name;
        EXPECT_EQ(prompts.shown().front().caption, QStringLiteral("Set default path for merge files..."));
        EXPECT_EQ(edit(*form, "MergePath")->text(), c.box) << c.name;
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), c.warnings) << c.name;

        ASSERT_TRUE(form->SavePreferences()) << c.name;
        // The shared record takes the box only where it was changed: the first case's choice stays.
        EXPECT_EQ(savedShared().MergePath(), QStringLiteral("/srv/merge")) << c.name;
        // The workstation record always takes the box.
        EXPECT_EQ(savedLocal().MergePath(), c.box) << c.name;
    }
}

TEST_F(PreferencesFormTest, AFailedWriteIsReportedAndKeepsTheWindowOpen)
{
    ScriptedPrompts prompts;
    auto form = openForm();
    // DataPath now names a folder that does not exist, so writing the shared record fails.
    Program().DataPath = dataFolder.path() + QStringLiteral("/gone/");  // the data folder is no longer there
    QSignalSpy accepted(form.get(), &QDialog::accepted);
    control<QPushButton>(*form, "SavePrefsBtn")->click();
    // A failed save does not accept the dialog, so the window stays open, and one error message is
    // shown.
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_FALSE(prompts.lastText().isEmpty());
    // The workstation file is not written after the shared one failed.
    edit(*form, "LineShade")->setText(QStringLiteral("77"));
    EXPECT_FALSE(form->SavePreferences());
    // The workstation file still holds its earlier 8, so 77 was not written.
    EXPECT_EQ(savedLocal().LineShade(), 8);
}

// A PickLists row in memory.
class MemoryPickListStore final : public PickListStore {
public:
    // An id with no entry reads as an empty memo, because operator[] adds an empty entry for it.
    QString ReadMemo(PickListId id) override { return memos[id]; }
    void WriteMemo(PickListId id, const QString& memo) override { memos[id] = memo; }
    std::map<PickListId, QString> memos;
};

TEST_F(PreferencesFormTest, EditMenusOpensTheMembershipStatusListAndRefillsTheDropDowns)
{
    ScriptedPrompts prompts;
    {
        auto form = openForm(TPreferencesForm::MenuSelectionDefaultsPage);
        // Without a store, the button that opens the pick-list editor is disabled.
        EXPECT_FALSE(control<QPushButton>(*form, "EditMenusBtn")->isEnabled());
        // The gender drop-down is filled from GenderList.
        EXPECT_EQ(control<QComboBox>(*form, "NewGender")->count(), GenderList.size());
    }

    // The global MemStat list is kept here and put back at the end, since other tests read it.
    const QStringList before = PickListItems(PickListId::MemStat);
    PickListItems(PickListId::MemStat) = {QStringLiteral("Unknown/Undefined")};
    MemoryPickListStore store;
    // With a store the button is enabled.
    TPreferencesForm form(shared, local, &store);
    form.Activate();
    auto* status = control<QComboBox>(form, "NewMembershipStatus");
    // Text typed in the drop-down must survive the refill.
    status->setEditText(QStringLiteral("Typed status"));
    ASSERT_TRUE(control<QPushButton>(form, "EditMenusBtn")->isEnabled());

    int listShown = 0;
    // The editor runs modally inside click(), so a zero-delay timer fires once its event loop
    // runs. The timer records which list opened, adds an item to the global list as a save would,
    // and closes the editor with reject.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TEditMenusForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        listShown = editor->ListNumber();
        PickListItems(PickListId::MemStat) << QStringLiteral("Active Member");  // as a save would
        editor->reject();
    });
    control<QPushButton>(form, "EditMenusBtn")->click();

    // The editor opened on list 1, the membership status list.
    EXPECT_EQ(listShown, 1);
    // After the editor closes, the drop-down is refilled from the global list, now two items, and
    // keeps the typed text.
    EXPECT_EQ(status->count(), 2);
    EXPECT_EQ(status->itemText(1), QStringLiteral("Active Member"));
    EXPECT_EQ(status->currentText(), QStringLiteral("Typed status"));
    PickListItems(PickListId::MemStat) = before;
}

} // namespace
