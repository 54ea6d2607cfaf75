/*
 * Edits the current person's rows of the shared attendance table in a grid, with a filter by event
 * and a button that edits the events pick list. The grid and navigator come from PersonGridForm;
 * the constructor only names and lays them out. FormShow must run before the grid has a model: it
 * indexes the table by person, links it to the shared individuals, holds the person, opens the
 * table and then binds the columns. FilterButtonClick keeps the filter state in the button's own
 * caption. FormClose settles any typed row, drops the filter, saves the grid layout and hands
 * ActiveModule back to amNamesEntry.
 */
#include "members/popups/TIndAttendanceForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/rules/RecordRules.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The button caption is also the filter state: FilterButtonClick compares it with FilterOn to
// decide whether to switch the filter on or off, so these strings must stay distinct.
const QString FilterOn = QStringLiteral("Filter list");
const QString FilterOff = QStringLiteral("Remove Filter");
// Placeholder shown while the combo's current index is -1; FilterButtonClick refuses to filter in
// that state.
const QString NoEvent = QStringLiteral("Events list");

} // namespace

TIndAttendanceForm::TIndAttendanceForm(QWidget* parent) : PersonGridForm(*Program().DM->tbAttendance, QStringLiteral("Event Date"), parent)
{
    setObjectName(QStringLiteral("IndAttendanceForm"));
    setWindowTitle(QStringLiteral("Attendance"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // AttEventsListClick calls this hook only when it is set, and refills the combo either way.
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };

    // grid_ and navigator_ are built by PersonGridForm over the attendance table; here they are
    // only named and placed.
    AttGrid = named(grid_, "AttGrid");
    AttGrid->setCaption(QStringLiteral("Attendance"));
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    FilterSelectCombo = named(new QComboBox(this), "FilterSelectCombo");
    FilterSelectCombo->setMinimumContentsLength(20);
    FilterButton = namedButton(this, QStringLiteral("FilterButton"), FilterOn);
    AttEventsList = namedButton(this, QStringLiteral("AttEventsList"), QStringLiteral("Edit attendance events list"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AttGrid, 1);
    layout->addWidget(navigator_);
    auto* filter = new QHBoxLayout;
    filter->addWidget(FilterSelectCombo, 1);
    filter->addWidget(FilterButton);
    layout->addLayout(filter);
    layout->addWidget(AttEventsList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    layout->addLayout(buttons);
    resize(420, 460);

    connect(FilterButton, &QPushButton::clicked, this, &TIndAttendanceForm::FilterButtonClick);
    connect(AttEventsList, &QPushButton::clicked, this, &TIndAttendanceForm::AttEventsListClick);
    // A new row starts in its date.
    connect(&RuleRequests(), &RecordRulesNotifier::AttendanceInserted, this,
            [this] {
                // The signal can come before FormShow has given the grid a model. The jump keeps
                // the row but moves to column 0, which is "Event Date" because setTable lists it
                // first.
                if (AttGrid->model())
                    AttGrid->setCurrentIndex(AttGrid->model()->index(AttGrid->currentIndex().row(), 0));
            });
}

TIndAttendanceForm::~TIndAttendanceForm()
{
    releasePerson();
}

QString TIndAttendanceForm::LayoutFile()
{
    // DataPath is joined with no separator, so the file lands in the data folder only if DataPath
    // ends with one.
    return QString(Program().DataPath) + QStringLiteral("IndAttGrid.Ini");
}

void TIndAttendanceForm::FormShow()
{
    // Set before opening, so the module stays amIndAttendance even when the guarded step below
    // fails.
    Program().ActiveModule = amIndAttendance;
    qel::db::Table& attendance = table();
    // The master link is set before open, so the table opens already limited to the current
    // individual. An existing link to the individuals is kept and only a missing or different one
    // is replaced.
    guarded([&] {
        attendance.setIndexName(QStringLiteral("Indiv ID Num Order"));
        const auto link = attendance.masterLink();
        if (!link || link->master != Program().DM->tbIndivInfo)
            attendance.setMasterLink(*Program().DM->tbIndivInfo, IndivIdField);
        holdPerson();
        if (!attendance.isOpen())
            attendance.open();
    });
    // The column order matters: column 0, "Event Date", is where the insert handler in the
    // constructor puts the cursor.
    AttGrid->setTable(attendance, {QStringLiteral("Event Date"), QStringLiteral("Event")});
    // Events attended: "3/5/45" is 1945, never a year still to come.
    AttGrid->setDateColumn(QStringLiteral("Event Date"), qel::text::pastCenturyStart());
    AttGrid->setPickColumn(QStringLiteral("Event"), Program().AttendanceEventsPickList);
    AttGrid->setColumnWidthChars(QStringLiteral("Event Date"), 13);
    AttGrid->setColumnWidthChars(QStringLiteral("Event"), 22);
    setLayoutPlace(LayoutFile(), QStringLiteral("Att Grid"));
    loadLayout();
    fillEvents();
    setWindowTitle(QStringLiteral("Attendance for ") + personName());
}

void TIndAttendanceForm::fillEvents()
{
    // Reloads from the pick list, so items added in AttEventsListClick appear at once; the choice
    // goes back to none.
    FilterSelectCombo->clear();
    FilterSelectCombo->addItems(Program().AttendanceEventsPickList);
    showNoEvent();
}

void TIndAttendanceForm::showNoEvent()
{
    FilterSelectCombo->setPlaceholderText(NoEvent);
    FilterSelectCombo->setCurrentIndex(-1);
}

void TIndAttendanceForm::FilterButtonClick()
{
    qel::db::Table& attendance = table();
    // Any caption other than FilterOn counts as "filter on", so this branch switches the filter
    // off.
    if (FilterButton->text() != FilterOn) {
        // If switching off fails, the caption and the disabled combo are left as they are, so they
        // still match the table.
        if (!guarded([&] { attendance.setFiltered(false); }))
            return;
        FilterButton->setText(FilterOn);
        FilterSelectCombo->setEnabled(true);
        showNoEvent();
        return;
    }
    if (FilterSelectCombo->currentIndex() < 0) {
        qel::ui::prompts().information(windowTitle(),
                                       QStringLiteral("You need to select an event from\rthe events list to use as the filter."));
        return;
    }
    // The event is a bound value, matched by its key: "Church" shows the rows typed "CHURCH" too.
    const QString event = FilterSelectCombo->currentText().left(255);
    // On an error the caption stays FilterOn and the combo stays enabled, so the user can pick
    // again.
    try {
        attendance.setFilter(TextKeyIs(QStringLiteral("Event"), event));
        attendance.setFiltered(true);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(QStringLiteral("Filter Error"), error);
        return;
    }
    // The combo is locked while filtered, so the event it shows stays the one in force.
    FilterSelectCombo->setEnabled(false);
    FilterButton->setText(FilterOff);
}

void TIndAttendanceForm::AttEventsListClick()
{
    if (EditPickList)
        EditPickList(*EditorNumberOfPickList(PickListId::AttendanceEvents));
    fillEvents();
}

bool TIndAttendanceForm::FormClose()
{
    // Typed rows are offered for saving only while personGone() is false. A failed or refused save
    // returns false and keeps the window open.
    if (!personGone()
        && !qel::ui::SettleTypedRows(*this, {&table()}, windowTitle(), QStringLiteral("Save this attendance record?")))
        return false;
    // The shared table is not left filtered for its other users once this window closes.
    guarded([this] { table().setFiltered(false); });
    saveLayout();
    Program().ActiveModule = amNamesEntry;
    return true;
}

} // namespace qel::members
