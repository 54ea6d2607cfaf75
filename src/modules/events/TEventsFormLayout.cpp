// The controls of the events window, where they stand and what they are wired to.

#include "modules/events/TEventsForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "widgets/RecordNavigator.h"
#include "widgets/HistoryBox.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FocusOnInsert.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "printing/dialogs/TEMailSetupForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedRadio;

namespace {

// "All" (id 0), then the yes (1) and no (2) choices of one costume state.
QGroupBox* stateGroup(QWidget* parent, const QString& title, const QString& yes, const QString& no, QButtonGroup*& group)
{
    auto* box = new QGroupBox(title, parent);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    // Ids are handed out in order: 0 for "All", 1 for yes, 2 for no. stateOf relies on this order.
    int id = 0;
    for (const QString& text : {QStringLiteral("All"), yes, no}) {
        auto* button = new QRadioButton(text, box);
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    // Each group starts on "All", so a new window filters on no costume state.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

TEventsForm::TEventsForm(qel::db::Table& cast, QWidget* parent)
    : ActivatedDialog(parent)
    , cast_(cast)
{
    setObjectName(QStringLiteral("EventsForm"));
    setWindowTitle(QStringLiteral("Events"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // Both start with the real set-up window and a modal show. They are public members, so a test
    // can replace them.
    OpenEMailSetup = [](QWidget* owner) { printing::OpenEMailSetup(owner); };
    ShowContact = [](QDialog& dialog) { return qel::ui::showModal(dialog) == QDialog::Accepted; };

    // Each history combo keeps its list under its own name, "Events-Event" or "Events-MoveTo".
    EventCombo = HistoryBox(this, QStringLiteral("EventCombo"), QStringLiteral("Events-Event"), false);
    MoveToCombo = HistoryBox(this, QStringLiteral("MoveToCombo"), QStringLiteral("Events-MoveTo"), false);
    // Move to Event starts blank, so a copy before a target is typed or chosen takes CopyToEvent's
    // blank-target path.
    MoveToCombo->setCurrentText(QString());
    for (QComboBox* box : {static_cast<QComboBox*>(EventCombo), static_cast<QComboBox*>(MoveToCombo)}) {
        box->setMinimumContentsLength(25);
        // Both combos take at most 25 characters. The event filter goes on each combo and on its
        // line edit, so eventFilter sees their double-clicks.
        box->lineEdit()->setMaxLength(25);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    // Pages must exist before the pages are built, since buildCastPage and buildCostumesPage
    // parent their widgets to it.
    Pages = named(new QTabWidget(this), "Pages");
    Pages->addTab(buildCastPage(), QStringLiteral("Cast"));
    Pages->addTab(buildCostumesPage(), QStringLiteral("Costumes"));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Event"), EventCombo);
    top->addRow(QStringLiteral("Move to Event"), MoveToCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    // Each text change of the event combo refilters, including while typing. FormShow blocks this
    // signal during its reload.
    connect(EventCombo, &QComboBox::currentTextChanged, this, [this] { EventComboChange(); });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) { PageChange(page); });
    // The initial window size is 980 by 680 pixels.
    resize(980, 680);
}

QWidget* TEventsForm::buildCastPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("CastPage"));
    CastGrid = named(new qel::ui::EditableGrid(page), "CastGrid");
    CastGrid->setCaption(QStringLiteral("Events"));
    // The second list gives each field's column title, matched by position, so ContactInfo shows
    // as "Contact Information".
    CastGrid->setTable(cast_,
                       {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Role"),
                        QStringLiteral("Team"), QStringLiteral("Category"), QStringLiteral("ContactInfo")},
                       {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Role"),
                        QStringLiteral("Team"), QStringLiteral("Category"), QStringLiteral("Contact Information")});
    // The ellipsis of the Last Name column runs CopyFromNames.
    CastGrid->setLookupColumn(QStringLiteral("Last Name"), [this] { CopyFromNames(); });
    // Widths are in characters, per field.
    const std::pair<const char*, int> widths[] = {{"Last Name", 16}, {"First Name", 14}, {"Role", 23},
                                                  {"Team", 6},       {"Category", 23},   {"ContactInfo", 42}};
    for (const auto& [field, chars] : widths)
        CastGrid->setColumnWidthChars(QLatin1String(field), chars);
    // The filter goes on the viewport, where mouse presses land, for the right-click copy in
    // eventFilter.
    CastGrid->viewport()->installEventFilter(this);
    // Only a double-click on the ContactInfo column opens the contact dialog; other columns edit
    // as usual.
    connect(CastGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& cell) {
        if (CastGrid->fieldOfColumn(cell.column()) == QLatin1String("ContactInfo"))
            EditContact();
    });
    CastGrid->setToolTip(QStringLiteral("Double-click the contact information to change the phones and e-mail address"));
    Navigator = new RecordNavigator(page);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setTable(&cast_);
    qel::ui::focusOnInsert(cast_, CastGrid);

    auto* sort = new QGroupBox(QStringLiteral(" Sort Order "), page);
    rbLastName = namedRadio(sort, "rbLastName", QStringLiteral("Last name"));
    rbLastNameRole = namedRadio(sort, "rbLastNameRole", QStringLiteral("Last name && role"));
    rbRoleLastName = namedRadio(sort, "rbRoleLastName", QStringLiteral("Role && last name"));
    // Last name & role is checked before the toggles are connected, so no sort runs here. This
    // matches the order FormShow opens the table in.
    rbLastNameRole->setChecked(true);
    auto* sortLayout = new QVBoxLayout(sort);
    // sortId follows the radio order and is what CastSortChange receives. Only the radio turning
    // on calls it, so one switch sorts once.
    int sortId = 0;
    for (QRadioButton* b : {rbLastName, rbLastNameRole, rbRoleLastName}) {
        sortLayout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this, sortId](bool on) {
            if (on)
                CastSortChange(sortId);
        });
        ++sortId;
    }

