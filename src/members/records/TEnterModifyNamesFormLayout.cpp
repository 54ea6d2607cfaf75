// The controls of the records window and their bindings to the data module's tables.

#include "members/records/TEnterModifyNamesForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/householdpages/FamilyPages.h"
#include "widgets/DatePicker.h"
#include "widgets/HistoryBox.h"
#include "platform/db/Table.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <string_view>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::ComboValue;
using qel::ui::HistoryComboBox;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedCheck;
using qel::ui::namedEdit;

namespace {

// A drop-down sized by a few characters rather than by its longest item, so that the window fits
// a 1,024-pixel screen; the layout widens it where there is room.
void sizeByCharacters(QComboBox* combo, int characters)
{
    // The width comes from a character count instead of the longest item. pickCombo asks for 5
    // characters, cities for 16 and the status combos for 10.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
}

// An editable drop-down fed by a pick list: typing completes from the list.
QComboBox* pickCombo(QWidget* parent, const char* name)
{
    // Every pick-list drop-down starts 5 characters wide and can grow where the layout has room.
    auto* combo = named(new qel::ui::PickListComboBox(parent), name);
    sizeByCharacters(combo, 5);
    return combo;
}

// Holds a memo box to the width of its text field: what is typed or pasted past it is taken back, so
// that the box never shows more than is saved.
void limitLength(QPlainTextEdit* edit, int maxLength)
{
    // Runs after every change. The excess is what lies past maxLength; zero or less means nothing
    // to do. Removing text fires textChanged again, which then finds no excess and returns.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const int excess = int(edit->toPlainText().size()) - maxLength;
        if (excess <= 0)
            return;
        QTextCursor cursor = edit->textCursor();
        // With enough text before the cursor, the characters just typed or pasted are taken back.
        // For example, maxLength 10, 13 characters and the cursor at 8 gives excess 3, and
        // positions 5 to 7 are removed.
        if (cursor.position() >= excess) {
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
        } else {
            // With too little text before the cursor, everything past maxLength is cut. For
            // example, maxLength 10, 13 characters and the cursor at 2 removes positions 10 to 12.
            cursor.setPosition(maxLength);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    });
}

// A plain caption parented to the page; the grid takes ownership through its parent.
QLabel* label(QWidget* parent, const QString& caption)
{
    return new QLabel(caption, parent);
}

// A small tool button with a caption and a tooltip, named so it can be found by object name.
QToolButton* speedButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

// Creates the boxes of the family's name, phones and comments on the left. The right side holds
// the tab widget with five address pages and the household check boxes.
QWidget* TEnterModifyNamesForm::buildFamilyPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("FamilyPage"));
    auto* grid = new QGridLayout(page);

    FamilyNameLabel = named(new QLabel(QStringLiteral("Family Name"), page), "FamilyNameLabel");
    // A right-click on the label emits customContextMenuRequested instead of showing a default
    // menu.
    FamilyNameLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    FamilyNameEdit = namedEdit(page, QStringLiteral("FamilyNameEdit"));
    // A copy of the edit's own font, made bold, so only the weight changes.
    QFont bold = FamilyNameEdit->font();
    bold.setBold(true);
    FamilyNameEdit->setFont(bold);
    LabelTextEdit = namedEdit(page, QStringLiteral("LabelTextEdit"));
    HomePhoneEdit = namedEdit(page, QStringLiteral("HomePhoneEdit"));
    AltHomePhoneEdit = namedEdit(page, QStringLiteral("AltHomePhoneEdit"));
    cbHomePhoneConfidential = namedCheck(page, "cbHomePhoneConfidential", QStringLiteral("Confidential"));
    cbAltHomePhoneConfidential = namedCheck(page, "cbAltHomePhoneConfidential", QStringLiteral("Confidential"));
    // Hidden until familyScrolled shows it for a family flagged as an interest-file family.
    IFFLabel = named(new QLabel(QStringLiteral("Interest File Family"), page), "IFFLabel");
    IFFLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    IFFLabel->hide();

    // Left: names, phones and comments; right: the address pages and the household flags.
    grid->addWidget(FamilyNameLabel, 0, 0);
    // The name boxes span columns 1 and 2, over the phone boxes and their Confidential boxes.
    grid->addWidget(FamilyNameEdit, 0, 1, 1, 2);
    grid->addWidget(label(page, QStringLiteral("Label Text")), 1, 0);
    grid->addWidget(LabelTextEdit, 1, 1, 1, 2);
    grid->addWidget(label(page, QStringLiteral("Home Phone")), 2, 0);
    grid->addWidget(HomePhoneEdit, 2, 1);
    grid->addWidget(cbHomePhoneConfidential, 2, 2);
    grid->addWidget(label(page, QStringLiteral("Alt Home Phone")), 3, 0);
    grid->addWidget(AltHomePhoneEdit, 3, 1);
    grid->addWidget(cbAltHomePhoneConfidential, 3, 2);
    // The comments caption and memo span all three left-hand columns.
    grid->addWidget(label(page, QStringLiteral("Family Comments  (double-click for larger area)")), 4, 0, 1, 3);
    FamilyCommentsMemo = named(new QPlainTextEdit(page), "FamilyCommentsMemo");
    // Kept short so the person page below keeps its room.
    FamilyCommentsMemo->setMaximumHeight(70);
    grid->addWidget(FamilyCommentsMemo, 5, 0, 1, 3);
    grid->addWidget(IFFLabel, 6, 0, 1, 3);
    // Row 6 takes any spare height, keeping the boxes above packed at the top.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);

    // AddressPages must exist before buildAddressPage and buildSettingsPage run, since their pages
    // are created as its children.
    AddressPages = named(new QTabWidget(page), "AddressPages");
    // The prefixes "r", "m" and "a" start each page's box names. Only Residence gets the Map
    // button and only Alternate gets Swap.
    AddressPages->addTab(buildAddressPage(QStringLiteral("r"), true, false), QStringLiteral("Residence"));
    AddressPages->addTab(buildAddressPage(QStringLiteral("m"), false, false), QStringLiteral("Mail"));
    AddressPages->addTab(buildAddressPage(QStringLiteral("a"), false, true), QStringLiteral("Alternate"));
    // The International page is just a memo for a free-form address.
    auto* intl = new QWidget(AddressPages);
    auto* intlLayout = new QVBoxLayout(intl);
    iaMemo = named(new QPlainTextEdit(intl), "iaMemo");
    intlLayout->addWidget(iaMemo);
    AddressPages->addTab(intl, QStringLiteral("International"));
    AddressPages->addTab(buildSettingsPage(), QStringLiteral("Settings"));

    auto* right = new QVBoxLayout;
    right->addWidget(AddressPages);
    auto* flags = new QGridLayout;
    cbIncludeFamilyInDir = namedCheck(page, "cbIncludeFamilyInDir", QStringLiteral("Include family in directory"));
    cbMemberFamily = namedCheck(page, "cbMemberFamily", QStringLiteral("Member household"));
    cbFrontDeskOK = namedCheck(page, "cbFrontDeskOK", QStringLiteral("Available to Front Desk"));
    FamLastUpdateLabel = named(new QLabel(page), "FamLastUpdateLabel");
    flags->addWidget(cbIncludeFamilyInDir, 0, 0);
    flags->addWidget(cbMemberFamily, 1, 0);
    flags->addWidget(cbFrontDeskOK, 0, 1);
    auto* update = new QHBoxLayout;
    update->addWidget(label(page, QStringLiteral("Last Update:")));
    update->addWidget(FamLastUpdateLabel, 1);
    flags->addLayout(update, 1, 1);
    right->addLayout(flags);
    // The right-hand column sits in grid column 3 and spans rows 0 to 6 beside the whole left
    // side.
    grid->addLayout(right, 0, 3, 7, 1);
    grid->setColumnStretch(3, 1);

    // The menu has one item, which starts without text; MarkFamilyChoiceCaption supplies the
    // caption for the current family.
    FamilyNamePopUp = named(new QMenu(page), "FamilyNamePopUp");
    MarkFamilyChoice = FamilyNamePopUp->addAction(QString());
    MarkFamilyChoice->setObjectName(QStringLiteral("MarkFamilyChoice"));
    return page;
}

