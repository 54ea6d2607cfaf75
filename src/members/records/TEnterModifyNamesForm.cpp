/*
 * Builds and runs the records window for households and their people. The constructor lays out the
 * family page, FamilyPages' member tab row, the person page and the list area, creates five list
 * tables tied to the current person, and hands FamilyPages its callbacks. Record-rule signals from
 * RuleRequests, and the scroll, post and cancel signals of the data module's two tables, keep the
 * tabs and labels in step. ActivateTables should run before the window is shown. FormActivate then
 * runs once on first show, and done runs FormClose, whose false answer keeps the window open.
 */
#include "members/records/TEnterModifyNamesForm.h"

#include "core/CoreDesktop.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/RecordRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "members/family/ChosenHousehold.h"
#include "members/householdpages/FamilyPages.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "members/state/MembersState.h"
#include "platform/db/Permissions.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/TabRound.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::prompts;

namespace {

using schema::IndivIdField;
using schema::FamilyIdField;

// One training video: the menu caption, the title passed for the online copy, and the file name of
// the local program.
struct TrainingVideo {
    const char* item;
    const char* onlineTitle;
    const char* localProgram;
};

// Indexed by the position of the item in the video menu (0 to 2), so this order must match the
// captions that buildFamilyButtons puts in vPopup.
constexpr std::array<TrainingVideo, 3> TrainingVideos{{
    {"How to use the Family Name field correctly", "How to use the Family Named field correctly",
     "FamilyNameField.exe"},
    {"How to move a family member to their own new family", "How to move a family member to their own new family",
     "CreateNewFamilyWithExistingMember.exe"},
    {"How to reassign a name from one family to another", "How to reassign a name from one family to another",
     "ReassignAFamilyMember.exe"},
}};

} // namespace

