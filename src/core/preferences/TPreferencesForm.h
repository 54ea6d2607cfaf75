#pragma once

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ActivatedDialog.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qel::ui {
class InchEdit;
}

namespace qel::core {

class PickListStore;
class TLocalPreferences;

// "QEL Preferences": edits the shared preferences of the data-file set and, for the line shade, the
// merge path and the label offsets, the workstation's as well.
//
// Openers create it with themselves as owner, may choose the first page with SetTag (the pages are
// numbered as PreferencesPage below), show it modally and free it. Nothing is written before
// "&Save preferences"; the close button discards every change. A user whose group may not change
// the shared settings sees the shared preferences without changing them, and saves only the
// workstation's line shade, merge path and label offsets ("SharedReadOnlyNote" says so).
//
// Controls carry these object names: the page control "PageControl"; page 0 check boxes
// "NewTrackAddressChanges", "NewMemberHousehold", "NewIncludeFamilyInDirectory", "NewFrontDeskOK",
// "NewIncludeInDirectory", "NewsletterByFamilyStatus0" to "NewsletterByFamilyStatus7",
// "NewRegularAttender"; page 1 "DefaultAreaCode"; page 2 "LineShade"; page 3 drop-downs
// "NewMembershipStatus", "NewSSDept", "NewMaritalStatus", "NewGender", "NewUser4", "NewAffiliation",
// the label "NewUser4Label" and the button "EditMenusBtn"; page 4 "FormalAddsMiddleName",
// "FormalAddsSuffix" and per output form "FormalByOutput<i>" / "InformalByOutput<i>" (i 0 to 9);
// page 5 "UserFieldCaptions0" to "UserFieldCaptions7"; page 6 "LabelOffsetTop", "LabelOffsetLeft";
// page 7 "ReturnLine1" to "ReturnLine4" and "ReturnAddress1" to "ReturnAddress3"; page 8
// "MergePath" and "GetMergePathBtn"; below the pages "SavePrefsBtn", "HelpBtn", "CloseBtn".
class TPreferencesForm : public ui::ActivatedDialog {
    Q_OBJECT

public:
    enum PreferencesPage {
        CheckBoxDefaultsPage,
        AreaCodePage,
        LineShadingPage,
        MenuSelectionDefaultsPage,
        NameFormalityPage,
        UserFieldNamesPage,
        LabelOffsetsPage,
        ReturnAddressPage,
        PathDefaultsPage,
    };
    static constexpr int PageCount = 9;
    // Help context of page 0; each further page adds its index.
    static constexpr int FirstPageHelpContext = 454;

    // On the program-wide records, with the pick-list editor on the data module's PickLists row.
    explicit TPreferencesForm(QWidget* owner = nullptr);
    // On other records and another pick-list store; all must outlive the window. Without a store
    // "Edit Menus" is disabled.
    TPreferencesForm(TPreferences& preferences, TLocalPreferences& localPreferences,
                     PickListStore* pickLists, QWidget* owner = nullptr);
    ~TPreferencesForm() override;

    // The companion programs' form of the window: every value is the shared record's (the
    // workstation's record is neither read nor written), the backup folder is shown, the
    // front-desk default reads "View in Kiosk", and saving writes over the file only the fields
    // the user changed, keeping what other workstations saved meanwhile.
    void SetCompanionMode();

    // "Get backup path" of the companion form.
    void GetBackupPath();

    // The first page shown (0 to 7); read when the window is set up.
    void SetTag(int tag) { tag_ = tag; }
    int Tag() const { return tag_; }

    // Set-up of the window: every control from the shared record, the drop-down items from the pick
    // lists, the first page from the tag, then the workstation's line shade, merge path and offsets
    // over the shared ones. Runs when the window is first shown; tests call it directly.
    void Activate();

    // "&Save preferences" without closing: stores the controls into both records and saves them
    // (only the workstation's record for a group that may not change the shared settings). The
    // shared record takes only the fields changed since the window showed them, onto the file as it
    // is now. False (after telling the user) when the line shade is refused, a file cannot be
    // written, or a field changed here was changed and saved elsewhere meanwhile: that field keeps
    // the stored value, the rest is saved, and the window shows what is stored.
    bool SavePreferences();

    // Leaving the line-shade box: false, after the message, when its text is not 0 to 100.
    bool LineShadeExit();

    // The return address (0 to 2) shown in the four boxes; the radio buttons switch it.
    int CurrentReturnAddress() const { return currentReturnAddress_; }
    void ShowReturnAddress(int index);