// Box names are the prefix plus the box name; for example, prefix "m" gives "mCityEdit".
// bindFamilyPage finds the boxes by these names, so the two places must agree.
QWidget* TEnterModifyNamesForm::buildAddressPage(const QString& prefix, bool withMap, bool withSwap)
{
    auto* page = new QWidget(AddressPages);
    auto* grid = new QGridLayout(page);
    const auto name = [&](const char* suffix) { return prefix + QLatin1String(suffix); };
    auto* address1 = namedEdit(page, name("Address1Edit"));
    auto* address2 = namedEdit(page, name("Address2Edit"));
    auto* city = HistoryBox(page, name("CityEdit"), QStringLiteral("City"), true);
    auto* state = HistoryBox(page, name("StateEdit"), QStringLiteral("State"), true);
    // State, Zip and Map take an upper-case validator each.
    state->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, state));
    auto* zip = namedEdit(page, name("ZipEdit"));
    zip->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, zip));
    auto* country = HistoryBox(page, name("CountryEdit"), QStringLiteral("Country"), false);
    auto* dpbc = namedEdit(page, name("DPBCEdit"));
    auto* map = namedEdit(page, name("MapEdit"));
    map->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, map));
    // A city such as "Upper Arlington" shows whole.
    sizeByCharacters(city, 16);
    // Fixed caps on the short fields so the city box and the address lines take the spare width.
    state->setMaximumWidth(70);
    dpbc->setMaximumWidth(60);
    map->setMaximumWidth(110);
    zip->setMaximumWidth(110);
    // Keyed by each history box's line edit, with the box and its maintenance window's caption.
    // The three address pages add six entries here.
    auto& historyBoxes = pages_->parts().historyBoxes;
    historyBoxes.insert(city->lineEdit(), {city, QStringLiteral("City History List Maintenance")});
    historyBoxes.insert(state->lineEdit(), {state, QStringLiteral("State History List Maintenance")});

    grid->addWidget(label(page, QStringLiteral("Address")), 0, 0);
    grid->addWidget(address1, 0, 1, 1, 5);
    grid->addWidget(address2, 1, 1, 1, 5);
    grid->addWidget(label(page, QStringLiteral("City")), 2, 0);
    grid->addWidget(city, 2, 1);
    grid->addWidget(label(page, QStringLiteral("State")), 2, 2);
    grid->addWidget(state, 2, 3);
    grid->addWidget(label(page, QStringLiteral("Zip")), 2, 4);
    grid->addWidget(zip, 2, 5);
    grid->addWidget(label(page, QStringLiteral("Country")), 3, 0);
    grid->addWidget(country, 3, 1);
    grid->addWidget(label(page, QStringLiteral("DP")), 3, 2);
    grid->addWidget(dpbc, 3, 3);
    grid->addWidget(label(page, QStringLiteral("Map")), 3, 4);
    grid->addWidget(map, 3, 5);
    // Only the residence page passes withMap, so GetMapButton is created once.
    if (withMap) {
        GetMapButton = namedButton(page, QStringLiteral("GetMapButton"), QStringLiteral("Map"), FocusedEnter::Presses);
        GetMapButton->setToolTip(QStringLiteral("Get internet map"));
        grid->addWidget(GetMapButton, 4, 5);
    }
    // Only the alternate page passes withSwap. Swap takes the same cell as Map, each on its own
    // page.
    if (withSwap) {
        SwapButton = namedButton(page, QStringLiteral("SwapButton"), QStringLiteral("Swap"), FocusedEnter::Presses);
        grid->addWidget(SwapButton, 4, 5);
    }
    // Column 1 (address lines and city) takes spare width; row 5 takes spare height.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return page;
}