    // Builds an "All"/"Specific" pair with a list that starts disabled and "All" checked.
    const auto chooser = [&](const QString& title, QRadioButton*& all, const char* allName, const QString& allText,
                             QRadioButton*& specific, const char* specificName, const QString& specificText,
                             QComboBox*& list, const char* listName) {
        auto* box = new QGroupBox(title, page);
        all = namedRadio(box, allName, allText);
        specific = namedRadio(box, specificName, specificText);
        list = named(new QComboBox(box), listName);
        list->setEnabled(false);
        all->setChecked(true);
        auto* l = new QVBoxLayout(box);
        l->addWidget(all);
        l->addWidget(specific);
        l->addWidget(list);
        return box;
    };
    QGroupBox* teams = chooser(QStringLiteral(" Teams "), rbAllTeams, "rbAllTeams", QStringLiteral("All teams"),
                               rbSpecificTeam, "rbSpecificTeam", QStringLiteral("Specific team"), TeamCombo, "TeamCombo");
    // The teams offered are 1 to 12, with none selected.
    for (int team = 1; team <= 12; ++team)
        TeamCombo->addItem(QString::number(team));
    TeamCombo->setCurrentIndex(-1);
    QGroupBox* roles = chooser(QStringLiteral(" Role "), rbAllRoles, "rbAllRoles", QStringLiteral("All roles"),
                               rbSpecificRole, "rbSpecificRole", QStringLiteral("Specific role"), RoleCombo, "RoleCombo");
    QGroupBox* categories =
        chooser(QStringLiteral(" Category "), rbAllCategories, "rbAllCategories", QStringLiteral("All categories"),
                rbSpecificCategory, "rbSpecificCategory", QStringLiteral("Specific category"), CategoryFilterCombo,
                "CategoryFilterCombo");
    // "Specific ..." opens its list; the condition follows the value chosen. "All ..." empties it.
    const auto wire = [this](QRadioButton* all, QRadioButton* specific, QComboBox* list,
                             void (TEventsForm::*chosen)(const std::optional<QString>&)) {
        // Choosing "Specific" only opens the list. The condition stays as it was until a value is
        // chosen from the list.
        connect(specific, &QRadioButton::toggled, this, [list](bool on) {
            if (!on)
                return;
            list->setEnabled(true);
            list->setFocus();
            list->showPopup();
        });
        // Choosing "All" clears and disables the list with its signals blocked, then removes the
        // condition by passing no value.
        connect(all, &QRadioButton::toggled, this, [this, list, chosen](bool on) {
            if (!on)
                return;
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(-1);
            list->setEnabled(false);
            (this->*chosen)(std::nullopt);
        });
        // activated fires on a user's pick, even of the current item, but not on setCurrentIndex,
        // so the resets in PageChange and fillRoles do not filter.
        connect(list, &QComboBox::activated, this, [this, list, chosen](int) { (this->*chosen)(list->currentText()); });
    };
    wire(rbAllTeams, rbSpecificTeam, TeamCombo, &TEventsForm::TeamChosen);
    wire(rbAllRoles, rbSpecificRole, RoleCombo, &TEventsForm::RoleChosen);
    wire(rbAllCategories, rbSpecificCategory, CategoryFilterCombo, &TEventsForm::CategoryChosen);

