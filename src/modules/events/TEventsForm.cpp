/*
 * Runs the events window over one cast table that both the "Cast" and "Costumes" grids show.
 * FormShow loads the event history, categories and roles and opens the table, and FormClose
 * settles a pending row, drops the filter and closes the table. Each filter choice writes one
 * field of conditions_, and applyFilter rebuilds the table's filter from the whole set of
 * conditions. Sort choices change the table's index through setOrder. Copying, contact editing,
 * e-mail and printing all work on cast_'s current row or the rows it yields. While the window is
 * open, RuleRequests().CurrentCastEvent reads the shown event, and both FormClose and the
 * destructor clear it.
 */
#include "modules/events/TEventsForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "core/rules/RecordRules.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/db/Permissions.h"
#include "widgets/PhoneBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ReportRequest.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"
#include "printing/dialogs/TEMailSetupForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::IndivIdField;

namespace {

// A cast list of nobody: the rows shown, or those with a name, are none.
const QString NoCastText =
    QStringLiteral("No names were found in the cast with the choices you selected.\rChoose others to print.");
// The section of the history-lists file that holds the category list. FormShow reads it and
// saveCategories writes it.
const QString CategorySection = QStringLiteral("Events-Category");
// These are index names that setOrder hands to the cast table. The sort radios, PageChange and
// PrintComboChange pick among them.
const QString LastNameOrder = QStringLiteral("Last Name Order");
const QString LastNameRoleOrder = QStringLiteral("Last Name and Role Order");
const QString RoleLastNameOrder = QStringLiteral("Role And Last Name Order");

// Builds the path of the history-lists file inside the program's system directory.
QString historyFile()
{
    return QString(Program().SystemDir) + QLatin1Char('/') + qel::ui::HistoryListsFileName;
}

} // namespace

// The hook set in FormShow captures this window, so it is cleared here as well as in FormClose,
// and it never calls into a destroyed form.
TEventsForm::~TEventsForm()
{
    RuleRequests().CurrentCastEvent = nullptr;
}

void TEventsForm::FormShow()
{
    // The new row's event is the one this window shows.
    RuleRequests().CurrentCastEvent = [this] { return EventCombo->currentText(); };
    // Removes the individuals table's master link and orders the family table by family ID before
    // the cast table is opened.
    guarded([this] {
        Program().DM->tbIndivInfo->removeMasterLink();
        Program().DM->tbFamilyInfo->setIndexName(QStringLiteral("Family ID Num Order"));
    });
    guarded([this] {
        // The table opens in last name & role order, matching the radio checked at construction.
        // PageChange below then sets the order of the current page.
        cast_.setIndexName(LastNameRoleOrder);
        cast_.open();
    });
    {
        // Signals are blocked while the event list reloads, so EventComboChange does not refilter
        // on every change. PageChange below applies the chosen event once, through ResetFilters.
        const QSignalBlocker quiet(EventCombo);
        EventCombo->reloadHistory();
        // Selects the first remembered event, or none when the history is empty.
        EventCombo->setCurrentIndex(EventCombo->count() > 0 ? 0 : -1);
    }
    // An empty category section is seeded with the default categories and written back, so later
    // openings read them from the file.
    categories_ = qel::ui::HistoryLists(historyFile()).read(CategorySection);
    if (categories_.isEmpty())
        saveCategories(DefaultCastCategories());
    fillCategories();
    fillRoles();
    // Line shading starts from the saved local preference; ShadeExit writes it back.
    ShadeEdit->setValue(Program().GlobalLocalPreferences.LineShade());
    // A group that may only read sees the cast without editing it.
    if (!qel::db::MayPost(cast_.connection(), QStringLiteral("EventCast"), {QStringLiteral("Last Name")})) {
        for (qel::ui::EditableGrid* grid : {CastGrid, CostumeGrid})
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Navigator->setEnabled(false);
    }
    // Applies the current page's radios, sort order and conditions, which also puts the event
    // chosen above into effect.
    PageChange(Pages->currentIndex());
}