// Directory address choice, address format and the track-changes flag of the family.
QWidget* TEnterModifyNamesForm::buildSettingsPage()
{
    auto* page = new QWidget(AddressPages);
    auto* grid = new QGridLayout(page);
    DirectoryAddressCombo = named(new QComboBox(page), "DirectoryAddressCombo");
    // bindFamilyPage binds this box by text, so these captions are the values read from and
    // written to "Address for Directory".
    DirectoryAddressCombo->addItems({QStringLiteral("Residence"), QStringLiteral("Mail"), QStringLiteral("Alternate"),
                                     QStringLiteral("International"), QStringLiteral("None")});
    MailFormatCombo = named(new QComboBox(page), "MailFormatCombo");
    // A single format is offered.
    MailFormatCombo->addItem(QStringLiteral("US/Canadian"));
    cbTrackAddChanges = namedCheck(page, "cbTrackAddChanges", QStringLiteral("Track address changes"));
    grid->addWidget(label(page, QStringLiteral("Address for Directory")), 0, 0);
    grid->addWidget(DirectoryAddressCombo, 0, 1);
    grid->addWidget(label(page, QStringLiteral("Address Format")), 1, 0);
    grid->addWidget(MailFormatCombo, 1, 1);
    grid->addWidget(cbTrackAddChanges, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

// The family navigator, the find buttons, picture, hot list and video buttons, and at the right
// the menu that adds a family member.
QWidget* TEnterModifyNamesForm::buildFamilyButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    FamilyNavBar = named(new RecordNavigator(bar), "FamilyNavBar");
    // hints[i] is read for each of the ButtonCount buttons in turn. The list must therefore hold
    // one hint per button, in the navigator's own order: first, prior, next, last, insert, delete,
    // edit, post, cancel, refresh.
    const QStringList hints = {"First family", "Prior family", "Next family", "Last family", "Add new family",
                               "Delete or archive family", "Edit family record", "Save changes", "Cancel changes",
                               "Refresh data"};
    for (int i = 0; i < RecordNavigator::ButtonCount; ++i)
        FamilyNavBar->setHint(static_cast<RecordNavigator::Button>(i), hints[i]);
    // Ctrl+N adds a new family through the navigator's insert button.
    FamilyNavBar->setShortcut(RecordNavigator::nbInsert, QKeySequence(QStringLiteral("Ctrl+N")));

    FindFamilyButton = namedButton(bar, QStringLiteral("FindFamilyButton"),
                                   QStringLiteral("Find &family"), FocusedEnter::Presses);
    FindIndividualButton = namedButton(bar, QStringLiteral("FindIndividualButton"),
                                       QStringLiteral("Find &individual"), FocusedEnter::Presses);
    FamilyPictureButton = namedButton(bar, QStringLiteral("FamilyPictureButton"),
                                      QStringLiteral("Family picture"), FocusedEnter::Presses);
    // Help topic 502 for this button, in place of the window's own.
    FamilyPictureButton->setProperty(TUseHTMLHelp::HelpContextProperty, 502);
    HotListButton = speedButton(bar, "HotListButton", QStringLiteral("Hot"), QStringLiteral("Hot List"));
    VideoButton = speedButton(bar, "VideoButton", QStringLiteral("Video"),
                              QStringLiteral("Video Training for Enter/Modify/Delete Names"));
    vPopup = named(new QMenu(bar), "vPopup");
    // Item i plays TrainingVideos[i], so these captions follow that array's order.
    const QStringList videos = {"How to use the Family Name field correctly",
                                "How to move a family member to their own new family",
                                "How to reassign a name from one family to another"};
    for (int i = 0; i < videos.size(); ++i)
        connect(vPopup->addAction(videos[i]), &QAction::triggered, this, [this, i] { PlayTrainingVideo(i); });
    // The menu opens at the point (552, 88) of the window, mapped to screen coordinates, not at
    // the button.
    connect(VideoButton, &QToolButton::clicked, this, [this] { vPopup->popup(mapToGlobal(QPoint(552, 88))); });

    // InstantPopup makes any click on the button open the menu; the button itself has no action of
    // its own.
    AddFamilyMemberButton = speedButton(bar, "AddFamilyMemberButton", QStringLiteral("Add new family member "), QString());
    AddFamilyMemberButton->setPopupMode(QToolButton::InstantPopup);
    AddFamilyMemberPopup = named(new QMenu(AddFamilyMemberButton), "AddFamilyMemberPopup");
    // One item per member kind, 0 to MemberKindCount - 1. Each one makes the tabs usable and hides
    // the add prompt before adding a member of that kind's status.
    for (int kind = 0; kind < MemberKindCount; ++kind) {
        QAction* item = AddFamilyMemberPopup->addAction(MemberMenuCaptionOfKind(kind));
        connect(item, &QAction::triggered, this, [this, kind] {
            NamePages->setEnabled(true);
            AddLabel->hide();
            AddFamilyMember(MemberStatusOfKind(kind), kind);
        });
    }
    // Placed after the member kinds. connectHouseholdWindows connects it, and RefreshLinks enables
    // it.
    ReassignNameChoice = AddFamilyMemberPopup->addAction(QStringLiteral("&Reassign a name"));
    AddFamilyMemberButton->setMenu(AddFamilyMemberPopup);

    row->addWidget(FamilyNavBar);
    row->addWidget(FindFamilyButton);
    row->addWidget(FindIndividualButton);
    row->addWidget(FamilyPictureButton);
    row->addWidget(HotListButton);
    row->addWidget(VideoButton);
    // The stretch pushes the add-member button to the right end of the row.
    row->addStretch(1);
    row->addWidget(AddFamilyMemberButton);
    return bar;
}

// Creates the person's boxes in a grid of six columns. The date column is set in columns 6 and 7,
// and the phones, statuses and dates each form a nested grid.
QWidget* TEnterModifyNamesForm::buildPersonPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PersonPage"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0); // the window's own margin is enough
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);

    // Title and the status boxes are pick-list drop-downs that fillDropDowns refills from the
    // program's pick lists.
    TitleEdit = pickCombo(page, "TitleEdit");
    FirstNameEdit = namedEdit(page, QStringLiteral("FirstNameEdit"));
    MiddleNameEdit = namedEdit(page, QStringLiteral("MiddleNameEdit"));
    LastNameEdit = namedEdit(page, QStringLiteral("LastNameEdit"));
    SuffixEdit = namedEdit(page, QStringLiteral("SuffixEdit"));
    GoesByEdit = namedEdit(page, QStringLiteral("GoesByEdit"));
    IDNumEdit = namedEdit(page, QStringLiteral("IDNumEdit"));
    EMailEdit = namedEdit(page, QStringLiteral("EMailEdit"));
    cbEMailOK = namedCheck(page, "cbEMailOK", QStringLiteral("OK"));
    WorkPhoneEdit = namedEdit(page, QStringLiteral("WorkPhoneEdit"));
    FaxEdit = namedEdit(page, QStringLiteral("FaxEdit"));
    CellEdit = namedEdit(page, QStringLiteral("CellEdit"));
    PagerEdit = namedEdit(page, QStringLiteral("PagerEdit"));
    OthPhoneEdit = namedEdit(page, QStringLiteral("OthPhoneEdit"));
    OthPhoneLabelEdit = namedEdit(page, QStringLiteral("OthPhoneLabelEdit"));
    OthPhoneLabelEdit->setMaximumWidth(70);
    MaritalStatusCombo = pickCombo(page, "MaritalStatusCombo");
    FamilyStatusCombo = pickCombo(page, "FamilyStatusCombo");
    GenderCombo = pickCombo(page, "GenderCombo");
    MembershipStatusCombo = pickCombo(page, "MembershipStatusCombo");
    SSCombo = pickCombo(page, "SSCombo");
    AffiliationCombo = pickCombo(page, "AffiliationCombo");
    JoiningMethodCombo = pickCombo(page, "JoiningMethodCombo");
    JoiningSpecificsEdit = namedEdit(page, QStringLiteral("JoiningSpecificsEdit"));
    // Occupation and User 3 are history boxes; Occupation is also registered with its maintenance
    // caption in bindPersonPage.
    OccupationEdit = HistoryBox(page, QStringLiteral("OccupationEdit"), QStringLiteral("Occupation"), true);
    cbRetired = namedCheck(page, "cbRetired", QStringLiteral("Retired"));
    User3Edit = HistoryBox(page, QStringLiteral("User3Edit"), QStringLiteral("User3"), true);
    User3Label = named(new QLabel(QStringLiteral("User 3"), page), "User3Label");
    User4Combo = pickCombo(page, "User4Combo");
    User4Label = named(new QLabel(QStringLiteral("User 4"), page), "User4Label");
    cbNewsletter = namedCheck(page, "cbNewsletter", QStringLiteral("Gets Newsletter"));
    cbIncludeInDir = namedCheck(page, "cbIncludeInDir", QStringLiteral("Include in directory"));
    cbRegularAttender = namedCheck(page, "cbRegularAttender", QStringLiteral("Regular Attender"));
    QuickCommentsEdit = namedEdit(page, QStringLiteral("QuickCommentsEdit"));
    BirthEdit = DatePicker(page, "BirthEdit");
    AnnivEdit = DatePicker(page, "AnnivEdit");
    BaptismEdit = DatePicker(page, "BaptismEdit");
    JoinEdit = DatePicker(page, "JoinEdit");
    LastVisitEdit = DatePicker(page, "LastVisitEdit");
    // These dates lie behind: "3/5/45" is a birth in 1945, never one still to come.
    for (qel::ui::DateEdit* past : {BirthEdit, AnnivEdit, BaptismEdit, JoinEdit, LastVisitEdit})
        past->setCenturyStart(qel::text::pastCenturyStart());
    // The user dates get no past-century start and are named "UserDate1Edit" to "UserDate4Edit",
    // with labels "UserDate1Label" to "UserDate4Label".
    for (int i = 0; i < 4; ++i) {
        const QByteArray edit = "UserDate" + QByteArray::number(i + 1) + "Edit";
        const QByteArray caption = "UserDate" + QByteArray::number(i + 1) + "Label";
        UserDateEdits[i] = DatePicker(page, edit.constData());
        // Default captions only; setUserCaptions replaces them from the preferences.
        UserDateLabels[i] = named(new QLabel(QStringLiteral("User Date %1").arg(i + 1), page), caption.constData());
    }
    AgeLabel = named(new QLabel(page), "AgeLabel");
    iLastUpdateLabel = named(new QLabel(page), "iLastUpdateLabel");

    // A floor of 90 pixels keeps these boxes readable when the window is narrow.
    for (QWidget* w : std::initializer_list<QWidget*>{FirstNameEdit, OccupationEdit, User4Combo, User3Edit, AffiliationCombo})
        w->setMinimumWidth(90);
    // The status column shows statuses such as "Single Parent" and "Active Member" whole.
    for (QComboBox* combo : {FamilyStatusCombo, MembershipStatusCombo})
        sizeByCharacters(combo, 10);
    // Family status and gender come from fixed lists, filled once here; fillDropDowns does not
    // touch them.
    FamilyStatusCombo->addItems(FixedListItems(PickBox::FamilyStatus));
    GenderCombo->addItems(FixedListItems(PickBox::Gender));

    // Names.
    int r = 0;
    // Row 0 is Title, First and Middle; row 1 is Last, Suffix and Goes By; row 2 is e-mail and ID.
    grid->addWidget(label(page, QStringLiteral("Title")), r, 0);
    grid->addWidget(TitleEdit, r, 1);
    grid->addWidget(label(page, QStringLiteral("First")), r, 2);
    grid->addWidget(FirstNameEdit, r, 3);
    grid->addWidget(label(page, QStringLiteral("Middle")), r, 4);
    grid->addWidget(MiddleNameEdit, r, 5);
    ++r;
    grid->addWidget(label(page, QStringLiteral("Last")), r, 0);
    grid->addWidget(LastNameEdit, r, 1);
    grid->addWidget(label(page, QStringLiteral("Suffix")), r, 2);
    grid->addWidget(SuffixEdit, r, 3);
    grid->addWidget(label(page, QStringLiteral("Goes By")), r, 4);
    grid->addWidget(GoesByEdit, r, 5);
    ++r;
    grid->addWidget(label(page, QStringLiteral("E-Mail")), r, 0);
    grid->addWidget(EMailEdit, r, 1, 1, 2);
    grid->addWidget(cbEMailOK, r, 3);
    grid->addWidget(label(page, QStringLiteral("ID # ")), r, 4);
    grid->addWidget(IDNumEdit, r, 5);

    // Phones, each with its confidential box.
    const std::array<std::tuple<QString, QLineEdit*, const char*>, 5> phones{{
        {QStringLiteral("Work Ph"), WorkPhoneEdit, "cbWorkPhoneConfidential"},
        {QStringLiteral("Fax"), FaxEdit, "cbFaxConfidential"},
        {QStringLiteral("Cell"), CellEdit, "cbCellConfidential"},
        {QStringLiteral("Pager"), PagerEdit, "cbPagerConfidential"},
        {QString(), OthPhoneEdit, "cbOthPhoneConfidential"},
    }};
    // The phones, the statuses and the dates each stand as a column of their own, which Tab goes
    // down before the next one.
    const auto column = [&grid] {
        // A nested grid with no margins and the outer grid's spacing, so its rows line up with the
        // outer rows beside it.
        auto* boxes = new QGridLayout;
        boxes->setContentsMargins(0, 0, 0, 0);
        boxes->setVerticalSpacing(grid->verticalSpacing());
        boxes->setHorizontalSpacing(grid->horizontalSpacing());
        return boxes;
    };
    // The Confidential boxes stand in a column of their own beside their phones, each on its
    // phone's line.
    QGridLayout* phoneColumn = column();
    QGridLayout* confidentialColumn = column();
    int pr = 0;
    // Each pass adds one phone row with a caption or OthPhoneLabelEdit, the number box and its
    // Confidential box.
    for (const auto& [caption, edit, confidential] : phones) {
        // Numbers are held to 20 characters.
        edit->setMaxLength(20);
        // A whole number shows, area code and all.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000-000-0000")) + 8);
        // The other phone has no fixed caption; its label box, where the user types a name, stands
        // in the caption's place.
        if (caption.isEmpty())
            phoneColumn->addWidget(OthPhoneLabelEdit, pr, 0);
        else
            phoneColumn->addWidget(label(page, caption), pr, 0);
        phoneColumn->addWidget(edit, pr, 1);
        // The check box is named here and later found by that name in bindPersonPage; no pointer
        // to it is kept.
        confidentialColumn->addWidget(namedCheck(page, confidential, QStringLiteral("Confidential")), pr, 0);
        // Both nested grids get the same row height, the taller of the phone box and the label
        // box, so each Confidential box stays level with its phone.
        const int line = std::max(edit->sizeHint().height(), OthPhoneLabelEdit->sizeHint().height());
        phoneColumn->setRowMinimumHeight(pr, line);
        confidentialColumn->setRowMinimumHeight(pr, line);
        ++pr;
    }
    phoneColumn->setColumnStretch(1, 1);
    // With r = 2, the phones take rows 3 to 7 of columns 0 and 1, and the Confidential boxes take
    // column 2 of the same rows.
    grid->addLayout(phoneColumn, r + 1, 0, pr, 2);
    grid->addLayout(confidentialColumn, r + 1, 2, pr, 1);
    // Statuses beside the phones.
    const std::array<std::pair<QString, QComboBox*>, 5> statuses{{
        {QStringLiteral("Marital Status"), MaritalStatusCombo},
        {QStringLiteral("Family Status"), FamilyStatusCombo},
        {QStringLiteral("Gender"), GenderCombo},
        {QStringLiteral("MemStat"), MembershipStatusCombo},
        {QStringLiteral("SS Div"), SSCombo},
    }};
    // The five statuses stand in columns 4 and 5 beside the phones, one per phone row.
    QGridLayout* statusColumn = column();
    int sr = 0;
    for (const auto& [caption, combo] : statuses) {
        statusColumn->addWidget(label(page, caption), sr, 0);
        statusColumn->addWidget(combo, sr, 1);
        ++sr;
    }
    statusColumn->setColumnStretch(1, 1);
    grid->addLayout(statusColumn, r + 1, 4, sr, 2);
    // r moves past the phone block: 2 + 1 + 5 = 8, so Affiliation and Occupation take row 8.
    r += 1 + pr;
    grid->addWidget(label(page, QStringLiteral("Affiliation")), r, 0);
    grid->addWidget(AffiliationCombo, r, 1);
    grid->addWidget(label(page, QStringLiteral("Occupation")), r, 2);
    grid->addWidget(OccupationEdit, r, 3);
    grid->addWidget(cbRetired, r, 4);
    ++r;
    grid->addWidget(User3Label, r, 0);
    grid->addWidget(User3Edit, r, 1);
    grid->addWidget(User4Label, r, 2);
    grid->addWidget(User4Combo, r, 3);
    ++r;
    grid->addWidget(label(page, QStringLiteral("Q Comm")), r, 0);
    grid->addWidget(QuickCommentsEdit, r, 1, 1, 3);
    ++r;
    // Bold heading over the joining method and specifics.
    auto* clerk = label(page, QStringLiteral("Clerk/Church Membership Information"));
    clerk->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid->addWidget(clerk, r, 0, 1, 4);
    ++r;
    grid->addWidget(label(page, QStringLiteral("Method")), r, 0);
    grid->addWidget(JoiningMethodCombo, r, 1);
    grid->addWidget(label(page, QStringLiteral("Specifics")), r, 2);
    grid->addWidget(JoiningSpecificsEdit, r, 3, 1, 3);
    ++r;
    auto* flags = new QHBoxLayout;
    flags->addWidget(cbNewsletter);
    flags->addWidget(cbIncludeInDir);
    flags->addWidget(cbRegularAttender);
    flags->addStretch(1);
    // The three person flags share one row across all six columns.
    grid->addLayout(flags, r, 0, 1, 6);

    // Dates in their own column.
    const std::array<std::pair<QWidget*, qel::ui::DateEdit*>, 9> dates{{
        {label(page, QStringLiteral("Birth")), BirthEdit},
        {label(page, QStringLiteral("Anniversary")), AnnivEdit},
        {label(page, QStringLiteral("Baptism")), BaptismEdit},
        {label(page, QStringLiteral("Date Joined")), JoinEdit},
        {UserDateLabels[0], UserDateEdits[0]},
        {UserDateLabels[1], UserDateEdits[1]},
        {UserDateLabels[2], UserDateEdits[2]},
        {UserDateLabels[3], UserDateEdits[3]},
        {label(page, QStringLiteral("Last Visit")), LastVisitEdit},
    }};
    // Rows: the age at the top, the nine dates in rows 1 to 9, Last Update in row 10, and a
    // stretch row 11 that keeps them packed up.
    QGridLayout* dateColumn = column();
    int dr = 0;
    dateColumn->addWidget(AgeLabel, dr++, 1);
    for (const auto& [caption, edit] : dates) {
        dateColumn->addWidget(caption, dr, 0);
        dateColumn->addWidget(edit, dr, 1);
        ++dr;
    }
    dateColumn->addWidget(label(page, QStringLiteral("Last Update")), dr, 0);
    dateColumn->addWidget(iLastUpdateLabel, dr, 1);
    dateColumn->setRowStretch(dr + 1, 1);
    // By now r is 13 (the flags row), so the date column spans rows 0 to 13 in columns 6 and 7,
    // beside everything else.
    grid->addLayout(dateColumn, 0, 6, r + 1, 2);
    // Spare width goes to the three input columns equally, not to the caption columns.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    return page;
}

