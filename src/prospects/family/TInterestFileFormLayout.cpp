// The controls of the interest-file window and their bindings to the data module's tables.

#include "prospects/family/TInterestFileForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListText.h"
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
#include "platform/ui/OwnBoxes.h"
#include "platform/ui/PickListComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::ui::ComboValue;
using qel::ui::named;
using qel::ui::namedEdit;

namespace qel::prospects {

namespace {

// Makes a caption for a box. With a buddy, the "&" letter in the caption (as in "Family &Name")
// moves the focus to that box. Without one, the caption only shows text.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* caption = new QLabel(text, parent);
    if (buddy)
        caption->setBuddy(buddy);
    return caption;
}

// A pick-list drop-down holding the items of a fixed list.
QComboBox* fixedPickBox(QWidget* parent, const char* name, const QStringList& items)
{
    // The items are added in the order given. The box is not made editable here, unlike the title
    // and marital-status boxes, so the choice stays within the fixed list.
    auto* combo = named(new qel::ui::PickListComboBox(parent), name);
    combo->addItems(items);
    return combo;
}

// Makes a tool button with a name, a caption and a tooltip. Used for the buttons that open a popup
// menu or need to take the focus on a click.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = named(new QToolButton(parent), name);
    // A click takes the focus, so that the box being left runs its leaving rules first.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

} // namespace

// Builds the household's part of the page: address boxes on the left and the family comments with
// the family navigator on the right. It reads pages_->parts(), so pages_ must already exist when
// this runs.
QWidget* TInterestFileForm::buildFamilyBlock()
{
    auto* block = new QWidget(this);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    FamilyNameEdit = namedEdit(block, "FamilyNameEdit");
    Address1Edit = namedEdit(block, "Address1Edit", 40);
    Address2Edit = namedEdit(block, "Address2Edit", 40);
    // City and State are history drop-downs. Their maintenance titles are registered below so the
    // history-list editor can find them.
    CityEdit = HistoryBox(block, QStringLiteral("CityEdit"), QStringLiteral("City"), true);
    StateEdit = HistoryBox(block, QStringLiteral("StateEdit"), QStringLiteral("State"), true);
    // The validator turns typed state letters to upper case as they are entered.
    StateEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, StateEdit));
    StateEdit->setMaximumWidth(70);
    ZipEdit = namedEdit(block, "ZipEdit", 10);
    ZipEdit->setMaximumWidth(110);
    MapEdit = namedEdit(block, "MapEdit");
    MapEdit->setMaximumWidth(110);
    HomePhoneEdit = namedEdit(block, "HomePhoneEdit", 20);
    FamilyCommentsMemo = named(new QPlainTextEdit(block), "FamilyCommentsMemo");
    FamilyCommentsMemo->setMaximumHeight(70);
    // Keyed by each history box's inner line edit, because that editor is the widget that holds
    // the focus. A lookup from the focused widget then finds the combo and the title of its list
    // editor.
    auto& historyBoxes = pages_->parts().historyBoxes;
    historyBoxes.insert(CityEdit->lineEdit(), {CityEdit, QStringLiteral("City History List Maintenance")});
    historyBoxes.insert(StateEdit->lineEdit(), {StateEdit, QStringLiteral("State History List Maintenance")});

    grid->addWidget(label(block, QStringLiteral("Family &Name"), FamilyNameEdit), 0, 0);
    grid->addWidget(FamilyNameEdit, 0, 1, 1, 5);
    grid->addWidget(label(block, QStringLiteral("Address"), Address1Edit), 1, 0);
    grid->addWidget(Address1Edit, 1, 1, 1, 5);
    // The second address line sits under the first with no caption of its own; the "Address"
    // caption on the row above covers both.
    grid->addWidget(Address2Edit, 2, 1, 1, 5);
    // Row 3 carries City, State and Zip side by side in column pairs 0–1, 2–3 and 4–5. Home Phone
    // and Map share row 4 in columns 0–1 and 4–5.
    grid->addWidget(label(block, QStringLiteral("City"), CityEdit), 3, 0);
    grid->addWidget(CityEdit, 3, 1);
    grid->addWidget(label(block, QStringLiteral("State"), StateEdit), 3, 2);
    grid->addWidget(StateEdit, 3, 3);
    grid->addWidget(label(block, QStringLiteral("Zip"), ZipEdit), 3, 4);
    grid->addWidget(ZipEdit, 3, 5);
    grid->addWidget(label(block, QStringLiteral("Home Phone"), HomePhoneEdit), 4, 0);
    grid->addWidget(HomePhoneEdit, 4, 1);
    grid->addWidget(label(block, QStringLiteral("Map"), MapEdit), 4, 4);
    grid->addWidget(MapEdit, 4, 5);

    auto* comments = new QVBoxLayout;
    comments->addWidget(label(block, QStringLiteral("Family Comments  (double-click for larger area)"), FamilyCommentsMemo));
    comments->addWidget(FamilyCommentsMemo);
    FamilyNavBar = named(new RecordNavigator(block), "FamilyNavBar");
    // The array size must equal the number of pairs listed, here 10, one hint for every navigator
    // button from First to Refresh.
    const std::array<std::pair<RecordNavigator::Button, const char*>, 10> hints{{
        {RecordNavigator::nbFirst, "First family"}, {RecordNavigator::nbPrior, "Prior family"},
        {RecordNavigator::nbNext, "Next family"}, {RecordNavigator::nbLast, "Last family"},
        {RecordNavigator::nbInsert, "Add new family"}, {RecordNavigator::nbDelete, "Delete or transfer to member status"},
        {RecordNavigator::nbEdit, "Edit family record"}, {RecordNavigator::nbPost, "Save changes"},
        {RecordNavigator::nbCancel, "Cancel changes"}, {RecordNavigator::nbRefresh, "Refresh data"},
    }};
    for (const auto& [button, hint] : hints)
        FamilyNavBar->setHint(button, QString::fromLatin1(hint));
    // Ctrl+N adds a new family through the navigator's insert button.
    FamilyNavBar->setShortcut(RecordNavigator::nbInsert, QKeySequence(QStringLiteral("Ctrl+N")));
    comments->addWidget(FamilyNavBar);
    // Column 6 holds the comments and the navigator, spanning all five field rows (0–4).
    grid->addLayout(comments, 0, 6, 5, 1);
    // Columns 1 and 6 take the spare width, so the wide boxes and the comments grow together. The
    // narrow State, Zip and Map columns keep their set maximum widths.
    grid->setColumnStretch(6, 1);
    grid->setColumnStretch(1, 1);
    return block;
}

