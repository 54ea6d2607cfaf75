/*
 * Builds the worship planner's print page and runs its two printouts. The constructor lays out an
 * output form combo that switches a stacked setup panel, an events grid, the shading controls and
 * the shared print column. PageEntered binds the grid to the events table each time the page is
 * shown. Begin posts pending event edits; for the flow sheet it also posts element edits and
 * stores fresh running times. It then takes a snapshot of the choices and lets the print column's
 * Run call the chosen printer with the selected event's id.
 */
#include "modules/worship/WorshipPrintPage.h"

#include "modules/worship/RunningTimes.h"
#include "core/data/TDM.h"
#include "core/settings/TLocalPreferences.h"
#include "widgets/DatasetGrid.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedSpinBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;

WorshipPrintPage::WorshipPrintPage(qel::db::Connection& connection, QWidget* parent)
    : QWidget(parent), connection_(connection)
{
    setObjectName(QStringLiteral("PrintPage"));
    OutputFormCombo = named(new QComboBox(this), "OutputFormCombo");
    // The item order must match the OutputForm enum and the order of the pages added to
    // SetupNotebook: index 0 is the flow sheet, index 1 the personnel setup.
    OutputFormCombo->addItems({QStringLiteral("Event Flow Sheet"), QStringLiteral("Personnel")});
    SetupNotebook = named(new QStackedWidget(this), "SetupNotebook");
    auto* flowSetup = new QGroupBox(QStringLiteral("Event Flow Sheet"), this);
    auto* flowLayout = new QVBoxLayout(flowSetup);
    flowLayout->addWidget(new QLabel(QStringLiteral("The order of service with running times and the crew's notes.\n"
                                                    "Running times are stored anew when it is printed."),
                                     flowSetup));
    flowLayout->addStretch(1);
    SetupNotebook->addWidget(flowSetup);
    SetupNotebook->addWidget(buildPersonnelSetup());

    auto* events = new QGroupBox(QStringLiteral("Select event"), this);
    EventsChoiceGrid = named(new DatasetGrid(events), "EventsChoiceGrid");
    EventsChoiceGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* eventsLayout = new QVBoxLayout(events);
    eventsLayout->addWidget(EventsChoiceGrid);

    auto* shading = new QGroupBox(this);
    cbLineShade = named(new QCheckBox(QStringLiteral("Use Line Shading"), shading), "cbLineShade");
    cbLineShade->setChecked(true);
    // The shade value runs from 0 to 100 and starts at the local preference; the frequency runs
    // from 1 to 99 and starts at 2.
    ShadeValueEdit = qel::ui::namedSpinBox(shading, "ShadeValueEdit", 0, 100, Program().GlobalLocalPreferences.LineShade());
    FrequencyEdit = qel::ui::namedSpinBox(shading, "FrequencyEdit", 1, 99, 2);
    auto* shadingLayout = new QGridLayout(shading);
    shadingLayout->addWidget(cbLineShade, 0, 0, 1, 2);
    shadingLayout->addWidget(new QLabel(QStringLiteral("Value"), shading), 1, 0);
    shadingLayout->addWidget(ShadeValueEdit, 1, 1);
    shadingLayout->addWidget(new QLabel(QStringLiteral("Frequency"), shading), 2, 0);
    shadingLayout->addWidget(FrequencyEdit, 2, 1);

    Column = new PrintColumn(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Output form"), this));
    left->addWidget(OutputFormCombo);
    left->addWidget(SetupNotebook);
    left->addWidget(events, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    // The left column takes three parts of the width and the print column two; the shading group
    // is placed inside the print column's layout.
    layout->addLayout(Column->MakeLayout({shading}), 2);

    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboChange(); });
    // Unchecking shading only disables the value and frequency boxes; they keep their values, and
    // Choices still reads them.
    connect(cbLineShade, &QCheckBox::toggled, ShadeValueEdit, &QWidget::setEnabled);
    connect(cbLineShade, &QCheckBox::toggled, FrequencyEdit, &QWidget::setEnabled);
    connect(Column->Begin, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    // Called once here, so the setup panel matches the combo's first item before any change signal
    // arrives.
    OutputFormComboChange();
}

WorshipPrintPage::~WorshipPrintPage() = default;

QWidget* WorshipPrintPage::buildPersonnelSetup()
{
    auto* page = new QGroupBox(QStringLiteral("Include..."), this);
    IndividualsCheck = named(new QCheckBox(QStringLiteral("Individuals"), page), "IndividualsCheck");
    GroupsCheck = named(new QCheckBox(QStringLiteral("Groups/Leaders"), page), "GroupsCheck");
    PraiseTeamCheck = named(new QCheckBox(QStringLiteral("PraiseTeam"), page), "PraiseTeamCheck");
    auto* layout = new QVBoxLayout(page);
    // All three kinds of personnel start checked.
    for (QCheckBox* box : {IndividualsCheck, GroupsCheck, PraiseTeamCheck}) {
        box->setChecked(true);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

void WorshipPrintPage::PageEntered()
{
    EventsChoiceGrid->setDataset(*Program().DM->tbEvents, {QStringLiteral("Event Name"), QStringLiteral("Event Date")});
    // The widths are in characters: 22 for the name and 12 for the date.
    EventsChoiceGrid->setColumnWidthChars(0, 22);
    EventsChoiceGrid->setColumnWidthChars(1, 12);
}

void WorshipPrintPage::OutputFormComboChange()
{
    // currentIndex is -1 when the combo has no current item, and the clamp shows the first page
    // then.
    SetupNotebook->setCurrentIndex(std::max(0, OutputFormCombo->currentIndex()));
}

// Copies the page's settings into plain values before printing, so the print callback reads no
// widgets. The font is the print column's printer font, as a family and a point size.
qel::modules::PersonnelChoices WorshipPrintPage::Choices() const
{
    qel::modules::PersonnelChoices choices;
    choices.individuals = IndividualsCheck->isChecked();
    choices.groupsLeaders = GroupsCheck->isChecked();
    choices.praiseTeam = PraiseTeamCheck->isChecked();
    choices.useShading = cbLineShade->isChecked();
    choices.shadePercent = ShadeValueEdit->value();
    choices.frequency = FrequencyEdit->value();
    choices.font = {Column->Printer->Font().family(), Column->Printer->Font().pointSizeF()};
    return choices;
}

void WorshipPrintPage::BeginPrintingButtonClick()
{
    qel::db::Table& events = *Program().DM->tbEvents;
    if (!events.hasRecord()) {
        qel::ui::prompts().information(Caption, QStringLiteral("There is no worship event to print."));
        return;
    }
    try {
        // An event still in edit is posted first, so the printout, which reads the database by id,
        // sees what was typed. A failed post shows its error and nothing is printed.
        if (events.isEditing())
            events.post();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e);
        return;
    }
    const qint32 eventId = events.value(QStringLiteral("Event ID Num")).toInt();
    const bool flowSheet = OutputFormCombo->currentIndex() == ofFlowSheet;
    const qel::modules::PersonnelChoices choices = Choices();
    if (flowSheet) {
        // The sheet shows fresh running times, stored in the elements.
        try {
            // A pending element edit is posted first, so SetRunningTimes works from stored element
            // minutes. Any database error stops before printing.
            if (Program().DM->tbElements->isEditing())
                Program().DM->tbElements->post();
            qel::modules::SetRunningTimes(connection_, eventId);
        } catch (const qel::db::Error& e) {
            qel::ui::showError(Caption, e);
            return;
        }
    }
    Column->Display().setCountText(QStringLiteral("  Printing"));
    const qel::report::RunResult result = Column->Run(
        {.caption = Caption,
         .title = QStringLiteral("Report Preview"),
         .fileTitle = flowSheet ? QStringLiteral("Event Flow Sheet") : QStringLiteral("Worship Personnel"),
         .page = qel::modules::WorshipPage(),
         // The flow sheet is the event's own page, with its comments, elements or not.
         .nothingPrinted = flowSheet ? QString()
                                     : QStringLiteral("No names were found in the worship event with the choices you "
                                                      "selected.\rChoose others to print.")},
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
            // The callback runs inside Run and is handed the run, so the printers can check
            // whether to keep going.
            if (flowSheet)
                qel::modules::PrintFlowSheet(canvas, &run, connection_, eventId, choices.font);
            else
                qel::modules::PrintPersonnelList(canvas, &run, connection_, eventId, choices);
        });
    // The count text returns to Idle only on delivery; any other outcome leaves it showing
    // Printing.
    if (result.outcome == qel::report::RunOutcome::Delivered)
        Column->Display().setCountText(QStringLiteral(" Idle"));
}

} // namespace qel::modules