// Five list buttons stacked beside the one-column grid that shows the chosen list of the current
// person.
QWidget* TEnterModifyNamesForm::buildListArea()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    OfficesButton = namedButton(area, QStringLiteral("OfficesButton"),
                                QStringLiteral("Offices"), FocusedEnter::Presses);
    TalentsButton = namedButton(area, QStringLiteral("TalentsButton"),
                                QStringLiteral("Talents"), FocusedEnter::Presses);
    ActivitiesButton = namedButton(area, QStringLiteral("ActivitiesButton"),
                                   QStringLiteral("Activities"), FocusedEnter::Presses);
    User1Button = namedButton(area, QStringLiteral("User1Button"), QStringLiteral("User 1"), FocusedEnter::Presses);
    User2Button = namedButton(area, QStringLiteral("User2Button"), QStringLiteral("User 2"), FocusedEnter::Presses);
    const std::array<QPushButton*, 5> listButtons{OfficesButton, TalentsButton, ActivitiesButton, User1Button, User2Button};
    // Button i selects ChildLists[i], so the buttons must follow that order, Offices to User2.
    for (int i = 0; i < 5; ++i) {
        listButtons[i]->setFlat(true);
        buttons->addWidget(listButtons[i]);
        connect(listButtons[i], &QPushButton::clicked, this, [this, i] { SelectChildList(ChildLists[size_t(i)]); });
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 0);

    FieldsTable = named(new QTableView(area), "FieldsTable");
    // The grid is read-only with single-row selection; its rows change only through the table.
    FieldsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FieldsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FieldsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FieldsTable->setTabKeyNavigation(false); // Tab leaves the grid
    FieldsTable->verticalHeader()->hide();
    FieldsTable->horizontalHeader()->hide();
    FieldsTable->setProperty(TUseHTMLHelp::HelpContextProperty, 105);
    // Fixed to the list column's width plus the frame on both sides; with a 1-pixel frame that is
    // 162 pixels.
    FieldsTable->setFixedWidth(ListColumnWidth + 2 * FieldsTable->frameWidth());
    grid->addWidget(FieldsTable, 0, 1);
    // Under the buttons and the grid: the grid itself is narrower than this line.
    grid->addWidget(label(area, QStringLiteral("Double-click grid for pick list")), 1, 0, 1, 2, Qt::AlignRight);
    // Row 0, with the buttons and the grid, takes the spare height above the hint line.
    grid->setRowStretch(0, 1);
    return area;
}