bool TEventsForm::FormClose()
{
    // If settling the pending row returns false, the close is refused and the window stays open.
    if (!qel::ui::SettleTypedRows(*this, {&cast_}, Caption, QStringLiteral("Save the changes to this cast member?")))
        return false;
    RuleRequests().CurrentCastEvent = nullptr;
    guarded([this] {
        // The filter is switched off before the table closes, so the data module's cast table is
        // not left narrowed to this window's conditions.
        cast_.setFiltered(false);
        cast_.close();
    });
    return true;
}

void TEventsForm::saveCategories(const QStringList& categories)
{
    // Keeps the list in memory for the grid and the filter combo, and saves it to the category
    // section of the history file.
    categories_ = categories;
    qel::ui::HistoryLists(historyFile()).write(CategorySection, categories_);
}

void TEventsForm::fillCategories()
{
    // The grid's Category column uses the list as its pick list. The filter combo is then refilled
    // from the same list.
    CastGrid->setPickColumn(QStringLiteral("Category"), categories_);
    const QSignalBlocker quiet(CategoryFilterCombo);
    // The chosen category survives the refill only while "Specific category" is checked. findText
    // returns -1 when that category is no longer in the list, which leaves nothing selected.
    const QString chosen = CategoryFilterCombo->currentText();
    CategoryFilterCombo->clear();
    CategoryFilterCombo->addItems(categories_);
    CategoryFilterCombo->setCurrentIndex(rbSpecificCategory->isChecked() ? CategoryFilterCombo->findText(chosen) : -1);
}

void TEventsForm::fillRoles()
{
    // CastRolesList serves both as the grid's Role pick list and as the role filter choices. The
    // filter combo is left with nothing selected.
    CastGrid->setPickColumn(QStringLiteral("Role"), CastRolesList);
    const QSignalBlocker quiet(RoleCombo);
    RoleCombo->clear();
    RoleCombo->addItems(CastRolesList);
    RoleCombo->setCurrentIndex(-1);
}

// ---- the filter

void TEventsForm::applyFilter()
{
    guarded([this] {
        // Filtering is switched off and back on after the new filter is set, so the table
        // reapplies it even when it was already filtered.
        cast_.setFilter(conditions_.filter());
        cast_.setFiltered(false);
        cast_.setFiltered(true);
    });
}

void TEventsForm::ResetFilters()
{
    // Starts the conditions over from the shown event, so team, role, category and costume choices
    // are dropped.
    conditions_.reset(EventCombo->currentText());
    applyFilter();
}

void TEventsForm::EventComboChange()
{
    // Only the event condition changes here; team, role, category and costume choices stay in
    // force.
    conditions_.event = EventCombo->currentText();
    applyFilter();
}

void TEventsForm::TeamChosen(const std::optional<QString>& team)
{
    // An empty optional, sent when "All teams" is chosen, removes the team condition. The role and
    // category methods below work the same way.
    conditions_.team = team;
    applyFilter();
}

void TEventsForm::RoleChosen(const std::optional<QString>& role)
{
    conditions_.role = role;
    applyFilter();
}

void TEventsForm::CategoryChosen(const std::optional<QString>& category)
{
    conditions_.category = category;
    applyFilter();
}

void TEventsForm::FittedChosen(std::optional<bool> fitted)
{
    // The three costume methods take the result of stateOf, so "All" removes the condition.
    conditions_.fitted = fitted;
    applyFilter();
}

void TEventsForm::CheckedOutChosen(std::optional<bool> checkedOut)
{
    conditions_.checkedOut = checkedOut;
    applyFilter();
}

void TEventsForm::ReturnedChosen(std::optional<bool> returned)
{
    conditions_.returned = returned;
    applyFilter();
}

