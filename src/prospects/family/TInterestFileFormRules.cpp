// The interest-file window's own rules (the e-mail box, the double-clicks on the decisions,
// materials and comments boxes), its preferences menu and training videos, and its doors to the
// satellite windows: learning, visits, the pick dialogs and the lay contact. The rules and doors
// both household windows have are FamilyPages'.

#include "prospects/family/TInterestFileForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/CoreDesktop.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListText.h"
#include "core/picklists/PickLists.h"
#include "core/schema/CommonNames.h"
#include "members/householdpages/FamilyPages.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/HistoryComboBox.h"
#include "prospects/family/ProspectRules.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::DatasetState;
using qel::db::Table;
using schema::FamilyIdField;
using schema::IndivIdField;

namespace qel::prospects {

namespace {

// The training videos of the window, by the title their page shows.
const QStringList VideoTitles = {"Add a Family to the Interest File", "Add Individuals to a Family in the Interest File",
                                 "When is Data Saved in the Interest File?", "Print Names in the Interest File",
                                 "Transfer or Delete Names from the Interest File",
                                 "Working with Menus in the Interest File"};
// Each index names one video in both lists: PlayTrainingVideo takes the program and the title at
// the same index, and checks the index against VideoTitles alone, so the two lists must keep the
// same length and order.
const QStringList VideoPrograms = {"IFAddFamily.exe", "IFAddIndividuals.exe", "IFDataSaved.exe",
                                   "IFPrintNames.exe", "IFTransferDelete.exe", "IFMenus.exe"};

} // namespace

// The window's own boxes are watched first, then the family pages watch the shared ones; the
// remaining lines tie buttons, menu choices and the prospect table's signals to the handlers
// below.
void TInterestFileForm::connectControls()
{
    watchOwnBoxes();
    pages_->watchBoxes();

    // The navigator calls this before each of its buttons acts and gets back whatever
    // FamilyNavBarBeforeAction returns.
    FamilyNavBar->setBeforeAction([this](RecordNavigator::Button b) { return FamilyNavBarBeforeAction(b); });
    connect(FindFamilyButton, &QPushButton::clicked, this, &TInterestFileForm::FindFamilyButtonClick);
    connect(FindIndividualButton, &QPushButton::clicked, this, &TInterestFileForm::FindIndividualButtonClick);
    connect(MapButton, &QPushButton::clicked, this, &TInterestFileForm::MapButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    connect(SelectDecisionsButton, &QPushButton::clicked, this, [this] { SelectItems(PickListId::ifDecisions); });
    connect(SelectMaterialsButton, &QPushButton::clicked, this, [this] { SelectItems(PickListId::ifMaterials); });
    connect(LayContactButton, &QPushButton::clicked, this, &TInterestFileForm::LayContactButtonClick);
    connect(VisitsButton, &QPushButton::clicked, this, &TInterestFileForm::VisitsButtonClick);
    connect(VisitationChoice, &QAction::triggered, this, &TInterestFileForm::VisitsButtonClick);
    connect(AttendanceChoice, &QAction::triggered, this, &TInterestFileForm::AttendanceClick);
    connect(sbReorderTabs, &QToolButton::clicked, this, &TInterestFileForm::ReorderTabsClick);
    connect(VideoButton, &QToolButton::clicked, this, [this] {
        // The popup opens 20 pixels right of the button's left edge and 40 pixels below its bottom
        // edge, mapped to screen coordinates.
        vPopup->popup(VideoButton->mapToGlobal(QPoint(20, VideoButton->height() + 40)));
    });
    connect(ViewLearningButton, &QPushButton::clicked, this, [this] {
        // Nothing happens without a learning link or when personSaved refuses, so the learning
        // window only opens on a stored person.
        if (!ownLinks_.Learning || !pages_->personSaved())
            return;
        Table& person = *Program().DM->tbIndivInfo;
        // The id is read before the learning window opens and is the person shown again at the
        // end.
        const qint32 indivId = qint32(person.value(IndivIdField).toLongLong());
        ownLinks_.Learning(indivId);
        Program().ActiveModule = amInterestFile;
        // Back on the household by its number, not its name.
        const QVariant familyId = person.value(FamilyIdField);
        qel::ui::runShowingErrors(windowTitle(), [&] {
            person.setIndexName(QStringLiteral("Family ID Rank Order"));
            // A master link already present is kept; one to the family table on its family number
            // is set only when none exists.
            if (!person.masterLink())
                person.setMasterLink(*Program().DM->tbFamilyInfo, FamilyIdField);
            Program().DM->tbFamilyInfo->setIndexName(schema::FamilyNameOrder);
            // The family number is read after the learning window closes; any error in reordering
            // or locating is shown under the window title and the member is still shown.
            Program().DM->tbFamilyInfo->locate({FamilyIdField}, {familyId});
        });
        ShowFamilyMember(indivId);
    });
    // The button is greyed when there is no learning link; the click handler checks the link
    // again.
    ViewLearningButton->setEnabled(bool(ownLinks_.Learning));
    connect(FamilyPictureButton, &QPushButton::clicked, this, [this] { pages_->openFamilyPicture(); });
    // Each pair ties a button to a member of RecordsWindowLinks; the pointer is followed on links_
    // at click time, and the module is set back only when openOnPerson reports success.
    for (const auto& [button, door] : {std::pair{sbIndivPicture, &RecordsWindowLinks::IndividualPicture},
                                       std::pair{sbPrintEnv, &RecordsWindowLinks::PrintEnvelope}})
        connect(button, &QToolButton::clicked, this, [this, door] {
            if (pages_->openOnPerson(links_.*door))
                Program().ActiveModule = amInterestFile;
        });

    // Seven menu items in this order: the two pick lists open their list editor, the five history
    // boxes open the history of that box.
    const std::array<std::pair<const char*, std::function<void()>>, 7> preferences{{
        {"Decisions Made menu", [this] { pages_->editPickList(*EditorNumberOfPickList(PickListId::ifDecisions)); }},
        {"Materials Received menu", [this] { pages_->editPickList(*EditorNumberOfPickList(PickListId::ifMaterials)); }},
        {"Source of Interest menu", [this] { historyOfBox(SourceEdit); }},
        {"Degree of Interest menu", [this] { historyOfBox(DegreeEdit); }},
        {"Learning Activity menu", [this] { historyOfBox(LearningEdit); }},
        {"Pastoral Contact menu", [this] { historyOfBox(PastoralContactEdit); }},
        {"Lay Contact menu", [this] { historyOfBox(LayContactEdit); }},
    }};
    for (const auto& [caption, action] : preferences)
        connect(PreferencesMenu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, action);

    // The last visit shows as a short date.
    Table* prospect = Program().DM->tbInterestFile;
    // Scrolling, posting and cancelling each rewrite the visit box, so it follows the current row.
    for (auto signal : {&Table::afterScroll, &Table::afterPost, &Table::afterCancel})
        connect(prospect, signal, this, &TInterestFileForm::showLastVisit);
    // The row read again, or a save refused for another desk's change, shows what is stored.
    connect(prospect, &Table::afterCancel, this, &TInterestFileForm::showStoredLists);
    // A changed row redraws both the visit date and the decisions and materials boxes.
    connect(prospect, &Table::rowChanged, this, [this] {
        showLastVisit();
        showStoredLists();
    });
    // The field index is turned into its name; only the visit date or the two list fields cause a
    // redraw, any other field is ignored.
    connect(prospect, &Table::fieldChanged, this, [this, prospect](int field) {
        const QString name = prospect->fields().at(field).name;
        if (name == QLatin1String("Last Visit Date"))
            showLastVisit();
        else if (name == QLatin1String("Decisions") || name == QLatin1String("Materials"))
            showStoredLists();
    });
}

void TInterestFileForm::showLastVisit()
{
    const Table& prospect = *Program().DM->tbInterestFile;
    LastVisitDateEdit->setText(
        prospect.hasRecord() ? qel::text::shortDateText(prospect.value(QStringLiteral("Last Visit Date")).toDate()) : QString());
}

void TInterestFileForm::showStoredLists()
{
    const Table& prospect = *Program().DM->tbInterestFile;
    // Both memos are split into lines and handed together to showLists, which fills the decisions
    // and materials boxes.
    showLists(MemoToLines(ShownValue(prospect, QStringLiteral("Decisions")).toString()),
              MemoToLines(ShownValue(prospect, QStringLiteral("Materials")).toString()));
}

void TInterestFileForm::historyOfBox(qel::ui::HistoryComboBox* box)
{
    // The box is found by its line edit in the family pages' history map; the second member of the
    // stored pair goes to updateHistory.
    pages_->updateHistory(box, pages_->parts().historyBoxes.value(box->lineEdit()).second);
}

void TInterestFileForm::watchOwnBoxes()
{
    // The boxes both household windows have are watched by the family pages.
    qel::ui::watchEvents(EMailEdit, [this](QEvent* event) {
        // The text at focus-in is kept so the focus-out check can tell a real change; both events
        // are counted only when IsControlFocusChange accepts them.
        if (event->type() == QEvent::FocusIn && IsControlFocusChange(event))
            eMailOnEntry_ = EMailEdit->text();
        else if (event->type() == QEvent::FocusOut && IsControlFocusChange(event))
            eMailExit();
        // Returning false lets the e-mail box handle the focus event as usual.
        return false;
    });
    // The box still sees the double click (it selects a word).
    for (const auto& [box, list] : {std::pair{DecisionsEdit, PickListId::ifDecisions}, std::pair{MaterialsEdit, PickListId::ifMaterials}})
        qel::ui::watchEvents(box->lineEdit(), [this, list](QEvent* event) {
            // A double click in either list box opens the pick-list editor of that box's list.
            if (event->type() == QEvent::MouseButtonDblClick)
                pages_->editPickList(*EditorNumberOfPickList(list));
            return false;
        });
    // A double click in the comments memo's viewport opens the person's comments.
    qel::ui::onDoubleClick(IndividualCommentsMemo->viewport(), [this] { IndividualCommentsDblClick(); });
}

// ---- field rules -----------------------------------------------------------------------------------

void TInterestFileForm::eMailExit()
{
    Table& person = *Program().DM->tbIndivInfo;
    const QString text = EMailEdit->text();
    // Only a change typed into the row being edited says whether mail is wanted.
    if (text == eMailOnEntry_ || !person.isEditing())
        return;
    // A typed address sets "EMail OK" true, clearing the box sets it false: entering with "" and
    // leaving with "a@b" gives true, leaving with "" after "a@b" gives false.
    qel::ui::runShowingErrors(windowTitle(), [&] { person.setValue(QStringLiteral("EMail OK"), !text.isEmpty()); });
}

// ---- satellites ----------------------------------------------------------------------------------

void TInterestFileForm::SelectItems(PickListId list)
{
    Table& prospect = *Program().DM->tbInterestFile;
    // Needs the pick dialog link and a current person; otherwise the click does nothing.
    if (!ownLinks_.PickItems || !Program().DM->tbIndivInfo->hasRecord())
        return;
    const bool decisions = list == PickListId::ifDecisions;
    const QString field = decisions ? QStringLiteral("Decisions") : QStringLiteral("Materials");
    // The pick starts from the list as stored: another desk may have picked since it was shown.
    if (!qel::ui::runShowingErrors(windowTitle(), [&] { prospect.refreshRow(); }))
        return;
    // The dialog starts from the memo just reread and returns the items chosen.
    const QStringList items = ownLinks_.PickItems(list, ShownValue(prospect, field).toString());
    // A person without a prospect row gets one here.
    const bool saved = qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!prospect.isEditing())
            prospect.edit();
        // The items are joined into one memo and posted at once; any error is shown and stops
        // before the box is redrawn.
        prospect.setValue(field, ItemsToMemo(items));
        prospect.post();
    });
    if (!saved)
        return; // the box shows what is stored
    // The box shows the choice as it stands, whatever the post's moves showed meanwhile.
    QComboBox* box = decisions ? DecisionsEdit : MaterialsEdit;
    box->clear();
    box->addItems(items);
    // With no item the box shows no current entry (-1); otherwise the first item.
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void TInterestFileForm::LayContactButtonClick()
{
    // The chooser opens only with its link present and after postPending accepts saving what is
    // pending.
    if (!ownLinks_.ChooseLayContact || !pages_->postPending())
        return;
    const auto chosen = ownLinks_.ChooseLayContact();
    // The module is set back whether or not a contact was chosen.
    Program().ActiveModule = amInterestFile;
    if (!chosen)
        return;
    Table& prospect = *Program().DM->tbInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        qel::db::Connection& connection = Program().DM->QELDatabase();
        qel::db::Select select(connection, QStringLiteral("Individuals"));
        select.column(QStringLiteral("Goes By"))
            .column(QStringLiteral("Last Name"))
            .where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, chosen->IndivID));
        qel::db::Query row(connection);
        row.setSelect(select);
        row.open();
        // A chosen id with no row in Individuals leaves the prospect row as it is.
        if (row.isEmpty())
            return;
        if (!prospect.isEditing())
            prospect.edit();
        // The trimmed names are set without a post, so the prospect row stays in edit until saved
        // elsewhere.
        prospect.setValue(QStringLiteral("Lay Contact"),
                          LayContactText(row.value(QStringLiteral("Goes By")).toString().trimmed(),
                                         row.value(QStringLiteral("Last Name")).toString().trimmed()));
    });
}