// Builds the "Individual" group: the person's name and contact boxes, one per row, then the
// comments memo and the person navigator.
QWidget* TInterestFileForm::buildPersonBlock()
{
    auto* block = new QGroupBox(QStringLiteral("Individual"), this);
    auto* grid = new QGridLayout(block);
    TitleEdit = named(new qel::ui::PickListComboBox(block), "TitleEdit");
    // Editable, so a title outside the pick list can be typed.
    TitleEdit->setEditable(true);
    FirstNameEdit = namedEdit(block, "FirstNameEdit");
    MiddleNameEdit = namedEdit(block, "MiddleNameEdit");
    LastNameEdit = namedEdit(block, "LastNameEdit");
    SuffixEdit = namedEdit(block, "SuffixEdit");
    GoesByEdit = namedEdit(block, "GoesByEdit");
    EMailEdit = namedEdit(block, "EMailEdit");
    WorkPhoneEdit = namedEdit(block, "WorkPhoneEdit", 20);
    CellEdit = namedEdit(block, "CellEdit", 20);
    IndividualCommentsMemo = named(new QPlainTextEdit(block), "IndividualCommentsMemo");
    DBNavigator1 = named(new RecordNavigator(block), "DBNavigator1");
    // This navigator only saves, cancels or refreshes the person's row. Moving between people goes
    // through the member tabs.
    DBNavigator1->setVisibleButtons({RecordNavigator::nbPost, RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    DBNavigator1->setHint(RecordNavigator::nbPost, QStringLiteral("Save changes for individual"));
    DBNavigator1->setHint(RecordNavigator::nbCancel, QStringLiteral("Cancel changes for individual"));
    DBNavigator1->setHint(RecordNavigator::nbRefresh, QStringLiteral("Refresh data"));
    // Ctrl+S saves the person. Of the two person navigators, only this one carries a shortcut.
    DBNavigator1->setShortcut(RecordNavigator::nbPost, QKeySequence(QStringLiteral("Ctrl+S")));

    int row = 0;
    // The lambda captures row by reference and advances it, so the order of the add calls below is
    // the order of the rows.
    const auto add = [&](const QString& caption, QWidget* box) {
        grid->addWidget(label(block, caption, box), row, 0);
        grid->addWidget(box, row++, 1);
    };
    add(QStringLiteral("&Title"), TitleEdit);
    add(QStringLiteral("First"), FirstNameEdit);
    add(QStringLiteral("Middle"), MiddleNameEdit);
    add(QStringLiteral("Last"), LastNameEdit);
    add(QStringLiteral("Suffix"), SuffixEdit);
    add(QStringLiteral("Goes By"), GoesByEdit);
    add(QStringLiteral("E-mail"), EMailEdit);
    add(QStringLiteral("Work Phone"), WorkPhoneEdit);
    add(QStringLiteral("Cell"), CellEdit);
    // The comments caption and memo each span both columns under the last field row. The navigator
    // takes the final row.
    grid->addWidget(label(block, QStringLiteral("Comments (double-click for more...)"), IndividualCommentsMemo), row++, 0, 1, 2);
    grid->addWidget(IndividualCommentsMemo, row++, 0, 1, 2);
    grid->addWidget(DBNavigator1, row, 0, 1, 2);
    return block;
}

// Builds the "Interest" group: the prospect row's fields, with a Select, View or "..." button
// beside the boxes that have one. The last visit and religious background follow, then the
// prospect navigator. Like the family block, it needs pages_ to exist.
QWidget* TInterestFileForm::buildProspectBlock()
{
    auto* block = new QGroupBox(QStringLiteral("Interest"), this);
    auto* grid = new QGridLayout(block);
    MaritalStatusCombo = named(new qel::ui::PickListComboBox(block), "MaritalStatusCombo");
    MaritalStatusCombo->setEditable(true);
    // FixedListItems supplies the items for the family-status and gender boxes. Both boxes are
    // also registered as pick boxes in bindControls.
    FamilyStatusCombo = fixedPickBox(block, "FamilyStatusCombo", FixedListItems(PickBox::FamilyStatus));
    GenderCombo = fixedPickBox(block, "GenderCombo", FixedListItems(PickBox::Gender));
    OccupationEdit = HistoryBox(block, QStringLiteral("OccupationEdit"), QStringLiteral("Occupation"), true);
    cbRetired = named(new QCheckBox(QStringLiteral("Retired"), block), "cbRetired");
    ReligiousBackgroundMemo = named(new QPlainTextEdit(block), "ReligiousBackgroundMemo");
    ReligiousBackgroundMemo->setMaximumHeight(50);
    FirstContactEdit = DatePicker(block, "FirstContactEdit");
    SourceEdit = HistoryBox(block, QStringLiteral("SourceEdit"), QStringLiteral("Source of Interest"), false);
    DegreeEdit = HistoryBox(block, QStringLiteral("DegreeEdit"), QStringLiteral("Degree of Interest"), false);
    LearningEdit = HistoryBox(block, QStringLiteral("LearningEdit"), QStringLiteral("Learning Activity"), false);
    PastoralContactEdit =
        HistoryBox(block, QStringLiteral("PastoralContactEdit"), QStringLiteral("Pastoral Contact"), false, 6);
    LayContactEdit = HistoryBox(block, QStringLiteral("LayContactEdit"), QStringLiteral("Lay Contact"), false, 12);
    ViewLearningButton = qel::ui::namedButton(block, QStringLiteral("ViewLearningButton"), QStringLiteral("View"));
    // Decisions and materials are editable combo boxes. Their text is filled from the prospect
    // row's memo fields, and the Select buttons beside them open the pick dialog.
    DecisionsEdit = named(new QComboBox(block), "DecisionsEdit");
    DecisionsEdit->setEditable(true);
    MaterialsEdit = named(new QComboBox(block), "MaterialsEdit");
    MaterialsEdit->setEditable(true);
    SelectDecisionsButton = qel::ui::namedButton(block, QStringLiteral("SelectDecisionsButton"), QStringLiteral("Select"));
    SelectMaterialsButton = qel::ui::namedButton(block, QStringLiteral("SelectMaterialsButton"), QStringLiteral("Select"));
    LayContactButton = qel::ui::namedButton(block, QStringLiteral("LayContactButton"), QStringLiteral("..."));
    LayContactButton->setToolTip(QStringLiteral("Choose the lay contact from the names in the file"));
    LastVisitDateEdit = namedEdit(block, "LastVisitDateEdit");
    LastVisitTypeEdit = namedEdit(block, "LastVisitTypeEdit");
    // Both last-visit boxes only show what is stored. Read-only with no focus, they cannot be
    // edited and Tab skips over them.
    for (QLineEdit* shown : {LastVisitDateEdit, LastVisitTypeEdit}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    DBNavigator2 = named(new RecordNavigator(block), "DBNavigator2");
    // The same three buttons as DBNavigator1, but for the prospect row. It has no Ctrl+S shortcut.
    DBNavigator2->setVisibleButtons({RecordNavigator::nbPost, RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    DBNavigator2->setHint(RecordNavigator::nbPost, QStringLiteral("Save changes for individual"));
    DBNavigator2->setHint(RecordNavigator::nbCancel, QStringLiteral("Cancel changes for individual"));
    DBNavigator2->setHint(RecordNavigator::nbRefresh, QStringLiteral("Refresh data"));
    // Each of the six prospect history boxes is registered by its line edit with the title of its
    // maintenance window, as in the family block.
    auto& historyBoxes = pages_->parts().historyBoxes;
    historyBoxes.insert(OccupationEdit->lineEdit(), {OccupationEdit, QStringLiteral("Occupation List Maintenance")});
    historyBoxes.insert(SourceEdit->lineEdit(), {SourceEdit, QStringLiteral("Source of Interest List Maintenance")});
    historyBoxes.insert(DegreeEdit->lineEdit(), {DegreeEdit, QStringLiteral("Degree of Interest List Maintenance")});
    historyBoxes.insert(LearningEdit->lineEdit(), {LearningEdit, QStringLiteral("Learning Activity List Maintenance")});
    historyBoxes.insert(PastoralContactEdit->lineEdit(),
                        {PastoralContactEdit, QStringLiteral("Pastoral Contact List Maintenance")});
    historyBoxes.insert(LayContactEdit->lineEdit(), {LayContactEdit, QStringLiteral("Lay Contact List Maintenance")});

    int row = 0;
    // Like the person block's add, except that an optional third widget (a button or the Retired
    // check box) goes in column 2 of the same row.
    const auto add = [&](const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        grid->addWidget(label(block, caption, box), row, 0);
        grid->addWidget(box, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    add(QStringLiteral("Marital Status"), MaritalStatusCombo);
    add(QStringLiteral("Family Status"), FamilyStatusCombo);
    add(QStringLiteral("Gender"), GenderCombo);
    // Retired sits beside Occupation in column 2.
    add(QStringLiteral("Occupation"), OccupationEdit, cbRetired);
    add(QStringLiteral("First Contact"), FirstContactEdit);
    add(QStringLiteral("Source"), SourceEdit);
    add(QStringLiteral("Degree"), DegreeEdit);
    add(QStringLiteral("Learning"), LearningEdit, ViewLearningButton);
    add(QStringLiteral("Decisions Made"), DecisionsEdit, SelectDecisionsButton);
    add(QStringLiteral("Materials Received"), MaterialsEdit, SelectMaterialsButton);
    add(QStringLiteral("Pastoral Contact"), PastoralContactEdit);
    add(QStringLiteral("Lay Contact"), LayContactEdit, LayContactButton);
    // The last-visit date and type share one row through a nested layout spanning columns 1–2. The
    // date box is the caption's buddy.
    grid->addWidget(label(block, QStringLiteral("Last Visit"), LastVisitDateEdit), row, 0);
    auto* visit = new QHBoxLayout;
    visit->addWidget(LastVisitDateEdit);
    visit->addWidget(LastVisitTypeEdit);
    grid->addLayout(visit, row++, 1, 1, 2);
    // The religious background caption and memo span all three columns. The prospect navigator
    // takes the last row.
    grid->addWidget(label(block, QStringLiteral("Religious Background"), ReligiousBackgroundMemo), row++, 0, 1, 3);
    grid->addWidget(ReligiousBackgroundMemo, row++, 0, 1, 3);
    grid->addWidget(DBNavigator2, row, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return block;
}

// Builds the two rows of buttons under the page.
QWidget* TInterestFileForm::buildButtons()
{
    auto* bar = new QWidget(this);
    // Two rows, the household's buttons over the person's, so that the window fits a small screen.
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* familyRow = new QHBoxLayout;
    auto* personRow = new QHBoxLayout;
    rows->addLayout(familyRow);
    rows->addLayout(personRow);
    FindFamilyButton = qel::ui::namedButton(bar, QStringLiteral("FindFamilyButton"), QStringLiteral("Find &family"));
    FindIndividualButton =
        qel::ui::namedButton(bar, QStringLiteral("FindIndividualButton"), QStringLiteral("Find &individual"));
    FamilyPictureButton =
        qel::ui::namedButton(bar, QStringLiteral("FamilyPictureButton"), QStringLiteral("Family picture"));
    MapButton = qel::ui::namedButton(bar, QStringLiteral("MapButton"), QStringLiteral("Map"));
    MapButton->setToolTip(QStringLiteral("Get internet map"));

    AddFamilyMemberButton = toolButton(bar, "AddFamilyMemberButton", QStringLiteral("&Add new family member "),
                                       QStringLiteral("Add new family member"));
    AddFamilyMemberPopup = named(new QMenu(AddFamilyMemberButton), "AddFamilyMemberPopup");
    // Nine member kinds. Each action captures its kind by value and, when chosen, appends a
    // prospect with that kind's family status to the current household.
    for (int kind = 0; kind < 9; ++kind) {
        QAction* item = AddFamilyMemberPopup->addAction(MemberMenuCaptionOfKind(kind));
        connect(item, &QAction::triggered, this, [this, kind] { AddFamilyMember(MemberStatusOfKind(kind)); });
    }
    AddFamilyMemberButton->setMenu(AddFamilyMemberPopup);
    // InstantPopup opens the menu on any click of the button instead of needing its arrow.
    AddFamilyMemberButton->setPopupMode(QToolButton::InstantPopup);

    VideoButton = toolButton(bar, "VideoButton", QStringLiteral("Videos"), QStringLiteral("Video Training for Print Names"));
    vPopup = named(new QMenu(VideoButton), "vPopup");
    const QStringList videos = {"Add a family to the Interest File", "Add individuals to a family",
                                "When/how is data saved?", "Print names in the Interest File",
                                "Transfer or delete a family", "Working with Menus"};
    // The video's position in this list is the item number passed to PlayTrainingVideo, so
    // reordering the list changes which video each entry plays.
    for (int i = 0; i < videos.size(); ++i)
        connect(vPopup->addAction(videos[i]), &QAction::triggered, this, [this, i] { PlayTrainingVideo(i); });

    sbReorderTabs = toolButton(bar, "sbReorderTabs", QStringLiteral("Reorder tabs"), QStringLiteral("Reorder tabs"));
    sbPrintEnv = toolButton(bar, "sbPrintEnv", QStringLiteral("Envelope"), QStringLiteral("Print envelope or label"));
    sbIndivPicture = toolButton(bar, "sbIndivPicture", QStringLiteral("Picture"),
                                QStringLiteral("Define/view individual picture"));
    VisitsButton = qel::ui::namedButton(bar, QStringLiteral("VisitsButton"), QStringLiteral("Visits"));
    FlexButton = toolButton(bar, "FlexButton", QStringLiteral("Visitation, Attendance, Preferences  "),
                            QStringLiteral("Visitation, attendance and preferences"));
    // One popup holds the visitation and attendance choices and the preferences submenu. The
    // actions are kept in fields so they can be connected and filled after this method returns.
    auto* flex = new QMenu(FlexButton);
    VisitationChoice = flex->addAction(QStringLiteral("Visitation"));
    AttendanceChoice = flex->addAction(QStringLiteral("Attendance"));
    PreferencesMenu = flex->addMenu(QStringLiteral("Preferences"));
    FlexButton->setMenu(flex);
    FlexButton->setPopupMode(QToolButton::InstantPopup);
    HelpButton = qel::ui::namedButton(bar, QStringLiteral("HelpButton"), QStringLiteral("&Help"));

    for (QWidget* w : std::initializer_list<QWidget*>{FindFamilyButton, FindIndividualButton, FamilyPictureButton,
                                                      MapButton, VideoButton})
        familyRow->addWidget(w);
    // The stretch pushes Help to the right end of the household row.
    familyRow->addStretch(1);
    familyRow->addWidget(HelpButton);
    for (QWidget* w : std::initializer_list<QWidget*>{AddFamilyMemberButton, sbReorderTabs, sbPrintEnv, sbIndivPicture,
                                                      VisitsButton, FlexButton})
        personRow->addWidget(w);
    personRow->addStretch(1);
    return bar;
}

// Binds the household, person and prospect boxes to tbFamilyInfo, tbIndivInfo and tbInterestFile,
// and points each navigator at its table. It dereferences every control and pages_, so it must run
// after all four build methods.
void TInterestFileForm::bindControls()
{
    qel::db::Table& family = *Program().DM->tbFamilyInfo;
    familyBinder_ = new qel::ui::FieldBinder(family, this);
    auto& f = *familyBinder_;
    // Plain line edits and the family memo bind to the family table by field name, such as
    // "resAddress1" for the first address line.
    for (const auto& [edit, field] : {std::pair{FamilyNameEdit, "Family Name"}, std::pair{Address1Edit, "resAddress1"},
                                      std::pair{Address2Edit, "resAddress2"}, std::pair{ZipEdit, "resZip"},
                                      std::pair{MapEdit, "resMap"}, std::pair{HomePhoneEdit, "Home Phone"}})
        f.bind(edit, QString::fromLatin1(field));
    // City and state store the box's text (ComboValue::Text), not an item index, so a typed value
    // not yet in the history list is kept.
    f.bind(CityEdit, QStringLiteral("resCity"), ComboValue::Text);
    f.bind(StateEdit, QStringLiteral("resState"), ComboValue::Text);
    f.bind(FamilyCommentsMemo, QStringLiteral("Family Comments"));
    FamilyNavBar->setTable(&family);

    qel::db::Table& person = *Program().DM->tbIndivInfo;
    personBinder_ = new qel::ui::FieldBinder(person, this);
    auto& p = *personBinder_;
    for (const auto& [edit, field] :
         {std::pair{FirstNameEdit, "First Name"}, std::pair{MiddleNameEdit, "Middle Name"},
          std::pair{LastNameEdit, "Last Name"}, std::pair{SuffixEdit, "Suffix"}, std::pair{GoesByEdit, "Goes By"},
          std::pair{EMailEdit, "EMail Address"}, std::pair{WorkPhoneEdit, "Work Phone"}, std::pair{CellEdit, "Cell"}})
        p.bind(edit, QString::fromLatin1(field));
    // The title binds by text too, so a typed title outside the list is stored as typed.
    p.bind(TitleEdit, QStringLiteral("Title"), ComboValue::Text);
    p.bind(IndividualCommentsMemo, QStringLiteral("Comments"));
    DBNavigator1->setTable(&person);

    qel::db::Table& prospect = *Program().DM->tbInterestFile;
    prospectBinder_ = new qel::ui::FieldBinder(prospect, this);
    auto& r = *prospectBinder_;
    // Every prospect drop-down, fixed or history, binds by text to its field; the source box goes
    // to "Source 1".
    for (const auto& [combo, field] :
         {std::pair<QComboBox*, const char*>{MaritalStatusCombo, "Marital Status"},
          {FamilyStatusCombo, "Family Status"}, {GenderCombo, "Gender"}, {OccupationEdit, "Occupation"},
          {SourceEdit, "Source 1"}, {DegreeEdit, "Degree"}, {LearningEdit, "Learning"},
          {PastoralContactEdit, "Pastoral Contact"}, {LayContactEdit, "Lay Contact"}})
        r.bind(combo, QString::fromLatin1(field), ComboValue::Text);
    r.bind(cbRetired, QStringLiteral("Retired"));
    r.bind(ReligiousBackgroundMemo, QStringLiteral("Religious Background"));
    r.bind(FirstContactEdit, QStringLiteral("First Contact"));
    r.bind(LastVisitTypeEdit, QStringLiteral("Last Visit Type"));
    // The Decisions and Materials memos are shown as one comma-separated line, so a memo whose
    // lines are A and B reads "A, B" in its box. These two fields and the last visit date go
    // through showInOwnBoxes instead of the prospect binder.
    const auto listWords = [](const QVariant& memo) { return MemoToLines(memo.toString()).join(QStringLiteral(", ")); };
    qel::ui::showInOwnBoxes(prospect, *this,
                            {{QStringLiteral("Decisions"), DecisionsEdit, listWords},
                             {QStringLiteral("Materials"), MaterialsEdit, listWords},
                             {QStringLiteral("Last Visit Date"), LastVisitDateEdit}});
    DBNavigator2->setTable(&prospect);

    FamilyPageParts& parts = pages_->parts();
    // Each phone box is paired with the table and field it belongs to: home phone on the family
    // row, work phone and cell on the person row.
    parts.phones << FamilyPhoneBox{HomePhoneEdit, &family, QStringLiteral("Home Phone")}
                 << FamilyPhoneBox{WorkPhoneEdit, &person, QStringLiteral("Work Phone")}
                 << FamilyPhoneBox{CellEdit, &person, QStringLiteral("Cell")};
    // Run here, once every control named in its table exists.
    setHelpContexts();
    for (const auto& [combo, box] : {std::pair{MaritalStatusCombo, PickBox::MaritalStatus},
                                     std::pair{FamilyStatusCombo, PickBox::FamilyStatus},
                                     std::pair{GenderCombo, PickBox::Gender}}) {
        // The combo is registered, and so is its line edit when it has one, so a lookup from
        // either widget finds the same pick box. The editable marital-status box has a line edit;
        // a box without one is only registered once.
        parts.pickBoxes.insert(combo, box);
        if (combo->lineEdit())
            parts.pickBoxes.insert(combo->lineEdit(), box);
    }
}

// Stores a help topic number on each listed control as a property, for the help system to read.
// Every control in the list must already exist, because a null entry would be dereferenced.
void TInterestFileForm::setHelpContexts()
{
    // F1 in a box opens its topic; the buttons share the window's.
    const std::initializer_list<std::pair<QWidget*, int>> topics = {
        {FamilyNameEdit, 30}, {MapEdit, 31}, {Address1Edit, 702}, {Address2Edit, 702}, {CityEdit, 702},
        {StateEdit, 702}, {ZipEdit, 702}, {HomePhoneEdit, 703}, {FamilyCommentsMemo, 704}, {TitleEdit, 60},
        {FirstNameEdit, 61}, {MiddleNameEdit, 62}, {LastNameEdit, 63}, {SuffixEdit, 64}, {GoesByEdit, 65},
        {EMailEdit, 67}, {WorkPhoneEdit, 70}, {CellEdit, 72}, {MaritalStatusCombo, 84}, {FamilyStatusCombo, 85},
        {GenderCombo, 86}, {OccupationEdit, 88}, {cbRetired, 89}, {FirstContactEdit, 705},
        {ReligiousBackgroundMemo, 706}, {SourceEdit, 707}, {DegreeEdit, 708}, {LearningEdit, 709},
        {DecisionsEdit, 710}, {SelectDecisionsButton, 710}, {MaterialsEdit, 711}, {SelectMaterialsButton, 711},
        {PastoralContactEdit, 712}, {LayContactEdit, 713}, {LayContactButton, 713}, {FlexButton, 714},
        {VisitsButton, 714}, {IndividualCommentsMemo, 715}, {AddFamilyMemberPopup, 42}};
    // Several controls share a topic: all five address boxes, and each Select or "..." button with
    // the box beside it.
    for (const auto& [widget, topic] : topics)
        widget->setProperty(TUseHTMLHelp::HelpContextProperty, topic);
}

} // namespace qel::prospects