std::optional<bool> TEventsForm::stateOf(QButtonGroup* group) const
{
    // The ids come from stateGroup: 0 is "All", 1 is yes, 2 is no. For example, "Not checked out"
    // gives id 2, which returns false. "All" (0) and a group with nothing checked (-1) both return
    // no condition.
    const int id = group->checkedId();
    if (id <= 0)
        return std::nullopt;
    return id == 1;
}

void TEventsForm::setOrder(const QString& indexName)
{
    guarded([&] {
        // After the index changes, the table moves to its first row, so the grids start at the top
        // of the new order.
        cast_.setIndexName(indexName);
        cast_.first();
    });
}

void TEventsForm::PageChange(int page)
{
    // The radios are silenced so that checking them here does not run CastSortChange, TeamChosen
    // or RoleChosen. This method sets the order and resets the conditions itself, once.
    const QSignalBlocker a(rbLastName), b(rbLastNameRole), c(rbRoleLastName), d(rbAllTeams), e(rbAllRoles),
        f(rbCostumeLastName);
    // Page 0 is "Cast": role & last name order, all teams and roles, and the team and role lists
    // emptied and disabled.
    if (page == 0) {
        rbRoleLastName->setChecked(true);
        rbAllTeams->setChecked(true);
        rbAllRoles->setChecked(true);
        TeamCombo->setCurrentIndex(-1);
        TeamCombo->setEnabled(false);
        RoleCombo->setCurrentIndex(-1);
        RoleCombo->setEnabled(false);
        setOrder(RoleLastNameOrder);
    } else {
        // On "Costumes", each state group is also blocked while it returns to "All" (id 0),
        // because its idToggled handler would otherwise refilter.
        rbCostumeLastName->setChecked(true);
        for (QButtonGroup* group : {FittedGroup, CheckedOutGroup, ReturnedGroup}) {
            const QSignalBlocker quiet(group);
            group->button(0)->setChecked(true);
        }
        setOrder(LastNameOrder);
    }
    // Both pages end by resetting the conditions to the shown event, so choices made on the other
    // page do not carry over.
    ResetFilters();
}

void TEventsForm::CastSortChange(int sort)
{
    // The ids follow the radio order in buildCastPage. For example, 1 selects last name & role,
    // and any value other than 0 or 1 selects role & last name.
    setOrder(sort == 0 ? LastNameOrder : sort == 1 ? LastNameRoleOrder : RoleLastNameOrder);
}

void TEventsForm::CostumeSortChange(int sort)
{
    // 0 is last name, 1 is costume appointment date, and any other value is costume number, in the
    // radio order of buildCostumesPage.
    setOrder(sort == 0   ? LastNameOrder
             : sort == 1 ? QStringLiteral("Costume Appointment Date Order")
                         : QStringLiteral("Costume Number Order"));
}

// ---- copying cast members

int TEventsForm::castWidth(const char* field) const
{
    // requireField gives the field's position, and the width comes from the table's field
    // definitions.
    return cast_.fields().at(cast_.requireField(QLatin1String(field))).width;
}