// The person navigator and the person's tool buttons, with Help at the right end.
QWidget* TEnterModifyNamesForm::buildPersonButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    DBNavigator1 = named(new RecordNavigator(bar), "DBNavigator1");
    // The person row offers only save, cancel and refresh; moving between people goes through the
    // member tabs.
    DBNavigator1->setVisibleButtons({RecordNavigator::nbPost, RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    DBNavigator1->setHint(RecordNavigator::nbPost, QStringLiteral("Save changes for individual"));
    DBNavigator1->setHint(RecordNavigator::nbCancel, QStringLiteral("Cancel changes for individual"));
    DBNavigator1->setHint(RecordNavigator::nbRefresh, QStringLiteral("Refresh data"));
    // Escape closes the window only while no person is being changed.
    DBNavigator1->setShortcut(RecordNavigator::nbPost, QKeySequence(QStringLiteral("Ctrl+S")));
    // Escape is taken by the cancel button, as a shortcut of the navigator.
    DBNavigator1->setShortcut(RecordNavigator::nbCancel, QKeySequence(Qt::Key_Escape));

    // Buttons whose windows come with later units start disabled.
    sbMoveFamilyMember = speedButton(bar, "sbMoveFamilyMember", QStringLiteral("Order"), QStringLiteral("Reorder tabs"));
    sbPrintEnv = speedButton(bar, "sbPrintEnv", QStringLiteral("Env"), QStringLiteral("Print envelope or label"));
    sbIndivPicture = speedButton(bar, "sbIndivPicture", QStringLiteral("Picture"),
                                 QStringLiteral("Define/view individual picture"));
    sbProfile = speedButton(bar, "sbProfile", QStringLiteral("Profile"), QStringLiteral("Print profile"));
    WorkInfoButton = namedButton(bar, QStringLiteral("WorkInfoButton"),
                                 QStringLiteral("Work/School Information"), FocusedEnter::Presses);
    WorkInfoButton->setProperty(TUseHTMLHelp::HelpContextProperty, 101);
    // MenuButtonPopup gives a main part and an arrow that opens Comments, Visitation and
    // Attendance; RefreshLinks enables each item by its link.
    FlexButton = speedButton(bar, "FlexButton", QStringLiteral("Comments"), QString());
    FlexButton->setProperty(TUseHTMLHelp::HelpContextProperty, 106);
    FlexButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* flexMenu = new QMenu(FlexButton);
    FlexComments = flexMenu->addAction(QStringLiteral("Comments"));
    FlexVisitation = flexMenu->addAction(QStringLiteral("Visitation"));
    FlexAttendance = flexMenu->addAction(QStringLiteral("Attendance"));
    FlexButton->setMenu(flexMenu);
    HelpButton = namedButton(bar, QStringLiteral("HelpButton"), QStringLiteral("Help"), FocusedEnter::Presses);

    row->addWidget(DBNavigator1);
    for (QWidget* w : std::initializer_list<QWidget*>{sbMoveFamilyMember, sbPrintEnv, sbIndivPicture, sbProfile,
                                                       WorkInfoButton, FlexButton})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(HelpButton);
    return bar;
}

// Binds the family page's boxes to tbFamilyInfo fields and registers the two home phones with
// FamilyPages.
void TEnterModifyNamesForm::bindFamilyPage()
{
    qel::db::Table& family = *Program().DM->tbFamilyInfo;
    familyBinder_ = new qel::ui::FieldBinder(family, this);
    auto& b = *familyBinder_;
    b.bind(FamilyNameEdit, QStringLiteral("Family Name"));
    b.bind(LabelTextEdit, QStringLiteral("Label Text"));
    b.bind(HomePhoneEdit, QStringLiteral("Home Phone"));
    b.bind(AltHomePhoneEdit, QStringLiteral("alt Home Phone"));
    b.bind(cbHomePhoneConfidential, QStringLiteral("Home Phone Confidential"));
    b.bind(cbAltHomePhoneConfidential, QStringLiteral("alt Home Phone Confidential"));
    b.bind(FamilyCommentsMemo, QStringLiteral("Family Comments"));
    b.bind(cbIncludeFamilyInDir, QStringLiteral("Include Family in Directory"));
    b.bind(cbMemberFamily, QStringLiteral("Member Household"));
    b.bind(cbFrontDeskOK, QStringLiteral("Front Desk OK"));
    // For each page the boxes are found by name. For example, "r" + "City" + "Edit" finds
    // "rCityEdit", which is bound to field "resCity". The names come from buildAddressPage.
    for (const auto& [prefix, fieldPrefix] : {std::pair{"r", "res"}, std::pair{"m", "mail"}, std::pair{"a", "alt"}}) {
        const auto find = [&](const char* suffix) { return QString::fromLatin1(prefix) + QLatin1String(suffix); };
        const auto field = [&](const char* suffix) { return QString::fromLatin1(fieldPrefix) + QLatin1String(suffix); };
        for (const char* part : {"Address1", "Address2", "Zip", "DPBC", "Map"})
            b.bind(findChild<QLineEdit*>(find(part) + QLatin1String("Edit")), field(part));
        // City, State and Country are history drop-downs, bound by their text.
        for (const char* part : {"City", "State", "Country"})
            b.bind(findChild<HistoryComboBox*>(find(part) + QLatin1String("Edit")), field(part), ComboValue::Text);
    }
    b.bind(iaMemo, QStringLiteral("IntlAddress"));
    // The memo is capped at the width that the schema gives field "IntlAddress".
    limitLength(iaMemo, family.fields().at(family.requireField(QStringLiteral("IntlAddress"))).width);
    b.bind(DirectoryAddressCombo, QStringLiteral("Address for Directory"), ComboValue::Text);
    b.bind(MailFormatCombo, QStringLiteral("Address Format"), ComboValue::Text);
    b.bind(cbTrackAddChanges, QStringLiteral("Track Address Changes"));

    // Each phone box is listed with its table and field for FamilyPages. These two family phones
    // come first; bindPersonPage appends the person's five after them.
    pages_->parts().phones << FamilyPhoneBox{HomePhoneEdit, &family, QStringLiteral("Home Phone")}
                           << FamilyPhoneBox{AltHomePhoneEdit, &family, QStringLiteral("alt Home Phone")};
    // The family navigator moves, edits and saves tbFamilyInfo.
    FamilyNavBar->setTable(&family);
}

// Binds the person page's boxes to tbIndivInfo fields and registers its phones, history box and
// pick boxes with FamilyPages.
void TEnterModifyNamesForm::bindPersonPage()
{
    qel::db::Table& person = *Program().DM->tbIndivInfo;
    personBinder_ = new qel::ui::FieldBinder(person, this);
    auto& b = *personBinder_;
    const std::array<std::pair<QLineEdit*, const char*>, 15> lines{{
        {FirstNameEdit, "First Name"}, {MiddleNameEdit, "Middle Name"}, {LastNameEdit, "Last Name"},
        {SuffixEdit, "Suffix"}, {GoesByEdit, "Goes By"}, {IDNumEdit, "ID Num"}, {EMailEdit, "EMail Address"},
        {WorkPhoneEdit, "Work Phone"}, {FaxEdit, "Fax"}, {CellEdit, "Cell"}, {PagerEdit, "Pager"},
        {OthPhoneEdit, "Other Phone"}, {OthPhoneLabelEdit, "Other Phone Label"},
        {JoiningSpecificsEdit, "Joining Specifics"}, {QuickCommentsEdit, "Quick Comments"},
    }};
    for (const auto& [edit, field] : lines)
        b.bind(edit, QString::fromLatin1(field));
    // Drop-downs are bound by text, so the chosen item's text is the stored value.
    const std::array<std::pair<QComboBox*, const char*>, 11> combos{{
        {TitleEdit, "Title"}, {MaritalStatusCombo, "Marital Status"}, {FamilyStatusCombo, "Family Status"},
        {GenderCombo, "Gender"}, {MembershipStatusCombo, "Membership Status"}, {SSCombo, "SS Dept"},
        {AffiliationCombo, "Affiliation"}, {JoiningMethodCombo, "Joining Method"}, {OccupationEdit, "Occupation"},
        {User3Edit, "User 3"}, {User4Combo, "User 4"},
    }};
    for (const auto& [combo, field] : combos)
        b.bind(combo, QString::fromLatin1(field), ComboValue::Text);
    const std::array<std::pair<QCheckBox*, const char*>, 4> checks{{
        {cbEMailOK, "EMail OK"}, {cbRetired, "Retired"}, {cbNewsletter, "Get Newsletter"},
        {cbIncludeInDir, "Include in Directory"},
    }};
    for (const auto& [box, field] : checks)
        b.bind(box, QString::fromLatin1(field));
    b.bind(cbRegularAttender, QStringLiteral("Regular Attender"));
    // The five Confidential boxes are found by the names given to them in buildPersonPage.
    for (const auto& [name, field] : {std::pair{"cbWorkPhoneConfidential", "Work Phone Confidential"},
                                      std::pair{"cbFaxConfidential", "Fax Confidential"},
                                      std::pair{"cbCellConfidential", "Cell Confidential"},
                                      std::pair{"cbPagerConfidential", "Pager Confidential"},
                                      std::pair{"cbOthPhoneConfidential", "Other Phone Confidential"}})
        b.bind(findChild<QCheckBox*>(QString::fromLatin1(name)), QString::fromLatin1(field));
    const std::array<std::pair<qel::ui::DateEdit*, const char*>, 9> dates{{
        {BirthEdit, "Birth"}, {AnnivEdit, "Anniversary"}, {BaptismEdit, "Baptism"}, {JoinEdit, "Joining"},
        {UserDateEdits[0], "User Date 1"}, {UserDateEdits[1], "User Date 2"}, {UserDateEdits[2], "User Date 3"},
        {UserDateEdits[3], "User Date 4"}, {LastVisitEdit, "Last Visit"},
    }};
    for (const auto& [edit, field] : dates)
        b.bind(edit, QString::fromLatin1(field));

    FamilyPageParts& parts = pages_->parts();
    // The person's five phones follow the family's two, so parts.phones holds seven boxes in that
    // order.
    parts.phones << FamilyPhoneBox{WorkPhoneEdit, &person, QStringLiteral("Work Phone")}
                 << FamilyPhoneBox{FaxEdit, &person, QStringLiteral("Fax")}
                 << FamilyPhoneBox{CellEdit, &person, QStringLiteral("Cell")}
                 << FamilyPhoneBox{PagerEdit, &person, QStringLiteral("Pager")}
                 << FamilyPhoneBox{OthPhoneEdit, &person, QStringLiteral("Other Phone")};
    parts.historyBoxes.insert(OccupationEdit->lineEdit(), {OccupationEdit, QStringLiteral("Occupation List Maintenance")});

    // Each pick box kind is entered twice, under the combo and under its line edit, so a lookup by
    // either widget finds the kind.
    const std::array<std::pair<QComboBox*, PickBox>, 8> picks{{
        {MembershipStatusCombo, PickBox::MembershipStatus}, {SSCombo, PickBox::SS},
        {AffiliationCombo, PickBox::Affiliation}, {MaritalStatusCombo, PickBox::MaritalStatus},
        {User4Combo, PickBox::User4}, {JoiningMethodCombo, PickBox::JoiningMethod},
        {FamilyStatusCombo, PickBox::FamilyStatus}, {GenderCombo, PickBox::Gender},
    }};
    for (const auto& [combo, box] : picks) {
        parts.pickBoxes.insert(combo, box);
        parts.pickBoxes.insert(combo->lineEdit(), box);
    }
    // The person navigator saves, cancels and refreshes tbIndivInfo.
    DBNavigator1->setTable(&person);
}

} // namespace qel::members
