/*
 * The interest-file window: a tab of prospect households, each with member tabs and person and
 * prospect boxes, plus a tab that prints interests. It works on the shared family, person and
 * prospect tables of Program().DM, and hands household and member work to FamilyPages through the
 * callbacks set in FamilyPageParts. The first show opens the tables filtered to interest-file
 * families; closing, through done, gives them back in the state the main window uses. While the
 * window exists it is recorded in Prospects().InterestFileForm.
 */
#include "prospects/family/TInterestFileForm.h"

#include "prospects/print/TInterestFilePrintPage.h"
#include "modules/learning/LearningWindows.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListDefaults.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListText.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/rules/RecordRules.h"
#include "core/schema/CommonNames.h"
#include "members/householdpages/FamilyPages.h"
#include "members/lookup/NameLookups.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/Table.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ScrollingPage.h"
#include "prospects/family/ProspectRules.h"
#include "prospects/family/ProspectsState.h"
#include "prospects/record/TInterestFilePickFromMenuForm.h"
#include "prospects/transfer/TifDeleteFamilyForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::DatasetState;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::prompts;
using schema::FamilyIdField;

namespace qel::prospects {

namespace {

const QString InterestFamilyField = QStringLiteral("Interest File Family");

// Matches families whose "Interest File Family" field is true; it is used both for the opened
// family table and for the family lookup.
Filter prospectFamilies()
{
    return Filter::where(InterestFamilyField, Op::Equal, true);
}

} // namespace

InterestFileLinks InterestFileLinks::Defaults()
{
    InterestFileLinks links;
    // The delete-or-transfer dialog runs modally on the family's id, over whatever window is
    // active.
    links.DeleteOrTransfer = [](qint32 familyId) {
        TifDeleteFamilyForm dialog(Program().DM->QELDatabase(), familyId, QApplication::activeWindow());
        qel::ui::showModal(dialog);
    };
    // Runs the pick dialog on the list with the memo's current items and returns what the user
    // selected.
    links.PickItems = [](PickListId list, const QString& memo) {
        TInterestFilePickFromMenuForm dialog(QApplication::activeWindow());
        dialog.Execute(list, memo);
        return dialog.Selections();
    };
    links.ChooseLayContact = [] { return ChooseIndividualInLookup(); };
    links.Learning = [](qint32 indivId) { OpenLearningOnPerson(QApplication::activeWindow(), indivId); };
    return links;
}

// The record-window links with both lookups narrowed: families to interest-file families, and
// people to those whose Membership Status is "Interest File Name".
RecordsWindowLinks TInterestFileForm::ProspectRecordsLinks()
{
    RecordsWindowLinks links = RecordsWindowLinks::Defaults();
    links.FindFamily = [] { return ChooseFamilyInLookup(prospectFamilies()); };
    links.FindIndividual = [] {
        return ChooseIndividualInLookup(
            Filter::where(QStringLiteral("Membership Status"), Op::Equal, QStringLiteral("Interest File Name")));
    };
    return links;
}

TInterestFileForm::TInterestFileForm(QWidget* parent, RecordsWindowLinks links, InterestFileLinks ownLinks)
    : QDialog(parent), links_(std::move(links)), ownLinks_(std::move(ownLinks)), pages_(new FamilyPages(this, *this))
{
    // Every table used below comes from Program().DM, so the data module must already exist.
    Q_ASSERT(Program().DM);
    setObjectName(QStringLiteral("InterestFileForm"));
    setWindowTitle(WindowCaption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // Escape that closes a drop-down list (a new member's title) does not close the window too.
    qel::ui::GuardDropDownLists();

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* familyPage = new QWidget;
    auto* page = new QVBoxLayout(familyPage);
    page->addWidget(buildFamilyBlock());
    page->addLayout(pages_->buildTabRow(familyPage));
    auto* lower = new QHBoxLayout;
    QWidget* personBlock = buildPersonBlock();
    QWidget* prospectBlock = buildProspectBlock();
    lower->addWidget(personBlock, 1);
    lower->addWidget(prospectBlock, 1);
    page->addLayout(lower, 1);
    // The buttons stay below the page that scrolls, so that a small screen reaches them at once.
    auto* familyTab = new QWidget;
    auto* tab = new QVBoxLayout(familyTab);
    tab->setContentsMargins(0, 0, 0, 0);
    tab->addWidget(new qel::ui::ScrollingPage(familyPage, familyTab), 1);
    QWidget* buttons = buildButtons();
    buttons->setParent(familyTab);
    tab->addWidget(buttons);
    Pages->addTab(familyTab, QStringLiteral("Family Information"));
    // The print page is tab index 1, which PageControl1Change checks for.
    PrintPage = new TInterestFilePrintPage(Program().DM->QELDatabase(), Pages);
    Pages->addTab(PrintPage, QStringLiteral("Print Interests"));
    connect(Pages, &QTabWidget::currentChanged, this, &TInterestFileForm::PageControl1Change);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Pages);
    qel::ui::resizeWithinScreen(*this);

    // The parts are filled after the widgets exist and before bindControls and connectControls
    // run.
    FamilyPageParts& parts = pages_->parts();
    parts.caption = WindowCaption;
    parts.module = amInterestFile;
    parts.links = &links_;
    parts.personDetail = Program().DM->tbInterestFile;
    parts.personPages = {personBlock, prospectBlock};
    parts.familyDoorsNeedNumber = true;
    parts.fillDropDowns = [this] { fillDropDowns(); };
    parts.familyNameChanged = [this](const QString& name) {
        if (name.isEmpty() || !FamilyNameNeedsAdvice(name))
            return;
        // Once the click or key that left the box has done its work.
        QTimer::singleShot(0, this, [] {
            prompts().confirm(WindowCaption, ProspectFamilyNameAdvice, qel::ui::Buttons::Ok,
                              qel::ui::MessageKind::Information, FamilyNameAdviceHelpContext);
        });
    };
    // Undoes a member being added: a pending prospect edit is cancelled, every row the open
    // prospect table shows is deleted, then the current person row is deleted. It always reports
    // success.
    parts.removeAddedMember = [] {
        Table& prospect = *Program().DM->tbInterestFile;
        if (prospect.isEditing())
            prospect.cancel();
        while (prospect.isOpen() && !prospect.isEmpty())
            prospect.deleteRecord();
        Program().DM->tbIndivInfo->deleteRecord();
        return true;
    };
    bindControls();
    connectControls();
    // No button is auto-default, so Enter in a box does not press a button of the dialog.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    RecordRulesNotifier& rules = RuleRequests();
    // After the family record moves, the "add" hint is hidden once the household has members, and
    // the member tabs are rebuilt with index 1.
    connect(&rules, &RecordRulesNotifier::InterestFamilyScrolled, this, [this](int memberCount) {
        if (memberCount > 0)
            AddLabel->hide();
        GetFamilyMembers(1);
    });
    connect(&rules, &RecordRulesNotifier::InterestFamilyInserted, this, [this] { FamilyNameEdit->setFocus(); });
    connect(&rules, &RecordRulesNotifier::InterestPersonInserted, this, [this] { TitleEdit->setFocus(); });
    connect(&rules, &RecordRulesNotifier::InterestListsChanged, this, &TInterestFileForm::showLists);
    // The destructor clears this pointer only while it still points at this window.
    Prospects().InterestFileForm = this;
}

TInterestFileForm::~TInterestFileForm()
{
    if (Prospects().InterestFileForm == this)
        Prospects().InterestFileForm = nullptr;
}

void TInterestFileForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TInterestFileForm::FormActivate()
{
    // showEvent calls this on every show; only the first call sets up the tables and lists.
    if (activated_)
        return;
    activated_ = true;
    Program().ActiveModule = amInterestFile;
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    Table& prospect = *Program().DM->tbInterestFile;
    // A group that may not add people is offered no new member, nor one that may not change the
    // prospects a way to choose what a prospect's boxes keep.
    AddFamilyMemberButton->setEnabled(qel::db::MayPost(person.connection(), person.definition().name, {}));
    for (QPushButton* choosing : {SelectDecisionsButton, SelectMaterialsButton, LayContactButton})
        choosing->setEnabled(qel::db::MayPost(prospect.connection(), prospect.definition().name, {}));
    // Any error in this block is shown and makes opened false. The family table is filtered to
    // interest-file families before it opens.
    const bool opened = qel::ui::runShowingErrors(windowTitle(), [&] {
        family.setIndexName(schema::FamilyNameOrder);
        FamilyPages::LinkPeopleToFamily();
        family.setFilter(prospectFamilies());
        family.setFiltered(true);
        if (!family.isOpen())
            family.open();
        if (!person.isOpen())
            person.open();
        prospect.setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
        if (!prospect.isOpen())
            prospect.open();
    });
    if (!opened) {
        // A group without the right to the prospects (or a table refused otherwise) gets no window
        // showing households to type into: it closes as it came up, giving the tables back.
        refused_ = true;
        // The reject is posted to the event loop so it comes after this show has finished; done
        // then runs FormClose with refused_ set.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The marker is taken on every first activation, whether or not the default lists are filled.
    // It only decides whether those lists are the denomination ones.
    useDenominationDefaults_ = TakeDenominationMarker(Program().SystemDir.str());
    // The lists are filled only while the Source box has no history, which is taken as a first
    // opening.
    if (SourceEdit->historyItems().isEmpty())
        fillDefaultLists();
    qel::ui::runShowingErrors(windowTitle(), [&] { family.first(); });
    fillDropDowns();
    fillPickListDefaults();
    PrintPage->SetUp();
    pages_->showFirstHousehold();
}

void TInterestFileForm::fillDefaultLists()
{
    const ProspectDefaultLists lists = DefaultProspectLists(useDenominationDefaults_);
    SourceEdit->setHistoryItems(lists.source);
    DegreeEdit->setHistoryItems(lists.degree);
    LearningEdit->setHistoryItems(lists.learning);
    if (!lists.decisions)
        return;
    // The denomination decisions go into DecisionsList and, through SavePickList, into the stored
    // pick list; a failure there is shown, not thrown.
    DecisionsList = *lists.decisions;
    qel::ui::runShowingErrors(windowTitle(), [] {
        PickListsTableStore store(*Program().DM->tbPickLists);
        SavePickList(store, PickListId::ifDecisions);
    });
}

void TInterestFileForm::fillPickListDefaults()
{
    qel::ui::runShowingErrors(windowTitle(), [] {
        PickListsTableStore store(*Program().DM->tbPickLists);
        for (const PickListId id : {PickListId::ifDecisions, PickListId::ifMaterials}) {
            // A list whose stored memo already has text is kept as it is.
            if (!store.ReadMemo(id).isEmpty())
                continue;
            // With no default for the list an empty memo is written, and the in-memory items are
            // set from the same memo so both agree.
            const QString memo = PickListDefaultMemo(id).value_or(QString());
            store.WriteMemo(id, memo);
            PickListItems(id) = MemoToLines(memo);
        }
    });
}

void TInterestFileForm::fillDropDowns()
{
    // Titles go through TitleItems before filling the title box; marital statuses are used as they
    // are.
    const QStringList titles = TitleItems(Program().TitlesPickList);
    FamilyPages::RefillDropDown(TitleEdit, titles);
    FamilyPages::RefillDropDown(MaritalStatusCombo, Program().MarStatPickList);
}

void TInterestFileForm::showLists(const QStringList& decisions, const QStringList& materials)
{
    for (const auto& [box, items] : {std::pair{DecisionsEdit, &decisions}, std::pair{MaterialsEdit, &materials}}) {
        box->clear();
        box->addItems(*items);
        // An empty list leaves no current item, so the box shows nothing rather than an entry left
        // from before.
        box->setCurrentIndex(items->isEmpty() ? -1 : 0);
    }
}

// ---- member tabs -------------------------------------------------------------------------------

void TInterestFileForm::GetFamilyMembers(int Index)
{
    // Rebuilds the member tabs selecting by tab index; ShowFamilyMember below selects by person id
    // instead.
    pages_->rebuildMembers(Index, std::nullopt);
}

void TInterestFileForm::ShowFamilyMember(qint32 indivId)
{
    pages_->rebuildMembers(std::nullopt, indivId);
}

const QList<qint32>& TInterestFileForm::MemberIDs() const
{
    return pages_->memberIds();
}

void TInterestFileForm::AddFamilyMember(const QString& Status)
{
    Table& person = *Program().DM->tbIndivInfo;
    Table& prospect = *Program().DM->tbInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!pages_->householdToAddTo())
            return;
        // The member pages open once there is a household to add to: a refused one keeps them shut.
        NamePages->setEnabled(true);
        AddLabel->hide();
        // Pending edits on the person and prospect rows are posted first; if either fails, no
        // member is added.
        if (!pages_->postIfEditing(person, true) || !pages_->postIfEditing(prospect, true))
            return;
        // The person row is appended and posted before its prospect row, which then gets the
        // family status and any gender or marital-status presets.
        pages_->appendPerson();
        person.setValue(QStringLiteral("Family Rank Order"), Program().NextFamilyRank);
        person.post();

        prospect.append();
        prospect.setValue(QStringLiteral("Family Status"), Status);
        const ProspectPresets presets = PresetsForProspect(Status);
        if (presets.gender)
            prospect.setValue(QStringLiteral("Gender"), *presets.gender);
        if (presets.maritalStatus)
            prospect.setValue(QStringLiteral("Marital Status"), *presets.maritalStatus);
        prospect.post();
        pages_->showAddedMember(false);
    });
}