// FamilyPages is created before any control exists. It gets the window twice: as its Qt parent and
// as the FamilyPageBoxes that the build functions below fill in.
TEnterModifyNamesForm::TEnterModifyNamesForm(QWidget* parent, RecordsWindowLinks links)
    : QDialog(parent), links_(std::move(links)), pages_(new FamilyPages(this, *this))
{
    // Every table and pick list used below comes from the data module, so it must exist before the
    // window is built.
    Q_ASSERT(Program().DM);
    setObjectName(QStringLiteral("EnterModifyNamesForm"));
    setWindowTitle(WindowCaption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // Escape that closes a drop-down list does not also give up the person being typed.
    qel::ui::GuardDropDownLists();
    // Tab goes through the boxes as they stand: the family's, the member tabs, the person's.
    qel::ui::keepTabRoundsInScreenOrder();

    // Top to bottom: the family page, the family buttons, the member tab row, the person page
    // beside the list area, then the person buttons.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildFamilyPage());
    layout->addWidget(buildFamilyButtons());

    // The tab row comes from FamilyPages. The default context menu on NamePages is blocked because
    // connectHouseholdWindows gives right-clicks on the tabs their own action.
    layout->addLayout(pages_->buildTabRow(this));
    NamePages->setContextMenuPolicy(Qt::PreventContextMenu);

    auto* lower = new QHBoxLayout;
    // Kept in a variable because FamilyPages later receives it as its only person page.
    QWidget* personPage = buildPersonPage();
    lower->addWidget(personPage, 1);
    lower->addWidget(buildListArea());
    layout->addLayout(lower, 1);
    layout->addWidget(buildPersonButtons());

    // The per-person lists, each a detail of the current person.
    const std::array<std::pair<Table**, const char*>, 5> lists{{
        {&tbOffices, "Offices"}, {&tbTalents, "Talents"}, {&tbActivities, "Activities"}, {&tbUser1, "User1"},
        {&tbUser2, "User2"},
    }};
    const QStringList itemFields = {"Office", "Talent", "Activity", "User 1 Item", "User 2 Item"};
    // Each pass opens the schema table of the same name, sorts it by "INDIV ID NUM ORDER" and
    // links it to tbIndivInfo through IndivIdField, so it holds only the current person's rows.
    // For example, i = 1 makes tbTalents from table "Talents", shown in column "Talent".
    for (int i = 0; i < 5; ++i) {
        auto* table = new Table(Program().DM->QELDatabase(), *schema::findTable(QString::fromLatin1(lists[i].second)), this);
        table->setObjectName(QStringLiteral("tb") + QString::fromLatin1(lists[i].second));
        table->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
        table->setMasterLink(*Program().DM->tbIndivInfo, IndivIdField);
        *lists[i].first = table;
        auto* model = new qel::ui::DataTableModel(*table, {itemFields[i]}, this);
        // Keeps the grid's selection on the table's current row. This happens only while this
        // list's model is the one FieldsTable shows, and only for a real row (a negative row is
        // skipped).
        connect(model, &qel::ui::DataTableModel::currentRowChanged, this, [this, model](int row) {
            if (FieldsTable->model() == model && row >= 0)
                FieldsTable->selectRow(row);
        });
        // listModels_ uses the same order as ChildLists, Offices to User2; removeAddedMember walks
        // all five.
        listModels_[i] = model;
    }

    // The callbacks and shared settings through which FamilyPages calls back into this window.
    FamilyPageParts& parts = pages_->parts();
    parts.caption = WindowCaption;
    parts.module = amNamesEntry;
    parts.links = &links_;
    parts.personPages = {personPage};
    parts.fillDropDowns = [this] { fillDropDowns(); };
    parts.familyNameChanged = [this](const QString& name) {
        // Only once the click or key that left the box has done its work.
        if (FamilyNameNeedsAdvice(name))
            QTimer::singleShot(0, this, &TEnterModifyNamesForm::adviseOnFamilyName);
    };
    parts.memberShown = [this] { refreshPersonExtras(); };
    // FamilyPages learns from the returned bool whether the nameless added member was deleted.
    parts.removeAddedMember = [this] { return removeAddedMember(); };
    bindFamilyPage();
    bindPersonPage();
    watchControls();
    // Button defaults are cleared only now, after every build function and the household
    // connections have created all the push buttons.
    connectHouseholdWindows();
    // Enter in a box presses no button: the window has no default action, and a button pressed
    // unseen (the map, a search) would take the secretary's typing somewhere else.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // These connect to BirthEdit and the other date boxes, so they must follow the build
    // functions.
    connectRuleRequests();
    connectOutputs();
    // Disables every button whose window has no link yet.
    RefreshLinks();
    // Registers this window as the open one; the destructor clears the registration.
    Members().EnterModifyNamesForm = this;
}

TEnterModifyNamesForm::~TEnterModifyNamesForm()
{
    // Clears the registration only while it still points here, so a window registered later is
    // left alone.
    if (Members().EnterModifyNamesForm == this)
        Members().EnterModifyNamesForm = nullptr;
}

// Each button or action is enabled exactly when its link is set. Run it again after changing
// Links().
void TEnterModifyNamesForm::RefreshLinks()
{
    FindFamilyButton->setEnabled(bool(links_.FindFamily));
    FindIndividualButton->setEnabled(bool(links_.FindIndividual));
    FamilyPictureButton->setEnabled(bool(links_.FamilyPicture));
    sbIndivPicture->setEnabled(bool(links_.IndividualPicture));
    sbPrintEnv->setEnabled(bool(links_.PrintEnvelope));
    ReassignNameChoice->setEnabled(bool(links_.ReassignName));
    sbMoveFamilyMember->setEnabled(bool(links_.ReorderMembers));
    WorkInfoButton->setEnabled(bool(links_.WorkInfo));
    FlexComments->setEnabled(bool(links_.IndividualComments));
    FlexVisitation->setEnabled(bool(links_.Visitation));
    FlexAttendance->setEnabled(bool(links_.Attendance));
    // FlexButton stays usable while any one of its three menu items has a link.
    FlexButton->setEnabled(links_.IndividualComments || links_.Visitation || links_.Attendance);
    sbProfile->setEnabled(bool(links_.PrintProfile));
    HotListButton->setEnabled(bool(links_.HotList));
    GetMapButton->setEnabled(bool(links_.ShowMap));
}


void TEnterModifyNamesForm::connectRuleRequests()
{
    RecordRulesNotifier& rules = RuleRequests();
    connect(&rules, &RecordRulesNotifier::NamesFamilyScrolled, this, &TEnterModifyNamesForm::familyScrolled);
    connect(&rules, &RecordRulesNotifier::NamesFamilyInserted, this, [this] { FamilyNameEdit->setFocus(); });
    connect(&rules, &RecordRulesNotifier::NamesFamilyCancelled, this, &TEnterModifyNamesForm::familyCancelled);
    connect(&rules, &RecordRulesNotifier::NamesPersonInserted, this, &TEnterModifyNamesForm::personInserted);

    // The same label refresh runs on a move to another family, a save and a cancel alike; the
    // person's extras follow tbIndivInfo the same way.
    for (auto signal : {&Table::afterScroll, &Table::afterPost, &Table::afterCancel})
        connect(Program().DM->tbFamilyInfo, signal, this, &TEnterModifyNamesForm::refreshLastUpdateLabels);
    for (auto signal : {&Table::afterScroll, &Table::afterPost, &Table::afterCancel})
        connect(Program().DM->tbIndivInfo, signal, this, &TEnterModifyNamesForm::refreshPersonExtras);
    // A change in any of the nine date boxes, including the four user dates, recomputes the years
    // and ages.
    for (qel::ui::DateEdit* date : {BirthEdit, AnnivEdit, BaptismEdit, JoinEdit, LastVisitEdit, UserDateEdits[0],
                            UserDateEdits[1], UserDateEdits[2], UserDateEdits[3]})
        connect(date, &qel::ui::DateEdit::dateChanged, this, &TEnterModifyNamesForm::SetYearsAndAges);
}

// After the family table moves, the add prompt hides once the family has members. The
// interest-file label follows the flag, and the tabs are rebuilt showing the member at position 1.
void TEnterModifyNamesForm::familyScrolled(int memberCount, bool interestFileFamily)
{
    if (memberCount > 0)
        AddLabel->hide();
    IFFLabel->setVisible(interestFileFamily);
    GetFamilyMembers(1);
}

// After a family edit is cancelled, the tabs become usable again and the add prompt hides, but
// only when the family has members. A member count of 0 changes nothing.
void TEnterModifyNamesForm::familyCancelled(int memberCount)
{
    if (memberCount > 0) {
        NamePages->setEnabled(true);
        AddLabel->hide();
    }
}

// After a new person row is inserted, the list grid switches to Offices and typing starts at
// Title.
void TEnterModifyNamesForm::personInserted()
{
    showChildList(PickListId::Offices);
    TitleEdit->setFocus();
}

// Each table is opened only when it is not open yet, each in its own runShowingErrors call under
// the window title, so calling this a second time opens nothing twice.
void TEnterModifyNamesForm::ActivateTables()
{
    qel::ui::runShowingErrors(windowTitle(), [] {
        if (!Program().DM->tbAddChanges->isOpen())
            Program().DM->tbAddChanges->open();
    });
    for (Table* t : {tbOffices, tbTalents, tbActivities, tbUser1, tbUser2})
        qel::ui::runShowingErrors(windowTitle(), [t] {
            if (!t->isOpen())
                t->open();
        });
}

// Every show reaches FormActivate, which does its work only the first time.
void TEnterModifyNamesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// activated_ makes the set-up run once. Setting ActiveModule to amNamesEntry is what lets the data
// module's record rules reach this window.
void TEnterModifyNamesForm::FormActivate()
{
    if (activated_)
        return;
    activated_ = true;
    Program().ActiveModule = amNamesEntry;
    BirthEdit->setDisplayFormat(qel::text::shortDateFormat());
    Table& family = *Program().DM->tbFamilyInfo;
    // A group that may not add people is offered no new member.
    AddFamilyMemberButton->setEnabled(
        qel::db::MayPost(Program().DM->tbIndivInfo->connection(), Program().DM->tbIndivInfo->definition().name, {}));
    setUserCaptions();
    fillDropDowns();
    // The list position is reset to the first entry of ChildLists before Offices is shown.
    childList_ = 0;
    showChildList(PickListId::Offices);
    // The table set-up runs inside one runShowingErrors call. The family table is ordered by name,
    // people are linked, the list tables are re-sorted, and households are read again before
    // moving to the first family.
    qel::ui::runShowingErrors(windowTitle(), [&] {
        family.setIndexName(QStringLiteral("Family Name Order"));
        FamilyPages::LinkPeopleToFamily();
        // The data module's own list tables get the person-number order as well.
        for (Table* t : {Program().DM->tbOffices, Program().DM->tbTalents, Program().DM->tbActivities, Program().DM->tbUser1, Program().DM->tbUser2})
            t->setIndexName(QStringLiteral("Indiv ID Num Order"));
        ReadHouseholdsAgain(family, *Program().DM->tbIndivInfo);
        family.first();
    });
    // FamilyPages shows the first household only after the tables are ordered and positioned.
    pages_->showFirstHousehold();
}

// Button and label captions come from the global preferences. UserCaptionRightClick calls this
// again after the user renames the fields.
void TEnterModifyNamesForm::setUserCaptions()
{
    User1Button->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1));
    User2Button->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser2));
    User3Label->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser3));
    User4Label->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser4));
    // Date captions are read as ufUserDate1 plus 0 to 3, so the codes for user dates 1 to 4 must
    // be consecutive; for example, i = 2 reads user date 3's caption.
    for (int i = 0; i < 4; ++i)
        UserDateLabels[i]->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUserDate1 + i));
}

