/*
 * Shows one person's attendance rows in a read-only grid, built on DatedRowsViewer over the
 * "Attendance" table in individual-ID order. The constructor builds the grid, the navigator, an
 * events combo with a filter button, and Help and Close buttons. FormActivate opens the table if
 * needed and loads the saved grid layout. It also refills the combo from the program's attendance
 * events list and puts the member's name in the title. The filter button switches between
 * filtering on the chosen event and removing that filter. done clears any filter before the dialog
 * closes.
 */
#include "companions/lookup/TluAttendanceForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::companions {

namespace {
// The button's caption doubles as the filter state: while it shows this text, no filter is on.
const QString FilterCaption = QStringLiteral("Filter list");
const QString EventsPrompt = QStringLiteral("Events list");
} // namespace

TluAttendanceForm::TluAttendanceForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent)
    : DatedRowsViewer(connection, individuals, "Attendance", schema::IndivIdOrder, parent)
{
    setObjectName(QStringLiteral("IndAttendance"));
    setWindowTitle(QStringLiteral("Attendance"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    BuildGrid("AttGrid", {QStringLiteral("Event Date"), QStringLiteral("Event")}, {13, 22});

    EventsCombo = qel::ui::named(new QComboBox(this), "EventsCombo");
    EventsCombo->setEditable(true);
    EventsCombo->lineEdit()->setReadOnly(true);
    EventsCombo->setMinimumContentsLength(20);
    FilterButton = qel::ui::namedButton(this, QStringLiteral("FilterButton"), FilterCaption);
    connect(FilterButton, &QPushButton::clicked, this, &TluAttendanceForm::FilterButtonClick);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(EventsCombo, 1);
    filterRow->addWidget(FilterButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); }, {.closeText = QStringLiteral("Close")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Navigator);
    layout->addWidget(Grid, 1);
    layout->addLayout(filterRow);
    layout->addLayout(buttons);
    resize(380, 440);
}

void TluAttendanceForm::FormActivate()
{
    // Only a closed table is opened, so activating the form again does not reopen it.
    if (!table().isOpen())
        table().open();
    UseLayoutFile(FileInFolder(Program().DataPath, QStringLiteral("IndAttGrid.Ini")), QStringLiteral("Att Grid"));
    EventsCombo->clear();
    EventsCombo->addItems(Program().AttendanceEventsPickList);
    // With no index chosen and the prompt shown as text, currentIndex stays -1 until the user
    // picks an event, which FilterButtonClick checks.
    EventsCombo->setCurrentIndex(-1);
    EventsCombo->setEditText(EventsPrompt);
    setWindowTitle(QStringLiteral("Attendance for ") + MemberName());
}

void TluAttendanceForm::FilterButtonClick()
{
    // Any other caption means a filter is on, so this click removes it. An error is shown rather
    // than thrown, and the combo is reset for a new choice.
    if (FilterButton->text() != FilterCaption) {
        qel::ui::runShowingErrors(windowTitle(), [this] { table().setFiltered(false); });
        FilterButton->setText(FilterCaption);
        EventsCombo->setEnabled(true);
        EventsCombo->setCurrentIndex(-1);
        EventsCombo->setEditText(EventsPrompt);
        return;
    }
    if (EventsCombo->currentIndex() < 0) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You need to select an event from\r"
                                                                     "the events list to use as the filter."));
        return;
    }
    try {
        // If either step throws, the error is shown and the caption and combo stay as they were,
        // still matching the unfiltered state.
        table().setFilter(qel::core::TextKeyIs(QStringLiteral("Event"), EventsCombo->currentText()));
        table().setFiltered(true);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(QStringLiteral("Filter Error"), e);
        return;
    }
    EventsCombo->setEnabled(false);
    FilterButton->setText(QStringLiteral("Remove Filter"));
}

void TluAttendanceForm::done(int result)
{
    // The filter is cleared before closing, so the table is left unfiltered. Any error is shown
    // and the close still goes ahead.
    if (table().isOpen())
        qel::ui::runShowingErrors(windowTitle(), [this] { table().setFiltered(false); });
    DatedRowsViewer::done(result);
}

} // namespace qel::companions