// ---- family buttons ------------------------------------------------------------------------------

void TInterestFileForm::FindFamilyButtonClick()
{
    pages_->findFamily();
}

void TInterestFileForm::FindIndividualButtonClick()
{
    pages_->findIndividual();
}

bool TInterestFileForm::FamilyNavBarBeforeAction(RecordNavigator::Button button)
{
    // The delete-or-transfer step is passed only when that link is set; otherwise an empty
    // function goes to FamilyPages.
    return pages_->familyNavBarBeforeAction(button, ownLinks_.DeleteOrTransfer ? [this](const Table& family) {
        ownLinks_.DeleteOrTransfer(qint32(family.value(FamilyIdField).toLongLong()));
    } : std::function<void(const Table&)>());
}

// ---- closing --------------------------------------------------------------------------------------

bool TInterestFileForm::FormClose()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    Table& prospect = *Program().DM->tbInterestFile;
    // When settleForClosing returns false, the window stays open and nothing is given back.
    if (!pages_->settleForClosing())
        return false;
    Program().ActiveModule = amMainWindow;
    // Returns the tables to the main window's state: the person table unlinked and in ID order,
    // the family table unfiltered and in name order, both on their first rows, and the prospect
    // table closed.
    const auto giveBack = [&] {
        person.removeMasterLink();
        person.setIndexName(schema::IndivIdOrder);
        family.setFiltered(false);
        family.setFilter({});
        person.refresh();
        family.setIndexName(schema::FamilyNameOrder);
        family.first();
        person.first();
        prospect.close();
    };
    // In the usual case, an error while giving the tables back is shown to the user.
    if (!refused_) {
        qel::ui::runShowingErrors(windowTitle(), giveBack);
        return true;
    }
    // The refusal that closes the window was said; the same rights refuse what is read again here.
    try {
        // After a refusal, errors are only logged, and the close goes ahead either way.
        giveBack();
    } catch (const qel::db::Error& error) {
        qel::db::logError(error);
    }
    return true;
}