// Refills the seven editable drop-downs that take their items from pick lists. FamilyStatusCombo
// and GenderCombo are not among them; buildPersonPage fills those once from fixed lists.
void TEnterModifyNamesForm::fillDropDowns()
{
    // Titles go through TitleItems into a local list. Its address stays valid because it outlives
    // the loop that reads it.
    const QStringList titles = TitleItems(Program().TitlesPickList);
    const std::array<std::pair<QComboBox*, const QStringList*>, 7> lists{{
        {TitleEdit, &titles}, {MembershipStatusCombo, &Program().MemStatPickList}, {SSCombo, &Program().SSPickList},
        {User4Combo, &Program().User4PickList}, {MaritalStatusCombo, &Program().MarStatPickList}, {JoiningMethodCombo, &Program().JoiningPickList},
        {AffiliationCombo, &Program().AffiliationPickList},
    }};
    for (const auto& [combo, items] : lists)
        FamilyPages::RefillDropDown(combo, *items);
}

// ---- member tabs -------------------------------------------------------------------------------

void TEnterModifyNamesForm::GetFamilyMembers(int Index)
{
    // Both member calls go through rebuildMembers with exactly one of the two set: a 1-based tab
    // position here, a person ID in ShowFamilyMember.
    pages_->rebuildMembers(Index, std::nullopt);
}