void TEventsForm::CopyFromNames()
{
    // A cancelled lookup returns no value, and nothing is copied.
    const std::optional<IndividualLookupResult> chosen = Links.FindIndividual();
    if (!chosen)
        return;
    QStringList leftOut;
    // copied holds what guarded returns. The notice about numbers left out is shown only when
    // copied is true.
    const bool copied = guarded([&] {
        qel::db::Connection& db = cast_.connection();
        // Reads the chosen individual's name, cell phone and e-mail by IndivID. If no such row
        // exists, nothing is written to the cast.
        qel::db::Select personSelect(db, QStringLiteral("Individuals"));
        personSelect.column(QStringLiteral("Last Name"))
            .column(QStringLiteral("First Name"))
            .column(QStringLiteral("Cell"))
            .column(QStringLiteral("EMail Address"))
            .where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, chosen->IndivID));
        qel::db::Query person(db);
        person.setSelect(personSelect);
        person.open();
        if (person.isEmpty())
            return;
        // The home phone comes from the family record, found by the chosen FamilyID. With no
        // family row it is a null value, so the cast's Home field is cleared.
        qel::db::Select familySelect(db, QStringLiteral("FamilyRecords"));
        familySelect.column(QStringLiteral("Home Phone"))
            .where(qel::db::Filter::where(QStringLiteral("Family ID Num"), qel::db::Op::Equal, chosen->FamilyID));
        qel::db::Query family(db);
        family.setSelect(familySelect);
        family.open();
        const QVariant home = family.isEmpty() ? QVariant() : family.value(QStringLiteral("Home Phone"));
        // A current row that is not being edited is overwritten, and an empty table gets a new
        // row. A row already being edited, new or existing, is filled as it stands.
        if (!cast_.isEditing())
            cast_.hasRecord() ? cast_.edit() : cast_.append();
        // A name is cut to the cast field's width as it is set; a phone number cut is a wrong number,
        // so one too long for the cast is left out and named.
        const auto phone = [this, &leftOut](const char* field, const QString& what, const QVariant& value) {
            const QString number = value.toString().trimmed();
            const int width = castWidth(field);
            // For example, if Cell holds 12 characters, "217-555-1234" (12) fits, while "(217)
            // 555-1234" (14) is stored as null and named in leftOut.
            const bool fits = number.size() <= width;
            if (!fits)
                leftOut << QStringLiteral("%1 %2 (the cast list holds %3 characters)").arg(what, number).arg(width);
            // The trimmed text only decides the fit; the value read from the query is what gets
            // stored.
            cast_.setValue(QLatin1String(field), fits ? value : QVariant());
        };
        cast_.setValue(QStringLiteral("Last Name"), person.value(QStringLiteral("Last Name")));
        cast_.setValue(QStringLiteral("First Name"), person.value(QStringLiteral("First Name")));
        phone("Cell", QStringLiteral("the cell phone"), person.value(QStringLiteral("Cell")));
        cast_.setValue(QStringLiteral("E-Mail"), person.value(QStringLiteral("EMail Address")));
        phone("Home", QStringLiteral("the home phone"), home);
        // The posted row keeps whatever Role, Team and Category it already had.
        cast_.post();
    });
    // Each number left out is named together with the cast field's width, joined by " and ".
    if (copied && !leftOut.isEmpty())
        qel::ui::prompts().information(
            Caption, QStringLiteral("Left out, as it does not fit: %1. A shorter number can be typed in the contact information.")
                         .arg(leftOut.join(QStringLiteral(" and "))));
    // Once the copy is done, the grid's cursor moves to the Role column of the current row, if
    // there is one.
    const int roleColumn = CastGrid->dataModel()->columnOf(QStringLiteral("Role"));
    if (CastGrid->currentIndex().isValid())
        CastGrid->setCurrentIndex(CastGrid->model()->index(CastGrid->currentIndex().row(), roleColumn));
}

void TEventsForm::CopyToEvent()
{
    // With no current row there is nothing to copy.
    if (!cast_.hasRecord())
        return;
    targetEvent_ = MoveToCombo->currentText();
    // With a blank target no question is asked. The message CopyCastMember returns for a blank
    // event is shown instead.
    if (targetEvent_.trimmed().isEmpty()) {
        // A row in no event would show under no filter.
        qel::ui::prompts().information(Caption, *CopyCastMember(cast_, targetEvent_));
        return;
    }
    const QString question = CopyCastQuestion(cast_.value(QStringLiteral("First Name")).toString(),
                                              cast_.value(QStringLiteral("Last Name")).toString(), targetEvent_);
    // Any answer but Yes ends here without copying.
    if (qel::ui::prompts().confirm(Caption, question, qel::ui::Buttons::YesNo, qel::ui::MessageKind::Confirmation, 0)
        != qel::ui::Answer::Yes)
        return;
    guarded([this] {
        CopyCastMember(cast_, targetEvent_);
        // A copy into the event being shown is refreshed into view. A copy into another event
        // leaves the shown rows unchanged.
        if (targetEvent_ == conditions_.event)
            cast_.refresh();
    });
}

