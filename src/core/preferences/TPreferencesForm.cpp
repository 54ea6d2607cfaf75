/*
 * Builds the nine-page preferences dialog, fills its controls from the shared preferences record
 * and the workstation's record, and writes them back on save. The constructor builds every page
 * once. Activate runs on first show through FormShow, or directly; it reads the shared record
 * again from the shared settings folder, fills the controls, and keeps a copy in before_ for
 * SavePreferences to hand to the record's save. Saving checks the line shade and the area code
 * first, then copies the controls into the shared record and saves it, and outside companion mode
 * also saves the workstation's record. SetCompanionMode and the MayChangeSharedSettings check
 * decide which values are shown, locked and saved, so SetCompanionMode has to come before Activate
 * to take effect.
 */
#include "core/preferences/TPreferencesForm.h"

#include "core/CoreDesktop.h"
#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/users/SharedSettingsRights.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"

#include <exception>
#include <memory>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::core {

using qel::ui::namedCheck;
using qel::ui::namedEdit;

namespace {

// Index i is the index passed to the record's NewsletterByFamilyStatus(i) and
// setNewsletterByFamilyStatus(i), so a box's caption and its stored flag pair by position.
const char* const NewsletterCaptions[8] = {
    "Husband gets newsletter",       "Wife gets newsletter",
    "Single adult gets newsletter",  "Single parent gets newsletter",
    "Minor child gets newsletter",   "Adult child gets newsletter",
    "Other Dependent gets newsletter", "Partner gets newsletter",
};

// Index i is the index passed to InformalByOutput(i) and setInformalByOutput(i). The
// name-formality grid puts 0 to 4 in its left set of columns and 5 to 9 in its right set.
const char* const OutputFormCaptions[10] = {
    "Mailing Labels",      "Postcards",                "Envelopes",
    "Name, Address, Phone", "Offices, Phone",          "Visitation Reports",
    "Contributions Statements", "Family Visitation Cards", "Name Only",
    "All Other Forms",
};

// Index i is the index passed to UserFieldCaptions(i) and setUserFieldCaptions(i), so each label
// names the record field whose caption the box beside it edits.
const char* const UserFieldLabels[8] = {
    "User 1", "User 2", "User 3", "User 4",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4",
};

// The longest area code the box accepts as typed; TypedAreaCode still checks it on save.
constexpr int AreaCodeLength = 3;
// Used both as the most characters typed into a drop-down and as its minimum width in characters.
constexpr int MenuDefaultLength = 30;
constexpr int UserCaptionLength = 12;
constexpr int ReturnLineLength = 40;
// Also limits the backup-path box and the folder that TakeChosenFolder accepts for either box.
constexpr int MergePathLength = 60;

// Matches the inclusive 0 to 100 range that ParseLineShade accepts.
QString LineShadeRefusal()
{
    return QStringLiteral("You must enter a value between 0 and 100.");
}

// Built without a parent; the widget is reparented to the page once the layout holding it is
// installed by NewPage.
QComboBox* NewMenuCombo(const QString& name, QWidget* parent)
{
    // Typing completes from the list; the stored default is shown as text, whether or not the list
    // still offers it.
    auto* combo = new qel::ui::PickListComboBox(parent);
    combo->setObjectName(name);
    // A longer stored default would still be shown by setEditText, but nothing longer can be
    // typed.
    combo->lineEdit()->setMaxLength(MenuDefaultLength);
    combo->setMinimumContentsLength(MenuDefaultLength);
    return combo;
}

qel::ui::InchEdit* NewOffsetBox(const QString& name, QWidget* parent)
{
    // One digit, a point and two digits.
    auto* box = new qel::ui::InchEdit(qel::ui::InchLimits{0.0, 9.99, 2}, parent, qel::ui::InchEdit::BadEntry::PutBack);
    box->setObjectName(name);
    return box;
}

// A page whose controls sit at the top left, as on the other pages.
QWidget* NewPage(const QString& name, QLayout* content)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* outer = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addLayout(content);
    // The stretch to the right of the content keeps it at the left edge when the tab is wider than
    // the page.
    row->addStretch(1);
    outer->addLayout(row);
    // The stretch below the row keeps the content at the top when the tab is taller than the page.
    outer->addStretch(1);
    return page;
}