void TEnterModifyNamesForm::ShowFamilyMember(qint32 indivId)
{
    pages_->rebuildMembers(std::nullopt, indivId);
}

const QList<qint32>& TEnterModifyNamesForm::MemberIDs() const
{
    return pages_->memberIds();
}

// Does nothing when FamilyPages finds no household to add to. Otherwise it appends a person and
// writes the family status. It then writes only those presets from PresetsForMember that are set
// for this status and kind, plus the next family rank.
void TEnterModifyNamesForm::AddFamilyMember(const QString& Status, int Kind)
{
    Table& person = *Program().DM->tbIndivInfo;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!pages_->householdToAddTo())
            return;
        pages_->appendPerson();
        person.setValue(QStringLiteral("Family Status"), Status);
        const MemberPresets presets = PresetsForMember(Status, Kind, Program().GlobalPreferences);
        if (presets.gender)
            person.setValue(QStringLiteral("Gender"), *presets.gender);
        if (presets.maritalStatus)
            person.setValue(QStringLiteral("Marital Status"), *presets.maritalStatus);
        if (presets.getNewsletter)
            person.setValue(QStringLiteral("Get Newsletter"), *presets.getNewsletter);
        // NextFamilyRank is written as it stands; nothing here changes it.
        person.setValue(QStringLiteral("Family Rank Order"), Program().NextFamilyRank);
        // Written when it is saved with a name, not before: a member left nameless leaves no row.

        FlexButton->setText(QStringLiteral("Comments"));
        // A new person has no dates yet, so the age left over from the previous member is cleared.
        AgeLabel->clear();
        // Tells FamilyPages that the person shown is a newly added member.
        pages_->showAddedMember(true);
    });
}

