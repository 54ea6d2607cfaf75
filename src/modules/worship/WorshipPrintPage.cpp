#include "modules/worship/WorshipPrintPage.h"

#include "modules/worship/RunningTimes.h"
#include "core/data/TDM.h"
#include "core/settings/TLocalPreferences.h"
#include "widgets/DatasetGrid.h"
#include "widgets/DestinationGroup.h"
#include "widgets/OutputDestinationBox.h"
#include "widgets/PrintStatusRow.h"
#include "widgets/PrinterFontBox.h"
#include "widgets/PrintStatusWidgets.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

const QString Caption = QStringLiteral("Worship Planner");

} // namespace

WorshipPrintPage::WorshipPrintPage(qel::db::Connection& connection, QWidget* parent)
    : QWidget(parent), connection_(connection)
{
    setObjectName(QStringLiteral("PrintPage"));
    OutputFormCombo = named(new QComboBox(this), "OutputFormCombo");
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
    ShadeValueEdit = qel::ui::namedSpinBox(shading, "ShadeValueEdit", 0, 100, GlobalLocalPreferences.LineShade());
    FrequencyEdit = qel::ui::namedSpinBox(shading, "FrequencyEdit", 1, 99, 2);
    auto* shadingLayout = new QGridLayout(shading);
    shadingLayout->addWidget(cbLineShade, 0, 0, 1, 2);
    shadingLayout->addWidget(new QLabel(QStringLiteral("Value"), shading), 1, 0);
    shadingLayout->addWidget(ShadeValueEdit, 1, 1);
    shadingLayout->addWidget(new QLabel(QStringLiteral("Frequency"), shading), 2, 0);
    shadingLayout->addWidget(FrequencyEdit, 2, 1);

    Destination = named(new DestinationGroup(this, {true, false}), "DestinationGroup");
    PrinterBox = named(new PrinterFontBox(this), "PrinterBox");
    const PrintStatusRow statusRow = MakePrintStatusRow(this, "ProgressBar");
    StatusPanel = statusRow.status;
    CountPanel = statusRow.count;
    ProgressBar = statusRow.progress;
    AbortPrintingButton = namedButton(this, QStringLiteral("AbortPrintingButton"), QStringLiteral("&Abort Printing"));
    AbortPrintingButton->setEnabled(false);
    BeginPrintingButton = namedButton(this, QStringLiteral("BeginPrintingButton"), QStringLiteral("Begin &Printing"));
    status_ = std::make_unique<PrintStatusWidgets>(StatusPanel, CountPanel, ProgressBar, AbortPrintingButton);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Output form"), this));
    left->addWidget(OutputFormCombo);
    left->addWidget(SetupNotebook);
    left->addWidget(events, 1);
    QVBoxLayout* right =
        MakePrintColumn({shading, Destination, PrinterBox}, statusRow, AbortPrintingButton, BeginPrintingButton);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboChange(); });
    connect(cbLineShade, &QCheckBox::toggled, ShadeValueEdit, &QWidget::setEnabled);
    connect(cbLineShade, &QCheckBox::toggled, FrequencyEdit, &QWidget::setEnabled);
    connect(AbortPrintingButton, &QPushButton::clicked, this, [this] { AbortPrintingButtonClick(); });
    connect(BeginPrintingButton, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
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
    for (QCheckBox* box : {IndividualsCheck, GroupsCheck, PraiseTeamCheck}) {
        box->setChecked(true);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

void WorshipPrintPage::PageEntered()
{
    EventsChoiceGrid->setDataset(*DM->tbEvents, {QStringLiteral("Event Name"), QStringLiteral("Event Date")});
    EventsChoiceGrid->setColumnWidthChars(0, 22);
    EventsChoiceGrid->setColumnWidthChars(1, 12);
}

void WorshipPrintPage::OutputFormComboChange()
{
    SetupNotebook->setCurrentIndex(std::max(0, OutputFormCombo->currentIndex()));
}

qel::modules::PersonnelChoices WorshipPrintPage::Choices() const
{
    qel::modules::PersonnelChoices choices;
    choices.individuals = IndividualsCheck->isChecked();
    choices.groupsLeaders = GroupsCheck->isChecked();
    choices.praiseTeam = PraiseTeamCheck->isChecked();
    choices.useShading = cbLineShade->isChecked();
    choices.shadePercent = ShadeValueEdit->value();
    choices.frequency = FrequencyEdit->value();
    choices.font = {PrinterBox->Font().family(), PrinterBox->Font().pointSizeF()};
    return choices;
}

void WorshipPrintPage::BeginPrintingButtonClick()
{
    qel::db::Table& events = *DM->tbEvents;
    if (!events.hasRecord()) {
        qel::ui::prompts().information(Caption, QStringLiteral("There is no worship event to print."));
        return;
    }
    try {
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
            if (DM->tbElements->isEditing())
                DM->tbElements->post();
            qel::modules::SetRunningTimes(connection_, eventId);
        } catch (const qel::db::Error& e) {
            qel::ui::showError(Caption, e);
            return;
        }
    }
    const qel::report::Destination destination = Destination->ReportDestination();
    status_->setCountText(QStringLiteral("  Printing"));
    LastRun = OutputDestinationBox::RunTo(
        destination, Caption, QStringLiteral("Report Preview"),
        flowSheet ? QStringLiteral("Event Flow Sheet") : QStringLiteral("Worship Personnel"), qel::modules::WorshipPage(),
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
            currentRun_ = &run;
            const auto forget = qScopeGuard([this] { currentRun_ = nullptr; });
            if (flowSheet) {
                qel::modules::PrintFlowSheet(canvas, &run, connection_, eventId, choices.font);
                return;
            }
            // Abort is offered while the list is drawn, not while it is shown.
            status_->setAbortEnabled(true);
            const auto done = qScopeGuard([this] { status_->setAbortEnabled(false); });
            qel::modules::PrintPersonnelList(canvas, &run, connection_, eventId, choices);
        },
        std::nullopt, PreviewHandler);
    status_->setCountText(QStringLiteral(" Idle"));
    status_->showRunEnd(LastRun);
}

void WorshipPrintPage::AbortPrintingButtonClick()
{
    if (currentRun_)
        currentRun_->abort();
    status_->showAborted();
    BeginPrintingButton->setFocus();
}