    EditRolesButton = namedButton(page, QStringLiteral("EditRolesButton"), QStringLiteral("Edit roles list"));
    EditCategoriesButton = namedButton(page, QStringLiteral("EditCategoriesButton"), QStringLiteral("Edit categories"));
    SendEMailButton = namedButton(page, QStringLiteral("SendEMailButton"), QStringLiteral("Send e-mail"));
    SendEMailButton->setToolTip(QStringLiteral("Right click to set up how e-mail is sent"));
    SendEMailButton->installEventFilter(this);
    // Item 0 is the prompt. Items 1 to 5 follow CastList's values, which PrintComboChange relies
    // on.
    PrintCombo = named(new QComboBox(page), "PrintCombo");
    PrintCombo->addItems({PrintPrompt, QStringLiteral("Print by role in role alpha order"),
                          QStringLiteral("Print Name, role, & team"),
                          QStringLiteral("Print name, role, contact info in last name order"),
                          QStringLiteral("Print role, name, contact info in role order"),
                          QStringLiteral("Print e-mail address, name, role")});
    ShadeEdit = named(new QSpinBox(page), "ShadeEdit");
    // Shading runs from 0 to 100 and is saved as a qint16 in ShadeExit.
    ShadeEdit->setRange(0, 100);
    // The filter lets eventFilter save the shade when the box loses focus.
    ShadeEdit->installEventFilter(this);
    connect(EditRolesButton, &QPushButton::clicked, this, [this] { EditRolesButtonClick(); });
    connect(EditCategoriesButton, &QPushButton::clicked, this, [this] { EditCategoriesClick(); });
    connect(SendEMailButton, &QPushButton::clicked, this, [this] { SendEMailClick(); });
    // activated fires again when the same list is chosen after the combo has gone back to its
    // prompt.
    connect(PrintCombo, &QComboBox::activated, this, [this](int index) { PrintComboChange(index); });