// clear() would also wipe the edit text. Keeping and restoring it preserves a typed or stored
// default even when the new list no longer contains it, for example after Edit Menus removed that
// entry.
void SetMenuItems(QComboBox* combo, const QStringList& items)
{
    // Read before clear(), which would otherwise lose it.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace

// The delegated constructor passes no store and so disables Edit Menus. The two lines below enable
// it again, because EditMenus falls back to the data-module editor when editOnDataModule_ is set.
TPreferencesForm::TPreferencesForm(QWidget* owner)
    : TPreferencesForm(Program().GlobalPreferences, Program().GlobalLocalPreferences, nullptr, owner)
{
    editOnDataModule_ = true;
    editMenusBtn_->setEnabled(true);
}

TPreferencesForm::TPreferencesForm(TPreferences& preferences, TLocalPreferences& localPreferences,
                                   PickListStore* pickLists, QWidget* owner)
    : ActivatedDialog(owner),
      preferences_(preferences),
      localPreferences_(localPreferences),
      pickLists_(pickLists)
{
    setObjectName(QStringLiteral("PreferencesForm"));
    setWindowTitle(QStringLiteral("QEL Preferences"));
    // Must run before the next line, which uses editMenusBtn_, created by BuildMenuDefaultsPage.
    BuildPages();
    editMenusBtn_->setEnabled(pickLists_ != nullptr);
}

TPreferencesForm::~TPreferencesForm() = default;

void TPreferencesForm::BuildPages()
{
    // Tabs are added in the order of PreferencesPage, so indexes such as LineShadingPage (2) or
    // AreaCodePage (1) passed to setCurrentIndex and widget() land on the right page.
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->addTab(BuildCheckBoxDefaultsPage(), QStringLiteral("Check Box Defaults"));
    pageControl_->addTab(BuildAreaCodePage(), QStringLiteral("Default Area Code"));
    pageControl_->addTab(BuildLineShadingPage(), QStringLiteral("Line Shading"));
    pageControl_->addTab(BuildMenuDefaultsPage(), QStringLiteral("Menu Selection Defaults"));
    pageControl_->addTab(BuildNameFormalityPage(), QStringLiteral("Name Formality"));
    pageControl_->addTab(BuildUserFieldNamesPage(), QStringLiteral("User Field Names"));
    pageControl_->addTab(BuildLabelOffsetsPage(), QStringLiteral("Label Offsets"));
    pageControl_->addTab(BuildReturnAddressPage(), QStringLiteral("Return Address Definition"));
    pageControl_->addTab(BuildPathDefaultsPage(), QStringLiteral("Path defaults"));
    // Keeps the help-context property in step with the page on top. For example, moving to page 6
    // sets 454 + 6 = 460.
    connect(pageControl_, &QTabWidget::currentChanged, this, &TPreferencesForm::PageChanged);
    // All nine captions in view, rather than behind scroll arrows.
    pageControl_->setMinimumWidth(pageControl_->tabBar()->sizeHint().width() + 8);

    // As the dialog's default button, Enter saves. The dialog closes with accept only when
    // SavePreferences returns true, so a refused or failed save leaves the window open with the
    // edits in place.
    savePrefsBtn_ = qel::ui::namedButton(this, QStringLiteral("SavePrefsBtn"),
                                         QStringLiteral("&Save preferences"), qel::ui::FocusedEnter::Presses);
    savePrefsBtn_->setDefault(true);
    connect(savePrefsBtn_, &QPushButton::clicked, this, [this] {
        if (SavePreferences())
            accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(savePrefsBtn_);
    // The help button asks for the help context of the page currently on top, not the one set at
    // construction.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [this] { ShowHelpContext(CurrentHelpContext()); },
        {.helpName = QStringLiteral("HelpBtn"), .closeName = QStringLiteral("CloseBtn")});
    helpBtn_ = closing.help;
    closeBtn_ = closing.close;
    // Closing discards the edits, so it must not first run the check of the box being left.
    closeBtn_->setFocusPolicy(Qt::NoFocus);

    // Hidden until ShowSharedReadOnly shows it, under the tabs and above the buttons.
    sharedReadOnlyNote_ = new QLabel(SharedSettingsRefusal()
                                         + QStringLiteral(" Only this workstation's line shading, merge path and "
                                                          "label offsets are saved."),
                                     this);
    sharedReadOnlyNote_->setObjectName(QStringLiteral("SharedReadOnlyNote"));
    sharedReadOnlyNote_->setWordWrap(true);
    sharedReadOnlyNote_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_);
    layout->addWidget(sharedReadOnlyNote_);
    layout->addLayout(buttons);

    // Page 0's context. Activate may then open another page, which fires currentChanged and so
    // PageChanged.
    setProperty(TUseHTMLHelp::HelpContextProperty, FirstPageHelpContext);
}

// Two side-by-side group boxes hold the defaults given to new families and new individuals. Each
// check box is parented to its group box through namedCheck.
QWidget* TPreferencesForm::BuildCheckBoxDefaultsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CheckBoxDefaultsPage"));

    auto* family = new QGroupBox(QStringLiteral("New families"), page);
    auto* familyLayout = new QVBoxLayout(family);
    newTrackAddressChanges_ = namedCheck(family, QStringLiteral("NewTrackAddressChanges"),
                                         QStringLiteral("Track address changes"));
    newMemberHousehold_ = namedCheck(family, QStringLiteral("NewMemberHousehold"), QStringLiteral("Member household"));
    newIncludeFamilyInDirectory_ = namedCheck(family, QStringLiteral("NewIncludeFamilyInDirectory"),
                                              QStringLiteral("Include family in directory"));
    newFrontDeskOK_ = namedCheck(family, QStringLiteral("NewFrontDeskOK"), QStringLiteral("Available to Front Desk"));
    for (QCheckBox* box : {newTrackAddressChanges_, newMemberHousehold_, newIncludeFamilyInDirectory_,
                           newFrontDeskOK_})
        familyLayout->addWidget(box);
    familyLayout->addStretch(1);

    auto* person = new QGroupBox(QStringLiteral("New individuals"), page);
    auto* personLayout = new QVBoxLayout(person);
    newIncludeInDirectory_ = namedCheck(person, QStringLiteral("NewIncludeInDirectory"),
                                        QStringLiteral("Include individual in directory"));
    personLayout->addWidget(newIncludeInDirectory_);
    // The object names NewsletterByFamilyStatus0 to NewsletterByFamilyStatus7 use the same index
    // as the captions and the record.
    for (int i = 0; i < 8; ++i) {
        newsletterByFamilyStatus_[i] =
            namedCheck(person, QStringLiteral("NewsletterByFamilyStatus%1").arg(i),
                       QString::fromLatin1(NewsletterCaptions[i]));
        personLayout->addWidget(newsletterByFamilyStatus_[i]);
    }
    newRegularAttender_ = namedCheck(person, QStringLiteral("NewRegularAttender"), QStringLiteral("Regular attender"));
    personLayout->addWidget(newRegularAttender_);

    auto* layout = new QHBoxLayout(page);
    // AlignTop keeps the shorter family box level with the taller individuals box instead of
    // centring it.
    layout->addWidget(family, 0, Qt::AlignTop);
    layout->addWidget(person, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

QWidget* TPreferencesForm::BuildAreaCodePage()
{
    auto* form = new QFormLayout;
    // Accepts at most three characters. Whether they form a usable area code is decided on save by
    // TypedAreaCode.
    defaultAreaCode_ = namedEdit(nullptr, QStringLiteral("DefaultAreaCode"), AreaCodeLength);
    defaultAreaCode_->setMaximumWidth(60);
    form->addRow(QStringLiteral("Enter area code:"), defaultAreaCode_);
    return NewPage(QStringLiteral("AreaCodePage"), form);
}

QWidget* TPreferencesForm::BuildLineShadingPage()
{
    auto* form = new QFormLayout;
    // Has no length limit; the value is checked by ParseLineShade both when the box loses focus
    // and on save.
    lineShade_ = namedEdit(nullptr, QStringLiteral("LineShade"));
    lineShade_->setMaximumWidth(60);
    // Lets eventFilter see the box losing focus, so a bad value is caught before the user moves
    // on.
    lineShade_->installEventFilter(this);
    form->addRow(QStringLiteral("Enter the line shade value (0-100):"), lineShade_);
    return NewPage(QStringLiteral("LineShadingPage"), form);
}

QWidget* TPreferencesForm::BuildMenuDefaultsPage()
{
    auto* form = new QFormLayout;
    // The items stay empty until Activate calls FillMenuItems.
    newMembershipStatus_ = NewMenuCombo(QStringLiteral("NewMembershipStatus"), nullptr);
    newSSDept_ = NewMenuCombo(QStringLiteral("NewSSDept"), nullptr);
    newMaritalStatus_ = NewMenuCombo(QStringLiteral("NewMaritalStatus"), nullptr);
    newGender_ = NewMenuCombo(QStringLiteral("NewGender"), nullptr);
    newUser4_ = NewMenuCombo(QStringLiteral("NewUser4"), nullptr);
    newAffiliation_ = NewMenuCombo(QStringLiteral("NewAffiliation"), nullptr);
    // The text is replaced in Activate by the stored caption of user field 4, so the label follows
    // a renamed field.
    newUser4Label_ = new QLabel(QStringLiteral("User 4"));
    newUser4Label_->setObjectName(QStringLiteral("NewUser4Label"));

    form->addRow(QStringLiteral("Membership Status"), newMembershipStatus_);
    form->addRow(QStringLiteral("SS Class/Division"), newSSDept_);
    form->addRow(QStringLiteral("Marital Status"), newMaritalStatus_);
    form->addRow(QStringLiteral("Gender"), newGender_);
    form->addRow(newUser4Label_, newUser4_);
    form->addRow(QStringLiteral("Affiliation"), newAffiliation_);

    // Its enabled state is set afterwards by the constructors, depending on the pick-list store.
    editMenusBtn_ = qel::ui::namedButton(nullptr, QStringLiteral("EditMenusBtn"),
                                         QStringLiteral("Edit Menus"), qel::ui::FocusedEnter::Presses);
    // Keeps the button from becoming the default when it takes focus, so Enter still reaches Save
    // preferences.
    editMenusBtn_->setAutoDefault(false);
    connect(editMenusBtn_, &QPushButton::clicked, this, &TPreferencesForm::EditMenus);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(editMenusBtn_);
    buttonRow->addStretch(1);
    // An empty label puts the button in the field column, under the drop-downs.
    form->addRow(QString(), buttonRow);
    return NewPage(QStringLiteral("MenuSelectionDefaultsPage"), form);
}

QWidget* TPreferencesForm::BuildNameFormalityPage()
{
    auto* layout = new QVBoxLayout;
    auto* adds = new QGroupBox(QStringLiteral("A formal name also includes"));
    auto* addsLayout = new QHBoxLayout(adds);
    formalAddsMiddleName_ = namedCheck(adds, QStringLiteral("FormalAddsMiddleName"),
                                       QStringLiteral("Middle name/initial"));
    formalAddsSuffix_ = namedCheck(adds, QStringLiteral("FormalAddsSuffix"), QStringLiteral("Suffix"));
    addsLayout->addWidget(formalAddsMiddleName_);
    addsLayout->addWidget(formalAddsSuffix_);
    layout->addWidget(adds);

    auto* forms = new QGroupBox(QStringLiteral("Names on output forms"));
    auto* grid = new QGridLayout(forms);
    // Five rows in two sets of three columns. For example, i = 7 gives row 2, column 3 for the
    // label, with Formal in column 4 and Informal in column 5.
    for (int i = 0; i < 10; ++i) {
        const int row = i % 5;
        const int column = (i / 5) * 3;
        grid->addWidget(new QLabel(QString::fromLatin1(OutputFormCaptions[i]), forms), row, column);
        // Each pair is its own exclusive group.
        auto* group = new QButtonGroup(forms);
        formalByOutput_[i] = new QRadioButton(QStringLiteral("Formal"), forms);
        formalByOutput_[i]->setObjectName(QStringLiteral("FormalByOutput%1").arg(i));
        informalByOutput_[i] = new QRadioButton(QStringLiteral("Informal"), forms);
        informalByOutput_[i]->setObjectName(QStringLiteral("InformalByOutput%1").arg(i));
        group->addButton(formalByOutput_[i]);
        group->addButton(informalByOutput_[i]);
        grid->addWidget(formalByOutput_[i], row, column + 1);
        grid->addWidget(informalByOutput_[i], row, column + 2);
    }
    // Column 3 holds the second set's labels; its minimum width keeps the two sets apart.
    grid->setColumnMinimumWidth(3, 160);
    layout->addWidget(forms);
    return NewPage(QStringLiteral("NameFormalityPage"), layout);
}

QWidget* TPreferencesForm::BuildUserFieldNamesPage()
{
    auto* grid = new QGridLayout;
    // Four rows in two column pairs. For example, i = 5 (User Date 2) gives row 1, with its label
    // in column 2 and its box in column 3, so the text fields sit on the left and the date fields
    // on the right.
    for (int i = 0; i < 8; ++i) {
        userFieldCaptions_[i] =
            namedEdit(nullptr, QStringLiteral("UserFieldCaptions%1").arg(i), UserCaptionLength);
        auto* label = new QLabel(QString::fromLatin1(UserFieldLabels[i]));
        label->setBuddy(userFieldCaptions_[i]);
        grid->addWidget(label, i % 4, (i / 4) * 2);
        grid->addWidget(userFieldCaptions_[i], i % 4, (i / 4) * 2 + 1);
    }
    return NewPage(QStringLiteral("UserFieldNamesPage"), grid);
}

QWidget* TPreferencesForm::BuildLabelOffsetsPage()
{
    auto* form = new QFormLayout;
    labelOffsetTop_ = NewOffsetBox(QStringLiteral("LabelOffsetTop"), nullptr);
    labelOffsetLeft_ = NewOffsetBox(QStringLiteral("LabelOffsetLeft"), nullptr);
    form->addRow(QStringLiteral("Offset from Top"), labelOffsetTop_);
    form->addRow(QStringLiteral("Offset from Left"), labelOffsetLeft_);
    return NewPage(QStringLiteral("LabelOffsetsPage"), form);
}

QWidget* TPreferencesForm::BuildReturnAddressPage()
{
    auto* layout = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The object names are numbered from 1 (ReturnLine1 to ReturnLine4), while the array is
        // numbered from 0.
        returnLineEdits_[i] = namedEdit(nullptr, QStringLiteral("ReturnLine%1").arg(i + 1), ReturnLineLength);
        returnLineEdits_[i]->setMinimumWidth(320);
        lines->addWidget(returnLineEdits_[i]);
    }
    lines->addStretch(1);
    layout->addLayout(lines);

    auto* choice = new QVBoxLayout;
    // Button ids 0 to 2 equal the return-address index; idClicked passes that id on to
    // ShowReturnAddress.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        returnAddressButtons_[i] = new QRadioButton(QStringLiteral("Return address %1").arg(i + 1));
        returnAddressButtons_[i]->setObjectName(QStringLiteral("ReturnAddress%1").arg(i + 1));
        group->addButton(returnAddressButtons_[i], i);
        choice->addWidget(returnAddressButtons_[i]);
    }
    choice->addStretch(1);
    layout->addLayout(choice);
    connect(group, &QButtonGroup::idClicked, this, &TPreferencesForm::ShowReturnAddress);
    return NewPage(QStringLiteral("ReturnAddressPage"), layout);
}