    // "Get merge path": the folder choice goes into the merge-path box; cancelling keeps the box. A
    // folder longer than the 60 characters the records keep is refused with a warning.
    void GetMergePath();

    // "Edit Menus": the pick-list editor on the membership statuses, then the six drop-downs refilled.
    void EditMenus();

    // Help context of the page on top.
    int CurrentHelpContext() const;

    // The whole number a line-shade box holds, when it is one from 0 to 100.
    static std::optional<int> ParseLineShade(const QString& text);

    // The set-up runs once: the window also becomes active again after its own message boxes,
    // the folder choice and the pick-list editor, and must not then undo what was typed.
    void FormShow() override;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    QWidget* BuildCheckBoxDefaultsPage();
    QWidget* BuildAreaCodePage();
    QWidget* BuildLineShadingPage();
    QWidget* BuildMenuDefaultsPage();
    QWidget* BuildNameFormalityPage();
    QWidget* BuildUserFieldNamesPage();
    QWidget* BuildLabelOffsetsPage();
    QWidget* BuildReturnAddressPage();
    QWidget* BuildPathDefaultsPage();

    void FillMenuItems();
    // The shared controls are shown, not changed: the group may not change the shared settings.
    void ShowSharedReadOnly();
    void StoreSharedWorkstationBoxes(int shade);
    // Shows the records as stored, on the page and return address shown before.
    void ShowStored();
    // Stores the workstation's line shade, merge path and label offsets and saves its record.
    bool SaveLocalPreferences(int shade);
    // The folder browser's choice into a path box (cancelling keeps it).
    void TakeChosenFolder(QLineEdit* box, const QString& title);
    void KeepReturnAddressLines();
    // The lines of all three return addresses into the record in memory.
    void StoreReturnAddressLines();
    void PageChanged(int index);

    TPreferences& preferences_;
    TLocalPreferences& localPreferences_;
    PickListStore* pickLists_ = nullptr;
    bool editOnDataModule_ = false;
    int tag_ = 0;
    bool activated_ = false;
    bool checkingLineShade_ = false;

    // The twelve return-address lines as edited, written to the record only by the save.
    std::array<QString, 12> returnLines_;
    int currentReturnAddress_ = 0;

    QTabWidget* pageControl_ = nullptr;

    QCheckBox* newTrackAddressChanges_ = nullptr;
    QCheckBox* newMemberHousehold_ = nullptr;
    QCheckBox* newIncludeFamilyInDirectory_ = nullptr;
    QCheckBox* newFrontDeskOK_ = nullptr;
    QCheckBox* newIncludeInDirectory_ = nullptr;
    std::array<QCheckBox*, 8> newsletterByFamilyStatus_{};
    QCheckBox* newRegularAttender_ = nullptr;

    QLineEdit* defaultAreaCode_ = nullptr;
    QLineEdit* lineShade_ = nullptr;

    QComboBox* newMembershipStatus_ = nullptr;
    QComboBox* newSSDept_ = nullptr;
    QComboBox* newMaritalStatus_ = nullptr;
    QComboBox* newGender_ = nullptr;
    QComboBox* newUser4_ = nullptr;
    QComboBox* newAffiliation_ = nullptr;
    QLabel* newUser4Label_ = nullptr;
    QPushButton* editMenusBtn_ = nullptr;

    QCheckBox* formalAddsMiddleName_ = nullptr;
    QCheckBox* formalAddsSuffix_ = nullptr;
    std::array<QRadioButton*, 10> formalByOutput_{};
    std::array<QRadioButton*, 10> informalByOutput_{};

    std::array<QLineEdit*, 8> userFieldCaptions_{};

    qel::ui::InchEdit* labelOffsetTop_ = nullptr;
    qel::ui::InchEdit* labelOffsetLeft_ = nullptr;

    std::array<QLineEdit*, 4> returnLineEdits_{};
    std::array<QRadioButton*, 3> returnAddressButtons_{};

    bool companion_ = false;
    bool sharedReadOnly_ = false;
    QLabel* sharedReadOnlyNote_ = nullptr;
    std::optional<TPreferences> before_;
    QWidget* backupRow_ = nullptr;
    QLineEdit* backupPath_ = nullptr;
    QLineEdit* mergePath_ = nullptr;
    QPushButton* getMergePathBtn_ = nullptr;

    QPushButton* savePrefsBtn_ = nullptr;
    QPushButton* helpBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
};

} // namespace qel::core