void TEventsForm::EditContact()
{
    if (!cast_.hasRecord())
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ContactDialog"));
    dialog.setWindowTitle(QStringLiteral("Contact Information"));
    auto* form = new QFormLayout(&dialog);
    // Each entry pairs a cast field with whether it is a phone. The save below maps edits[i] back
    // to fields[i], so both lists must keep the same order.
    const std::pair<const char*, bool> fields[] = {{"Home", true}, {"Cell", true}, {"E-Mail", false}};
    QList<QLineEdit*> edits;
    QList<QLineEdit*> phones;
    for (const auto& [field, phone] : fields) {
        const int width = castWidth(field);
        auto* edit = new QLineEdit(cast_.value(QLatin1String(field)).toString(), &dialog);
        edit->setObjectName(QLatin1String(field));
        // The editor holds no more characters than the cast field stores.
        edit->setMaxLength(width);
        // A phone box takes a number written as usual ("(217) 555-1234"); only its stored form
        // ("217-555-1234") must fit the field.
        edit->setMinimumWidth((phone ? WrittenPhoneWidth : width) * 8);
        if (phone) {
            KeepPhoneWhole(edit);
            phones << edit;
        }
        form->addRow(QLatin1String(field), edit);
        edits << edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    // OK does not accept at once: each phone is checked first, and the first one refused takes the
    // focus while the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &phones] {
        // A number left unfinished is refused, never cut to the field.
        for (QLineEdit* phone : phones) {
            if (RefuseStoredPhoneTooLong(*phone, dialog.windowTitle())) {
                phone->setFocus();
                return;
            }
        }
        dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel, or a false from ShowContact, leaves the row untouched.
    if (!ShowContact(dialog))
        return;
    guarded([&] {
        if (!cast_.isEditing())
            cast_.edit();
        for (int i = 0; i < edits.size(); ++i) {
            // Phones are converted by PhoneToStore and the e-mail is taken as typed. Each value is
            // trimmed before it is set.
            const QString text = fields[i].second ? PhoneToStore(*edits[i]) : edits[i]->text();
            cast_.setValue(QLatin1String(fields[i].first), text.trimmed());
        }
        cast_.post();
    });
}

// ---- lists

void TEventsForm::EditRolesButtonClick()
{
    // The role lists are refilled from CastRolesList afterwards, whether or not the pick list was
    // changed.
    Links.EditPickList(16);
    fillRoles();
}

void TEventsForm::EditCategoriesClick()
{
    // A cancelled edit returns no value and leaves the categories as they were. An accepted list
    // is saved and loaded into the grid and the filter combo.
    if (const std::optional<QStringList> edited = Links.EditHistory(QStringLiteral("Category List Maintenance"), categories_)) {
        saveCategories(*edited);
        fillCategories();
    }
}

void TEventsForm::EditEventsList()
{
    // A cancelled edit returns no value and leaves the event history unchanged. The move-to list
    // below works the same way.
    if (const std::optional<QStringList> edited =
            Links.EditHistory(QStringLiteral("Event List Maintenance"), EventCombo->historyItems()))
        EventCombo->setHistoryItems(*edited);
}

void TEventsForm::EditMoveToList()
{
    if (const std::optional<QStringList> edited =
            Links.EditHistory(QStringLiteral("Move To Event List Maintenance"), MoveToCombo->historyItems()))
        MoveToCombo->setHistoryItems(*edited);
}

void TEventsForm::ShadeExit()
{
    // interpretText commits typed text that has not been parsed yet, so a number typed just before
    // the focus leaves is the one saved.
    ShadeEdit->interpretText();
    Program().GlobalLocalPreferences.setLineShade(qint16(ShadeEdit->value()));
    // A failed save is reported with its message, but the shade stays set in memory for this
    // session.
    if (const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir); !saved)
        qel::ui::prompts().error(Caption, saved.message);
}