void TInterestFileForm::VisitsButtonClick()
{
    if (!links_.Visitation || !pages_->personSaved())
        return;
    Table& person = *Program().DM->tbIndivInfo;
    // The visits window reports whether it posted; only then is the latest visit looked up.
    const bool posted = links_.Visitation();
    Program().ActiveModule = amInterestFile;
    Table& prospect = *Program().DM->tbInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (posted) {
            // The latest visit by its date; with no visit left the fields keep what they hold.
            if (const auto latest = LatestVisit(Program().DM->QELDatabase(), qint32(person.value(IndivIdField).toLongLong()))) {
                if (!prospect.isEditing())
                    prospect.edit();
                prospect.setValue(QStringLiteral("Last Visit Date"), latest->date);
                prospect.setValue(QStringLiteral("Last Visit Type"), latest->type);
                prospect.post();
                // After the post the table is refreshed so it shows the stored row.
                prospect.refresh();
            }
        }
        // The visitation table is closed after every visits window, posted or not, unless an error
        // comes first.
        Program().DM->tbVisitation->close();
    });
}

void TInterestFileForm::AttendanceClick()
{
    // The attendance window is opened by the family pages.
    pages_->openAttendance();
}

void TInterestFileForm::IndividualCommentsDblClick()
{
    pages_->openPersonComments();
}

void TInterestFileForm::MapButtonClick()
{
    pages_->showResidenceMap();
}

void TInterestFileForm::ReorderTabsClick()
{
    // Reordering the members is done by the family pages.
    pages_->reorderMembers();
}

void TInterestFileForm::PlayTrainingVideo(int item)
{
    // Only the online videos are offered here.
    if (item < 0 || item >= VideoTitles.size() || !Program().WebVideoEnabled)
        return;
    // The same index picks the program and the title its page shows.
    ShowTrainingVideo(VideoPrograms[item], VideoTitles[item]);
}

} // namespace qel::prospects