void TInterestFileForm::PageControl1Change(int page)
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    if (page == 1) {
        // Leaving for the print tab needs pending edits posted. If that fails, the tab goes back
        // to 0 with signals blocked, so this handler does not run again for that change.
        if (!pages_->postPending()) {
            const QSignalBlocker quiet(Pages);
            Pages->setCurrentIndex(0);
            return;
        }
        Program().ActiveModule = amInterestPrint;
        // The person table is unlinked from the family while the print page is shown. PageShown
        // gets the history lists of four boxes and DecisionsList.
        qel::ui::runShowingErrors(windowTitle(), [&] { person.removeMasterLink(); });
        PrintPage->PageShown({PastoralContactEdit->historyItems(), LayContactEdit->historyItems(),
                              DegreeEdit->historyItems(), SourceEdit->historyItems(), DecisionsList});
        return;
    }
    Program().ActiveModule = amInterestFile;
    qel::ui::runShowingErrors(windowTitle(), [&] {
        // Back on the family tab, the person table is linked to the family again and ordered by
        // family and rank. The family table returns to its first record before the member tabs are
        // rebuilt.
        person.setMasterLink(family, FamilyIdField);
        person.setIndexName(QStringLiteral("Family ID Rank Order"));
        family.setIndexName(schema::FamilyNameOrder);
        family.first();
    });
    GetFamilyMembers(1);
}

void TInterestFileForm::done(int result)
{
    // Every way of closing the dialog passes through done, so a FormClose that returns false keeps
    // the window open.
    if (!FormClose())
        return;
    QDialog::done(result);
}

} // namespace qel::prospects
