/*
 * Edits visitor head counts in a grid over the data module's shared visitor table. A filter row
 * narrows by event and affiliation, two buttons open the pick-list editors, and a button opens the
 * visitor report. The constructor builds the widgets and sets the EditPickList and OpenReport
 * callbacks. FormShow opens the table unfiltered in date order, sets up the columns and loads the
 * saved grid layout. FilterButtonClick switches between setting and clearing a filter, using the
 * button's text as the state, and FormClose settles unsaved rows before saving the layout.
 */
#include "attendance/visitors/TVisitorAttendanceForm.h"

#include "attendance/reports/AttendanceCounts.h"
#include "attendance/reports/TPrintVisitorAttendanceForm.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/schema/CommonNames.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;
using qel::ui::named;
using qel::ui::namedButton;

namespace qel::attendance {

using qel::core::schema::AffiliationField;

namespace {

// The button text doubles as the filter state: FilterButtonClick reads which of these two texts it
// shows.
const QString SetFilters = QStringLiteral("Set filters");
const QString ClearFilters = QStringLiteral("Clear filters");
const QString DateField = QStringLiteral("Attendance Date");
const QString VisitorEventField = QStringLiteral("Attendance Event");
const QString VisitorsField = QStringLiteral("Number of Visitors");

} // namespace

TVisitorAttendanceForm::TVisitorAttendanceForm(qel::db::Connection& connection, QWidget* parent)
    : PersonGridForm(*Program().DM->tbVisAtt, QString(), parent)
{
    setObjectName(QStringLiteral("VisitorAttendanceForm"));
    setWindowTitle(Caption);
    // Each call opens a new pick-list editor on the given list number, for as long as the call
    // lasts.
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    // The report uses the connection given to the constructor, which is captured by reference,
    // while the grid uses the data module's table.
    OpenReport = [this, &connection] {
        TPrintVisitorAttendanceForm report(connection, this);
        qel::ui::showModal(report);
    };

    // grid_ and navigator_ come from PersonGridForm; here they are only named and placed.
    VisAttGrid = named(grid_, "VisAttGrid");
    VisAttGrid->setCaption(Caption);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));

    auto* filters = new QGroupBox(QStringLiteral(" Filters "), this);
    FilterEventCombo = named(new qel::ui::PickListComboBox(filters), "FilterEventCombo");
    FilterAffiliationCombo = named(new qel::ui::PickListComboBox(filters), "FilterAffiliationCombo");
    // NoSelection shows while the affiliation box is empty.
    FilterAffiliationCombo->lineEdit()->setPlaceholderText(NoSelection);
    for (QComboBox* box : {FilterEventCombo, FilterAffiliationCombo})
        box->setMinimumContentsLength(20);
    FilterButton = namedButton(filters, QStringLiteral("FilterButton"), SetFilters);
    auto* filterGrid = new QGridLayout(filters);
    filterGrid->addWidget(FilterEventCombo, 0, 0);
    filterGrid->addWidget(FilterAffiliationCombo, 0, 1);
    filterGrid->addWidget(FilterButton, 0, 2);

    EditEventsButton = namedButton(this, QStringLiteral("EditEventsButton"), QStringLiteral("Edit attendance events list"));
    EditAffiliationsButton = namedButton(this, QStringLiteral("EditAffiliationsButton"), QStringLiteral("Edit affiliation pick list"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print visitor attendance"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VisAttGrid, 1);
    layout->addWidget(navigator_);
    layout->addWidget(filters);
    auto* lists = new QHBoxLayout;
    lists->addWidget(EditEventsButton);
    lists->addWidget(EditAffiliationsButton);
    lists->addStretch(1);
    layout->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(1); }, qel::ui::plainAcceptingRow()).close;
    layout->addLayout(buttons);
    resize(640, 520);

    connect(FilterButton, &QPushButton::clicked, this, [this] { FilterButtonClick(); });
    // The pick-list id is turned into the editor's number inside guarded, so a failure in either
    // step is reported rather than leaving the click.
    connect(EditEventsButton, &QPushButton::clicked, this,
            [this] { guarded([this] { EditPickList(*EditorNumberOfPickList(PickListId::AttendanceEvents)); }); });
    connect(EditAffiliationsButton, &QPushButton::clicked, this,
            [this] { guarded([this] { EditPickList(*EditorNumberOfPickList(PickListId::Affiliation)); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        // The report opens only when postPending returns true.
        if (postPending())
            guarded([this] { OpenReport(); });
    });
}

TVisitorAttendanceForm::~TVisitorAttendanceForm() = default;

QString TVisitorAttendanceForm::LayoutFile()
{
    return QString(Program().DataPath) + QStringLiteral("VisAttGrid.Ini");
}

void TVisitorAttendanceForm::FormShow()
{
    qel::db::Table& visitors = table();
    guarded([&] {
        // The "Attendance Date Order" index gives the grid its row order.
        visitors.setIndexName(QStringLiteral("Attendance Date Order"));
        // The window opens showing every row, as its "Set filters" button says.
        visitors.setFiltered(false);
        // The table is opened only when needed, because the shared table may already be open.
        if (!visitors.isOpen())
            visitors.open();
    });
    // Fields come first, then captions; the event and affiliation columns keep their field names
    // as captions.
    VisAttGrid->setTable(visitors, {DateField, VisitorEventField, AffiliationField, VisitorsField},
                         {QStringLiteral("Date"), VisitorEventField, AffiliationField, QStringLiteral("# of Visitors")});
    // Counts are entered after the event: "3/5/45" is 1945.
    VisAttGrid->setDateColumn(DateField, qel::text::pastCenturyStart());
    // Both pick columns take the lists as they stand when the form shows.
    VisAttGrid->setPickColumn(VisitorEventField, Program().AttendanceEventsPickList);
    VisAttGrid->setPickColumn(AffiliationField, Program().AffiliationPickList);
    VisAttGrid->setColumnWidthChars(DateField, 13);
    VisAttGrid->setColumnWidthChars(VisitorEventField, 20);
    VisAttGrid->setColumnWidthChars(AffiliationField, 20);
    // Wide enough for its title.
    VisAttGrid->setColumnWidthChars(VisitorsField, 13);
    // The layout place must be set before loadLayout reads it; saveLayout in FormClose writes to
    // the same place.
    setLayoutPlace(LayoutFile(), QStringLiteral("Visitor Attendance Grid"));
    loadLayout();
    // The boxes are cleared first because FormShow may run again after the pick lists were edited.
    FilterEventCombo->clear();
    FilterEventCombo->addItems(Program().AttendanceEventsPickList);
    FilterAffiliationCombo->clear();
    FilterAffiliationCombo->addItems(Program().AffiliationPickList);
    // Empty boxes match the unfiltered table that was just opened.
    emptyFilterBoxes();
}

void TVisitorAttendanceForm::emptyFilterBoxes()
{
    for (QComboBox* box : {FilterEventCombo, FilterAffiliationCombo}) {
        // Both the selection and any typed text are cleared.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void TVisitorAttendanceForm::FilterButtonClick()
{
    qel::db::Table& visitors = table();
    // "Clear filters" on the button means a filter is on: it is turned off, and only when that
    // succeeds are the button and the boxes reset.
    if (FilterButton->text() == ClearFilters) {
        if (!guarded([&] { visitors.setFiltered(false); }))
            return;
        FilterButton->setText(SetFilters);
        emptyFilterBoxes();
        return;
    }
    try {
        // Both texts are trimmed before VisitorFilter builds the filter. The filter is set before
        // filtering is switched on, and on a db error the button keeps "Set filters".
        visitors.setFilter(VisitorFilter(FilterEventCombo->currentText().trimmed(),
                                          FilterAffiliationCombo->currentText().trimmed()));
        visitors.setFiltered(true);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(QStringLiteral("Filter Error"), error);
        return;
    }
    FilterButton->setText(ClearFilters);
}

bool TVisitorAttendanceForm::FormClose()
{
    // When SettleTypedRows returns false, the window stays open and the layout is not saved.
    if (!qel::ui::SettleTypedRows(*this, {&table()}, windowTitle(), QStringLiteral("Save this visitor's attendance?")))
        return false;
    saveLayout();
    return true;
}

} // namespace qel::attendance