// ---- family buttons ------------------------------------------------------------------------------

void TEnterModifyNamesForm::FindFamilyButtonClick()
{
    pages_->findFamily();
}

void TEnterModifyNamesForm::FindIndividualButtonClick()
{
    pages_->findIndividual();
}

// A delete handler is passed only when DeleteFamilyWithMembers is linked; otherwise an empty
// function is passed. The handler sends the family's "Family ID Num" and "Family Name".
bool TEnterModifyNamesForm::FamilyNavBarBeforeAction(RecordNavigator::Button button)
{
    return pages_->familyNavBarBeforeAction(button, links_.DeleteFamilyWithMembers ? [this](const Table& family) {
        links_.DeleteFamilyWithMembers(qint32(family.value(FamilyIdField).toLongLong()),
                                       family.value(QStringLiteral("Family Name")).toString());
    } : std::function<void(const Table&)>());
}

// Exchanges the residence and alternate address fields of the current family, part by part, and
// saves at once. For example, "resCity" takes "altCity"'s value and the other way round. Without a
// current family, nothing happens.
void TEnterModifyNamesForm::SwapButtonClick()
{
    Table& family = *Program().DM->tbFamilyInfo;
    if (!family.hasRecord())
        return;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        family.edit();
        for (const char* part : {"Address1", "Address2", "City", "State", "Zip", "DPBC", "Map"}) {
            const QString res = QStringLiteral("res") + QLatin1String(part);
            const QString alt = QStringLiteral("alt") + QLatin1String(part);
            // The residence value is held here because the next line overwrites it.
            const QVariant residence = family.value(res);
            family.setValue(res, family.value(alt));
            family.setValue(alt, residence);
        }
        family.post();
    });
}

// Any item outside 0 to 2 is ignored. Otherwise the local program's name and the online title of
// that entry are handed to ShowTrainingVideo.
void TEnterModifyNamesForm::PlayTrainingVideo(int item)
{
    if (item < 0 || item >= int(TrainingVideos.size()))
        return;
    const TrainingVideo& video = TrainingVideos[item];
    const QString program = QString::fromLatin1(video.localProgram);
    const QString title = QString::fromLatin1(video.onlineTitle);
    ShowTrainingVideo(program, title);
}

// ---- closing --------------------------------------------------------------------------------------

bool TEnterModifyNamesForm::FormClose()
{
    // closing_ is held true for the whole call and is put back on every return, the early false
    // one included.
    const QScopedValueRollback<bool> guard(closing_, true);
    // When FamilyPages cannot settle the pending family and person changes, the window stays open
    // and so does the address-change table.
    if (!pages_->settleForClosing())
        return false;
    Program().DM->tbAddChanges->close();
    return true;
}

// Returns false and keeps the person when any open list table of that person has rows. Otherwise
// it deletes the current tbIndivInfo row and returns true.
bool TEnterModifyNamesForm::removeAddedMember()
{
    // A member that already has list rows keeps them and stays.
    if (std::any_of(listModels_.begin(), listModels_.end(), [](const qel::ui::DataTableModel* model) {
            // The dataset is read as a Table. One of another type, or a closed table, counts as
            // having no rows.
            const auto* table = qobject_cast<const Table*>(model->dataset());
            return table && table->isOpen() && !table->isEmpty();
        }))
        return false;
    Program().DM->tbIndivInfo->deleteRecord();
    return true;
}

// Escape, the close box and accept all end here. When FormClose answers false, QDialog::done is
// never reached and the dialog stays up.
void TEnterModifyNamesForm::done(int result)
{
    if (!FormClose())
        return;
    QDialog::done(result);
}

} // namespace qel::members