    auto* side = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(sort), static_cast<QWidget*>(teams), static_cast<QWidget*>(roles),
                       static_cast<QWidget*>(categories)})
        side->addWidget(w);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(CastGrid, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Navigator);
    for (QPushButton* b : {EditRolesButton, EditCategoriesButton, SendEMailButton})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(PrintCombo);
    bottom->addWidget(new QLabel(QStringLiteral("Line Shading"), page));
    bottom->addWidget(ShadeEdit);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TEventsForm::buildCostumesPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("CostumesPage"));
    CostumeGrid = named(new qel::ui::EditableGrid(page), "CostumeGrid");
    // Both grids edit the same cast table, so a change on one page shows on the other.
    CostumeGrid->setCaption(QStringLiteral("Events"));
    CostumeGrid->setTable(
        cast_,
        {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Role"), QStringLiteral("Team"),
         QStringLiteral("Costume Appointment Date"), QStringLiteral("Costume Appointment Time"),
         QStringLiteral("Costume Fitted"), QStringLiteral("Costume Number"), QStringLiteral("Costume Checked Out"),
         QStringLiteral("Costume Returned")},
        {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Role"), QStringLiteral("Team"),
         QStringLiteral("Fitting Date"), QStringLiteral("Fitting Time"), QStringLiteral("Fitted"),
         QStringLiteral("Number"), QStringLiteral("Checked Out"), QStringLiteral("Returned")});
    // The appointment date and time columns edit as a date and a time.
    CostumeGrid->setDateColumn(QStringLiteral("Costume Appointment Date"));
    CostumeGrid->setTimeColumn(QStringLiteral("Costume Appointment Time"));
    // The three costume flag columns show 1 as Y and 0 as N.
    const QList<qel::ui::EditableGrid::MappedChoice> yesNo = {{QStringLiteral("Y"), 1}, {QStringLiteral("N"), 0}};
    for (const char* flag : {"Costume Fitted", "Costume Checked Out", "Costume Returned"})
        CostumeGrid->setMappedColumn(QLatin1String(flag), yesNo);
    const std::pair<const char*, int> widths[] = {
        {"Last Name", 18}, {"First Name", 16}, {"Role", 25}, {"Team", 6}, {"Costume Appointment Date", 10},
        {"Costume Appointment Time", 10}, {"Costume Fitted", 5}, {"Costume Number", 10}, {"Costume Checked Out", 11},
        {"Costume Returned", 8}};
    for (const auto& [field, chars] : widths)
        CostumeGrid->setColumnWidthChars(QLatin1String(field), chars);

    auto* sort = new QGroupBox(QStringLiteral(" Sort Order "), page);
    rbCostumeLastName = namedRadio(sort, "rbCostumeLastName", QStringLiteral("Last name"));
    rbCostumeAppointment = namedRadio(sort, "rbCostumeAppointment", QStringLiteral("Costume appointment"));
    rbCostumeNumber = namedRadio(sort, "rbCostumeNumber", QStringLiteral("Costume number"));
    // Checked before connecting, so no sort runs at construction. It matches PageChange's choice
    // for this page.
    rbCostumeLastName->setChecked(true);
    auto* sortLayout = new QVBoxLayout(sort);
    // sortId follows the radio order and is passed to CostumeSortChange.
    int sortId = 0;
    for (QRadioButton* b : {rbCostumeLastName, rbCostumeAppointment, rbCostumeNumber}) {
        sortLayout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this, sortId](bool on) {
            if (on)
                CostumeSortChange(sortId);
        });
        ++sortId;
    }
    QGroupBox* fitted = stateGroup(page, QStringLiteral(" Costume Fitted "), QStringLiteral("Costume has been fitted"),
                                   QStringLiteral("Costume not yet fitted"), FittedGroup);
    QGroupBox* checkedOut = stateGroup(page, QStringLiteral(" Costume Checked Out "), QStringLiteral("Checked out"),
                                       QStringLiteral("Not checked out"), CheckedOutGroup);
    QGroupBox* returned = stateGroup(page, QStringLiteral(" Costume Checked In "), QStringLiteral("Checked in"),
                                     QStringLiteral("Not checked in"), ReturnedGroup);
    // idToggled fires for the button turning off and for the one turning on. Only the turn-on call
    // filters, and it reads the state through stateOf.
    connect(FittedGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            FittedChosen(stateOf(FittedGroup));
    });
    // Same pattern as the fitted group, for the checked-out state.
    connect(CheckedOutGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            CheckedOutChosen(stateOf(CheckedOutGroup));
    });
    // Same pattern again, for the returned state, labelled "Checked in" on screen.
    connect(ReturnedGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ReturnedChosen(stateOf(ReturnedGroup));
    });

    // The sort box and the three state groups stack beside the grid, with the grid taking the
    // spare width.
    auto* side = new QVBoxLayout;
    for (QGroupBox* box : {sort, fitted, checkedOut, returned})
        side->addWidget(box);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(CostumeGrid, 1);
    layout->addLayout(side);
    return page;
}

} // namespace qel::modules
