/*
 * A dialog for picking one of three bulk marking actions, plus two dates for the period action,
 * which then runs RunRegularContributorSetup on the data module's database. The constructor builds
 * the radio buttons, date pickers, a hidden working label and progress bar, and the Execute, Help
 * and Close buttons. FormShow resets the period each time the window shows. ExecuteButtonClick
 * takes typed dates, shows the busy indicators, runs the action under guarded, reports an empty
 * period and closes the dialog.
 */
#include "contributions/setup/TRegularContributorSetupForm.h"

#include "contributions/giving/ContribDates.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Permissions.h"
#include "widgets/DatePicker.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;

const QString TRegularContributorSetupForm::Caption = QStringLiteral("Regular Contributor Setup");
const QString TRegularContributorSetupForm::NoGiversMessage =
    QStringLiteral("No names have contributed during the period you specified.");

TRegularContributorSetupForm::TRegularContributorSetupForm(QWidget* parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("RegularContributorSetupForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    ClearAllButton = named(new QRadioButton(QStringLiteral("&Clear the Regular Contributor field in all names"), this),
                           "ClearAllButton");
    SetAllButton = named(new QRadioButton(QStringLiteral("Set &all names to be marked as Regular Contributors"), this),
                         "SetAllButton");
    SetByPeriodButton = named(
        new QRadioButton(QStringLiteral("Set all names &who have contributed within specified"), this), "SetByPeriodButton");
    // Clear-all starts checked, matching chosenAction's fallback when neither other button is
    // checked.
    ClearAllButton->setChecked(true);
    FromDateEdit = DatePicker(this, "FromDateEdit");
    ToDateEdit = DatePicker(this, "ToDateEdit");
    WorkingLabel = named(new QLabel(QStringLiteral("Performing requested setup..."), this), "WorkingLabel");
    // The working label and the progress bar stay hidden until Execute runs.
    WorkingLabel->hide();
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    ProgressBar->hide();
    // Execute is the only control wired here; Help and Close come from addHelpAndClose below.
    ExecuteButton = namedButton(this, QStringLiteral("ExecuteButton"), QStringLiteral("  &Execute selected setup"));
    // Off for a group that may not mark people.
    ExecuteButton->setEnabled(
        qel::db::MayPost(Program().DM->QELDatabase(), QStringLiteral("Individuals"), {QStringLiteral("Regular Contributor")}));

    auto* period = new QHBoxLayout;
    // The date row is indented by 24 beneath the radio buttons.
    period->addSpacing(24);
    auto* from = new QLabel(QStringLiteral("&From"), this);
    // The buddies let the &From and &thru mnemonics move focus into their date boxes.
    from->setBuddy(FromDateEdit);
    auto* to = new QLabel(QStringLiteral("&thru"), this);
    to->setBuddy(ToDateEdit);
    period->addWidget(from);
    period->addWidget(FromDateEdit);
    period->addWidget(to);
    period->addWidget(ToDateEdit);
    period->addWidget(new QLabel(QStringLiteral("dates as Regular Contributors"), this));
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ExecuteButton);
    buttons->addStretch(1);
    // Help and Close are added to the same row as Execute, after its stretch; Help opens
    // HelpContext.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.helpText = QStringLiteral("Help"),
         .closeText = QStringLiteral("Close")});
    HelpButton = closing.help;
    CloseButton = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ClearAllButton);
    layout->addWidget(SetAllButton);
    layout->addWidget(SetByPeriodButton);
    layout->addLayout(period);
    layout->addWidget(WorkingLabel);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    connect(ExecuteButton, &QPushButton::clicked, this, &TRegularContributorSetupForm::ExecuteButtonClick);
}

TRegularContributorSetupForm::~TRegularContributorSetupForm() = default;

void TRegularContributorSetupForm::FormShow()
{
    // The period is reset on every showing, so dates typed in an earlier showing are not kept.
    FromDateEdit->setDate(FirstOfThisYear());
    ToDateEdit->setDate(QDate::currentDate());
    // The focus goes to Close rather than Execute.
    CloseButton->setFocus();
}

tRegularSetup TRegularContributorSetupForm::chosenAction() const
{
    // Set all is checked before by period; when neither is checked the action is ClearAll.
    if (SetAllButton->isChecked())
        return tRegularSetup::SetAll;
    if (SetByPeriodButton->isChecked())
        return tRegularSetup::SetByPeriod;
    return tRegularSetup::ClearAll;
}

bool TRegularContributorSetupForm::ExecuteButtonClick()
{
    // A date still being typed is taken (or refused) first.
    for (qel::ui::DateEdit* box : {FromDateEdit, ToDateEdit})
        if (box->holdsUntakenText() && !box->commit())
            return false;
    // The indicators appear before the run, which holds the call until it returns.
    WorkingLabel->show();
    // A range of 0 to 0 makes QProgressBar a busy indicator without a percentage.
    ProgressBar->setRange(0, 0);
    ProgressBar->show();
    tRegularSetupResult result;
    // `result` is assigned only when the run returns, so on a throw it keeps its defaults and
    // NoGivers stays false.
    const bool done = guarded([&] {
        // The hourglass object is scoped to the lambda, so it lives only while the run does.
        const qel::ui::HourglassCursor busy;
        // Both dates are passed for every action; only SetByPeriod uses them.
        result = RunRegularContributorSetup(Program().DM->QELDatabase(), chosenAction(), FromDateEdit->date(), ToDateEdit->date());
    });
    // A range of 0 to 1 at value 1 stops the busy animation and shows a full bar.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(1);
    // The empty-period message is shown only after a run that completed.
    if (done && result.NoGivers)
        qel::ui::prompts().information(Caption, NoGiversMessage);
    // The dialog closes whether or not the run succeeded; the return value tells the caller which.
    accept();
    return done;
}

} // namespace qel::contributions
