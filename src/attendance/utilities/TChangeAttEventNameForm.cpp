/*
 * Lets the user pick one stored date and event pair and give its attendance rows another date and
 * event. FormShow loads the event pick list and the pairs. A list click copies the chosen pair
 * into the date and event boxes. Make changes checks the input, recounts the pair's rows, asks
 * with that count, runs the update and then reloads the list. pairs_ and the list share one order,
 * so a row number indexes pairs_, and chosen_ keeps its own copy of the pair.
 */
#include "attendance/utilities/TChangeAttEventNameForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkingSigns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::attendance {

using attendancerepairs::EventPair;
using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TChangeAttEventNameForm::TChangeAttEventNameForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ChangeAttEventNameForm"));
    setWindowTitle(Caption);

    lbPairs = named(new QListWidget(this), "lbPairs");
    dtNewDate = named(new qel::ui::DateEdit(this), "dtNewDate");
    cbNewEvent = named(new QComboBox(this), "cbNewEvent");
    // Editable but NoInsert: a typed event is used as typed and never joins the pick list, and the
    // line edit caps it at 20 characters.
    cbNewEvent->setEditable(true);
    cbNewEvent->setInsertPolicy(QComboBox::NoInsert);
    cbNewEvent->lineEdit()->setMaxLength(20);
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // A 0..1 range at value 0 is the idle look; the declined path in MakeChangesClick restores it.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    btnMakeChanges = namedButton(this, QStringLiteral("btnMakeChanges"), QStringLiteral("&Make changes"));
    btnMakeChanges->setDefault(true);

    auto* list = new QGroupBox(QStringLiteral("Current Attendance Events/Dates List"), this);
    (new QVBoxLayout(list))->addWidget(lbPairs);
    auto* change = new QGroupBox(QStringLiteral(" Change to "), this);
    auto* changeLayout = new QFormLayout(change);
    changeLayout->addRow(QStringLiteral("Date"), dtNewDate);
    changeLayout->addRow(QStringLiteral("Event"), cbNewEvent);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnMakeChanges);
    buttons->addStretch(1);
    // CloseRole::Accept makes Close end the dialog as accepted; Help opens help context 0.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); },
        {.helpName = QStringLiteral("btnHelp"),
         .closeName = QStringLiteral("btnClose"),
         .helpText = QStringLiteral("Help"),
         .closeText = QStringLiteral("Close"),
         .closeRole = qel::ui::CloseRole::Accept});
    btnHelp = closing.help;
    btnClose = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(change);
    layout->addWidget(ProgBar);
    layout->addLayout(buttons);
    resize(440, 480);

    // currentRowChanged gives -1 when there is no current row, and PairsListClick ignores that
    // value.
    connect(lbPairs, &QListWidget::currentRowChanged, this, &TChangeAttEventNameForm::PairsListClick);
    connect(btnMakeChanges, &QPushButton::clicked, this, &TChangeAttEventNameForm::MakeChangesClick);
}

void TChangeAttEventNameForm::FormShow()
{
    cbNewEvent->addItems(qel::core::Program().AttendanceEventsPickList);
    FillPairsList();
}

void TChangeAttEventNameForm::FillPairsList()
{
    {
        // Signals are blocked so that clearing the list fires no row change while pairs_ still
        // holds the old pairs.
        const QSignalBlocker quiet(lbPairs);
        lbPairs->clear();
    }
    pairs_.clear();
    // Every reload forgets the choice and empties both boxes, so each change starts from a fresh
    // pick.
    chosen_.reset();
    dtNewDate->setDate({});
    cbNewEvent->setEditText(QString());
    // When the read fails, pairs_ stays empty and the list shows nothing.
    guarded([this] { pairs_ = attendancerepairs::EventPairs(connection_); });
    // Filling the list fires no row change either, so chosen_ stays empty until the user clicks.
    const QSignalBlocker quiet(lbPairs);
    for (const EventPair& pair : std::as_const(pairs_))
        lbPairs->addItem(pair.text());
}

void TChangeAttEventNameForm::PairsListClick(int row)
{
    // Ignores -1 and any row beyond pairs_, so the list and pairs_ can never be read out of step.
    if (row < 0 || row >= pairs_.size())
        return;
    chosen_ = pairs_[row];
    dtNewDate->setDate(chosen_->date);
    cbNewEvent->setEditText(chosen_->event);
}

void TChangeAttEventNameForm::MakeChangesClick()
{
    if (!chosen_) {
        prompts().information(Caption, QStringLiteral("You must first select a date/event from the Attendance List."));
        return;
    }
    // The date comes from the date box and the event from the combo box's current text, so a typed
    // event that is not on the pick list is accepted.
    const EventPair to{dtNewDate->date(), cbNewEvent->currentText()};
    // Both parts are required: an invalid date or an empty event stops here.
    if (!to.date.isValid() || to.event.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You must specify BOTH a date and event."));
        return;
    }
    // The defaulted == compares the same date and exactly the same event text.
    if (to == *chosen_) {
        prompts().information(Caption, QStringLiteral("The new date and event are the ones the rows have already."));
        return;
    }
    // A copy is taken, so the code below works on a fixed pair even if the list is reloaded.
    const EventPair from = *chosen_;
    qint64 count = 0;
    // The rows are recounted from the database rather than trusted from the list, because the
    // pair's rows may have gone since the list was filled.
    if (!guarded([&] { count = attendancerepairs::CountPair(connection_, from); }))
        return;
    // Zero means the list is out of date, so it is reloaded and the pair that has gone disappears.
    if (count == 0) {
        prompts().information(Caption, QStringLiteral("No attendance rows of %1 are left.").arg(from.text()));
        FillPairsList();
        return;
    }
    // The question reads "Change <count> of <from text> to <to text>?", with the count worded by
    // countOf as singular or plural.
    const QString question = QStringLiteral("Change %1 of %2 to %3?")
                                 .arg(countOf(count, QStringLiteral("attendance row"), QStringLiteral("attendance rows")),
                                      from.text(), to.text());
    int changed = 0;
    if (!qel::ui::confirmAndRun(Caption, question, [&] {
            // Progress is set once before and once after the single update, with no steps in
            // between.
            qel::ui::showProgress(*ProgBar, 0, 0);
            changed = attendancerepairs::ChangePair(connection_, from, to);
            qel::ui::showProgress(*ProgBar, changed, changed);
        })) {
        // On the declined path, the bar goes back to its idle 0..1 range and the list is kept.
        ProgBar->setRange(0, 1);
        ProgBar->setValue(0);
        return;
    }
    // The list is reloaded before the message, so it already shows the new pair.
    FillPairsList();
    prompts().information(Caption, QStringLiteral("Finished.\r\r%1 changed.")
                                       .arg(countOf(changed, QStringLiteral("attendance row"), QStringLiteral("attendance rows"))));
}

} // namespace qel::attendance