QWidget* TPreferencesForm::BuildPathDefaultsPage()
{
    auto* layout = new QVBoxLayout;
    // The backup folder: shown by the companion form only.
    backupRow_ = new QWidget;
    auto* backup = new QVBoxLayout(backupRow_);
    backup->setContentsMargins(0, 0, 0, 0);
    backup->addWidget(new QLabel(QStringLiteral("Default path for data backups ")));
    // Limited to the same length as the merge path, which is also the limit used when a folder is
    // chosen for it.
    backupPath_ = namedEdit(nullptr, QStringLiteral("BackupPathEdit"), MergePathLength);
    backup->addWidget(backupPath_);
    auto* getBackupPath = qel::ui::namedButton(nullptr, QStringLiteral("GetBackupPathBtn"),
                                               QStringLiteral("Get backup path"), qel::ui::FocusedEnter::Presses);
    getBackupPath->setAutoDefault(false);
    connect(getBackupPath, &QPushButton::clicked, this, &TPreferencesForm::GetBackupPath);
    backup->addWidget(getBackupPath, 0, Qt::AlignLeft);
    // Shown only by SetCompanionMode, so the main program never displays or saves a backup path.
    backupRow_->hide();
    layout->addWidget(backupRow_);
    layout->addWidget(new QLabel(QStringLiteral("Default path for mail-merge files")));
    mergePath_ = namedEdit(nullptr, QStringLiteral("MergePath"), MergePathLength);
    mergePath_->setMinimumWidth(420);
    layout->addWidget(mergePath_);
    getMergePathBtn_ = qel::ui::namedButton(nullptr, QStringLiteral("GetMergePathBtn"),
                                            QStringLiteral("Get merge path"), qel::ui::FocusedEnter::Presses);
    getMergePathBtn_->setAutoDefault(false);
    connect(getMergePathBtn_, &QPushButton::clicked, this, &TPreferencesForm::GetMergePath);
    layout->addWidget(getMergePathBtn_, 0, Qt::AlignLeft);
    return NewPage(QStringLiteral("PathDefaultsPage"), layout);
}