// ---- e-mail and printing

void TEventsForm::SendEMailClick()
{
    // The shared address list is cleared before and after use, so it holds only this run's
    // addresses.
    Program().EMailAddressList.clear();
    guarded([this] {
        // The walk moves the current row, so the position is saved as a bookmark and restored
        // afterwards. With no current row there is nothing to restore.
        const std::optional<qel::db::Bookmark> here = cast_.bookmark();
        for (cast_.first(); !cast_.eof(); cast_.next()) {
            const QString address = cast_.value(QStringLiteral("E-Mail")).toString().trimmed();
            // Rows whose e-mail is blank are skipped.
            if (!address.isEmpty())
                Program().EMailAddressList << address;
        }
        if (here)
            cast_.gotoBookmark(*here);
    });
    if (Program().EMailAddressList.isEmpty()) {
        qel::ui::prompts().information(Caption, QStringLiteral("No e-mail addresses to send!"));
        return;
    }
    EMailDelivery delivery;
    delivery.caption = Caption;
    delivery.clipboardMessage = QStringLiteral("The e-mail addresses for %1 names have been sent to clipboard.");
    delivery.separatorAfterEach = true;
    DeliverEMailAddresses(Program().EMailAddressList, Program().GlobalLocalPreferences.EMailDestination(), EMailHooks, false, delivery);
    Program().EMailAddressList.clear();
}

void TEventsForm::PrintComboChange(int index)
{
    // Index 0 is PrintPrompt and prints nothing. Indexes 1 to 5 match CastList's values; for
    // example, 4 is RoleNameContact.
    if (index <= 0)
        return;
    const auto list = CastList(index);
    // Each list chooses its own order.
    if (list == CastList::ByRole) {
        rbRoleLastName->setChecked(true);
    } else {
        rbLastName->setChecked(true);
        if (list == CastList::RoleNameContact)
            setOrder(RoleLastNameOrder);
        else if (list == CastList::EMail)
            setOrder(QStringLiteral("E-Mail Order"));
    }
    CastListChoices choices;
    choices.list = list;
    choices.event = EventCombo->currentText();
    choices.shadePercent = ShadeEdit->value();
    qel::report::PageSetup page;
    page.orientation = CastListOrientation(list);
    // The run goes to preview and its result is kept in LastRun. The lambda draws from cast_ in
    // the order and filter set above.
    LastRun = RunReport(
        qel::report::Destination::Preview,
        {.caption = Caption,
         .title = Caption + QStringLiteral(" Cast List"),
         .fileTitle = QStringLiteral("Cast"),
         .page = page,
         .preview = PreviewHandler,
         .nothingPrinted = NoCastText},
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) { PrintCastList(canvas, run, cast_, choices); });
    // Each run ends with the combo back on its prompt.
    const QSignalBlocker quiet(PrintCombo);
    PrintCombo->setCurrentIndex(0);
}

bool TEventsForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the event or move-to combo opens that list's editor.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == EventCombo)
            EditEventsList();
        else if (watched == MoveToCombo)
            EditMoveToList();
    } else if (event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click on "Send e-mail" opens the e-mail set-up. Returning true keeps the press
        // from reaching the button.
        if (watched == SendEMailButton) {
            OpenEMailSetup(this);
            return true;
        }
        // A right click in the cast grid makes the cell under the mouse current and copies its row
        // to the move-to event. A press on no row is consumed as well.
        if (watched == CastGrid->viewport()) {
            const QModelIndex at = CastGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (at.isValid()) {
                CastGrid->setCurrentIndex(at);
                CopyToEvent();
            }
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == ShadeEdit) {
        ShadeExit();
    }
    // Every other event goes on to the dialog's own handling.
    return ActivatedDialog::eventFilter(watched, event);
}

} // namespace qel::modules