// Activate sets activated_ itself, so a later call of ShowStored runs the set-up again directly
// rather than through here.
void TPreferencesForm::FormShow()
{
    if (!activated_)
        Activate();
}

bool TPreferencesForm::eventFilter(QObject* watched, QEvent* event)
{
    // checkingLineShade_ skips the focus loss caused by LineShadeExit's own message box. isVisible
    // skips the focus loss that happens while the dialog is hiding.
    if (watched == lineShade_ && event->type() == QEvent::FocusOut && !checkingLineShade_ && isVisible())
        LineShadeExit();
    // The event is always passed on, so the box still handles its own focus loss.
    return QDialog::eventFilter(watched, event);
}

// For example, " 50 " gives 50, while "50.5", "101", "-1" and an empty text all give no value.
std::optional<int> TPreferencesForm::ParseLineShade(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

bool TPreferencesForm::LineShadeExit()
{
    if (ParseLineShade(lineShade_->text()))
        return true;
    // The message box takes the focus itself; that must not ask again.
    checkingLineShade_ = true;
    qel::ui::prompts().information(QStringLiteral("Information"), LineShadeRefusal());
    checkingLineShade_ = false;
    // Bringing the line-shade page forward matters when the save was started from another page.
    pageControl_->setCurrentIndex(LineShadingPage);
    lineShade_->setFocus();
    return false;
}

int TPreferencesForm::CurrentHelpContext() const
{
    // For example, with the menu-defaults page on top (index 3) this gives 457.
    return FirstPageHelpContext + pageControl_->currentIndex();
}

void TPreferencesForm::PageChanged(int index)
{
    setProperty(TUseHTMLHelp::HelpContextProperty, FirstPageHelpContext + index);
}

void TPreferencesForm::KeepReturnAddressLines()
{
    for (int line = 0; line < 4; ++line)
        returnLines_[currentReturnAddress_ * 4 + line] = returnLineEdits_[line]->text();
}

// Taking the boxes first means the address on show is saved with its latest typing, not as it was
// when last switched away from.
void TPreferencesForm::StoreReturnAddressLines()
{
    KeepReturnAddressLines();
    for (int address = 0; address < 3; ++address)
        for (int line = 0; line < 4; ++line)
            preferences_.setReturnAddresses(address, line, returnLines_[address * 4 + line]);
}

void TPreferencesForm::done(int result)
{
    // The companions' envelope prints from the record in memory: return addresses edited and left
    // with Close print there for the rest of the run, without reaching the file.
    if (result == QDialog::Rejected && companion_ && activated_)
        StoreReturnAddressLines();
    ActivatedDialog::done(result);
}

// Indexes outside 0 to 2 are ignored. The radio button is checked here so that calls from code,
// such as from ShowStored, keep the buttons in step with the boxes.
void TPreferencesForm::ShowReturnAddress(int index)
{
    if (index < 0 || index > 2)
        return;
    // Files the current boxes under the old index before the switch below.
    KeepReturnAddressLines();
    currentReturnAddress_ = index;
    for (int line = 0; line < 4; ++line)
        returnLineEdits_[line]->setText(returnLines_[index * 4 + line]);
    returnAddressButtons_[index]->setChecked(true);
}

// The backup row and the changed caption take effect at once. The companion branches of Activate,
// ShowSharedReadOnly and SavePreferences depend on companion_ being set before Activate runs.
void TPreferencesForm::SetCompanionMode()
{
    companion_ = true;
    newFrontDeskOK_->setText(QStringLiteral("View in Kiosk"));
    backupRow_->show();
}

void TPreferencesForm::GetBackupPath()
{
    TakeChosenFolder(backupPath_, QStringLiteral("Set default path for backups..."));
}

void TPreferencesForm::GetMergePath()
{
    TakeChosenFolder(mergePath_, QStringLiteral("Set default path for merge files..."));
}

void TPreferencesForm::TakeChosenFolder(QLineEdit* box, const QString& title)
{
    // A cancelled or refused choice keeps the path in the box.
    if (const auto folder = ChooseFolderThatFits(title, box->text(), MergePathLength))
        box->setText(*folder);
}

// Gender comes from the fixed GenderList rather than a pick list. Each refill keeps the combo's
// current text through SetMenuItems.
void TPreferencesForm::FillMenuItems()
{
    SetMenuItems(newMembershipStatus_, PickListItems(PickListId::MemStat));
    SetMenuItems(newSSDept_, PickListItems(PickListId::SS));
    SetMenuItems(newMaritalStatus_, PickListItems(PickListId::MarStat));
    SetMenuItems(newGender_, GenderList);
    SetMenuItems(newUser4_, PickListItems(PickListId::User4));
    SetMenuItems(newAffiliation_, PickListItems(PickListId::Affiliation));
}

void TPreferencesForm::EditMenus()
{
    // Guards direct calls as well. With neither a store nor the data-module editor there is
    // nothing to edit, and the constructors also leave the button disabled in that case.
    if (!pickLists_ && !editOnDataModule_)
        return;
    try {
        // With a store, the editor works on it; otherwise the editor's own constructor picks its
        // lists.
        auto editor = pickLists_ ? std::make_unique<TEditMenusForm>(*pickLists_, this)
                                 : std::make_unique<TEditMenusForm>(this);
        if (companion_)
            editor->SetCompanionLists();
        editor->Execute(1);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(QStringLiteral("Error"), e);
    } catch (const std::exception& e) {
        // Errors are shown and swallowed, so the window stays open.
        qel::ui::prompts().error(QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
    }
    // Runs even after an error, so the drop-downs show whatever the lists now hold.
    FillMenuItems();
}

void TPreferencesForm::Activate()
{
    // Set first, so that focus returning from the warning below does not start the set-up again
    // through FormShow.
    activated_ = true;
    // What another workstation saved since the record was read is shown, and changed, as stored.
    if (const SettingsResult reread = preferences_.ReadPreferencesAgain(SharedSettingsFolder().path); !reread)
        qel::ui::prompts().warning(windowTitle(), reread.message);

    newTrackAddressChanges_->setChecked(preferences_.NewTrackAddressChanges());
    newMemberHousehold_->setChecked(preferences_.NewMemberHousehold());
    newIncludeFamilyInDirectory_->setChecked(preferences_.NewIncludeFamilyInDirectory());
    newFrontDeskOK_->setChecked(preferences_.NewFrontDeskOK());
    newIncludeInDirectory_->setChecked(preferences_.NewIncludeInDirectory());
    for (int i = 0; i < 8; ++i)
        newsletterByFamilyStatus_[i]->setChecked(preferences_.NewsletterByFamilyStatus(i));
    newRegularAttender_->setChecked(preferences_.NewRegularAttender());

    defaultAreaCode_->setText(preferences_.DefaultAreaCode());

    // The lists must be filled before the stored defaults below are put in as edit text;
    // SetMenuItems would otherwise restore the text from before the refill.
    FillMenuItems();
    newMembershipStatus_->setEditText(preferences_.NewMembershipStatus());
    newSSDept_->setEditText(preferences_.NewSSDept());
    newMaritalStatus_->setEditText(preferences_.NewMaritalStatus());
    newGender_->setEditText(preferences_.NewGender());
    newUser4_->setEditText(preferences_.NewUser4());
    newAffiliation_->setEditText(preferences_.NewAffiliation());
    newUser4Label_->setText(preferences_.UserFieldCaptions(TPreferences::ufUser4));

    formalAddsMiddleName_->setChecked(preferences_.FormalAddsMiddleName());
    formalAddsSuffix_->setChecked(preferences_.FormalAddsSuffix());
    // Both buttons are set explicitly because the pair's exclusive group starts with neither
    // checked.
    for (int i = 0; i < 10; ++i) {
        const bool informal = preferences_.InformalByOutput(i);
        informalByOutput_[i]->setChecked(informal);
        formalByOutput_[i]->setChecked(!informal);
    }

    for (int i = 0; i < 8; ++i)
        userFieldCaptions_[i]->setText(preferences_.UserFieldCaptions(i));

    // The working copy of all twelve lines is refreshed from the record, which discards any
    // unsaved address edits. Address 0 is then shown.
    for (int address = 0; address < 3; ++address)
        for (int line = 0; line < 4; ++line)
            returnLines_[address * 4 + line] = preferences_.ReturnAddresses(address, line);
    currentReturnAddress_ = 0;
    for (int line = 0; line < 4; ++line)
        returnLineEdits_[line]->setText(returnLines_[line]);
    returnAddressButtons_[0]->setChecked(true);

    // A tag that names no page opens the first one.
    pageControl_->setCurrentIndex(tag_ >= 0 && tag_ < PageCount ? tag_ : CheckBoxDefaultsPage);

    // The shared record as shown: a save writes only what changes from it.
    before_ = preferences_;
    // The workstation values are placed into the boxes only, so before_ still holds the shared
    // record alone.
    if (companion_) {
        lineShade_->setText(QString::number(preferences_.LineShade()));
        mergePath_->setText(preferences_.MergePath());
        backupPath_->setText(preferences_.BackupPath());
        labelOffsetTop_->setInches(preferences_.LabelOffsetTop());
        labelOffsetLeft_->setInches(preferences_.LabelOffsetLeft());
    } else {
        // What this workstation uses is what the user sees.
        lineShade_->setText(QString::number(localPreferences_.LineShade()));
        mergePath_->setText(localPreferences_.MergePath());
        labelOffsetTop_->setInches(localPreferences_.LabelOffsetTop());
        labelOffsetLeft_->setInches(localPreferences_.LabelOffsetLeft());
    }

    // Checked on each Activate. ShowSharedReadOnly never turns the lock off, so once set it stays
    // for the life of the window.
    if (!MayChangeSharedSettings())
        ShowSharedReadOnly();
    savePrefsBtn_->setFocus();
}

// Disabled pages still show their values. The return-address page is not disabled, so its radio
// buttons can still switch between the addresses while the lines stay read-only.
void TPreferencesForm::ShowSharedReadOnly()
{
    sharedReadOnly_ = true;
    for (const PreferencesPage page : {CheckBoxDefaultsPage, AreaCodePage, MenuSelectionDefaultsPage, NameFormalityPage,
                                       UserFieldNamesPage})
        pageControl_->widget(page)->setEnabled(false);
    // The three return addresses stay in view.
    for (QLineEdit* line : returnLineEdits_)
        line->setReadOnly(true);
    // In the companion form these pages hold shared values, so they are locked too. In the main
    // program they hold the workstation's values and stay editable.
    if (companion_)
        for (const PreferencesPage page : {LineShadingPage, LabelOffsetsPage, PathDefaultsPage})
            pageControl_->widget(page)->setEnabled(false);
    sharedReadOnlyNote_->show();
}

// The shade has already passed ParseLineShade, so 0 to 100 fits the qint16. On a write failure
// this returns false after the error message, and the values set here stay in the record in
// memory.
bool TPreferencesForm::SaveLocalPreferences(int shade)
{
    localPreferences_.setLineShade(static_cast<qint16>(shade));
    localPreferences_.setMergePath(mergePath_->text());
    localPreferences_.setLabelOffsetTop(labelOffsetTop_->value());
    localPreferences_.setLabelOffsetLeft(labelOffsetLeft_->value());
    // The record is written under the program's SystemDir.
    if (const SettingsResult saved = localPreferences_.SaveLocalPreferences(Program().SystemDir); !saved) {
        qel::ui::prompts().error(QStringLiteral("Error"), saved.message);
        return false;
    }
    return true;
}

bool TPreferencesForm::SavePreferences()
{
    // Checked before anything is stored, so a refused shade leaves both records as they were.
    const std::optional<int> shade = ParseLineShade(lineShade_->text());
    if (!shade) {
        LineShadeExit();
        return false;
    }
    // From here on the shared record is left untouched. A refused group in the main program saves
    // only the workstation's values.
    if (sharedReadOnly_) {
        // The companions' form holds nothing of the workstation's own.
        if (companion_) {
            qel::ui::prompts().warning(windowTitle(), SharedSettingsRefusal());
            return false;
        }
        return SaveLocalPreferences(*shade);
    }
    // Checked before any field is copied, so a refused area code leaves the shared record in
    // memory unchanged.
    const std::optional<QString> areaCode = TPreferences::TypedAreaCode(defaultAreaCode_->text());
    if (!areaCode) {
        qel::ui::prompts().information(QStringLiteral("Information"), TPreferences::AreaCodeRefusal());
        pageControl_->setCurrentIndex(AreaCodePage);
        defaultAreaCode_->setFocus();
        return false;
    }

    preferences_.setNewTrackAddressChanges(newTrackAddressChanges_->isChecked());
    preferences_.setNewMemberHousehold(newMemberHousehold_->isChecked());
    preferences_.setNewIncludeFamilyInDirectory(newIncludeFamilyInDirectory_->isChecked());
    preferences_.setNewFrontDeskOK(newFrontDeskOK_->isChecked());
    preferences_.setNewIncludeInDirectory(newIncludeInDirectory_->isChecked());
    for (int i = 0; i < 8; ++i)
        preferences_.setNewsletterByFamilyStatus(i, newsletterByFamilyStatus_[i]->isChecked());
    preferences_.setNewRegularAttender(newRegularAttender_->isChecked());

    // The value from TypedAreaCode is stored, rather than the box's raw text.
    preferences_.setDefaultAreaCode(*areaCode);
    preferences_.setNewMembershipStatus(newMembershipStatus_->currentText());
    preferences_.setNewSSDept(newSSDept_->currentText());
    preferences_.setNewMaritalStatus(newMaritalStatus_->currentText());
    preferences_.setNewGender(newGender_->currentText());
    preferences_.setNewUser4(newUser4_->currentText());
    preferences_.setNewAffiliation(newAffiliation_->currentText());
    preferences_.setFormalAddsMiddleName(formalAddsMiddleName_->isChecked());
    preferences_.setFormalAddsSuffix(formalAddsSuffix_->isChecked());
    for (int i = 0; i < 10; ++i)
        preferences_.setInformalByOutput(i, !formalByOutput_[i]->isChecked());
    for (int i = 0; i < 8; ++i)
        preferences_.setUserFieldCaptions(i, userFieldCaptions_[i]->text());
    // Uses the shade already parsed above, so the box is not parsed twice.
    StoreSharedWorkstationBoxes(*shade);

    // Also takes in the address currently shown in the boxes.
    StoreReturnAddressLines();

    if (companion_)
        preferences_.setBackupPath(backupPath_->text());
    // The copy taken in Activate lets the record's save tell which fields the user changed.
    const SettingsResult saved = preferences_.SavePreferences(*before_, SharedSettingsFolder());
    // A refusal is not treated as a failure at this point: the other fields were written, so the
    // workstation's record is still saved below.
    if (!saved && !saved.refused) {
        qel::ui::prompts().error(QStringLiteral("Error"), saved.message);
        return false;
    }
    // The companion form never writes the workstation's record.
    if (!companion_ && !SaveLocalPreferences(*shade))
        return false;
    if (saved.refused) {
        // The rest is saved; the window shows what is stored now, the refused fields among it.
        ShowStored();
        qel::ui::prompts().error(windowTitle(), saved.message);
        return false;
    }
    // The next save then compares against what was just written, not against the first display.
    before_ = preferences_;
    return true;
}

void TPreferencesForm::StoreSharedWorkstationBoxes(int shade)
{
    // The companions show the shared record's values. The main program shows the workstation's
    // own, which the shared record takes only where the user changed a box.
    const bool shared = companion_;
    // For example, with the workstation's shade at 20, a box left at 20 does not touch the shared
    // record, while a box set to 35 stores 35 in it.
    if (shared || shade != localPreferences_.LineShade())
        preferences_.setLineShade(static_cast<qint16>(shade));
    if (shared || mergePath_->text() != localPreferences_.MergePath())
        preferences_.setMergePath(mergePath_->text());
    if (shared || labelOffsetTop_->value() != localPreferences_.LabelOffsetTop())
        preferences_.setLabelOffsetTop(labelOffsetTop_->value());
    if (shared || labelOffsetLeft_->value() != localPreferences_.LabelOffsetLeft())
        preferences_.setLabelOffsetLeft(labelOffsetLeft_->value());
}

void TPreferencesForm::ShowStored()
{
    // Activate resets both the page and the return address, so both are noted here and restored
    // afterwards.
    const int page = pageControl_->currentIndex();
    const int returnAddress = currentReturnAddress_;
    Activate();
    pageControl_->setCurrentIndex(page);
    // Its KeepReturnAddressLines step only re-files the address 0 lines that Activate has just
    // loaded.
    ShowReturnAddress(returnAddress);
}

} // namespace qel::core
