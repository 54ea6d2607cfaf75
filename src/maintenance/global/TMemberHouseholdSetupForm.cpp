/*
 * Runs the "Member Household Field Setup" window. Its three options (tick all, untick all, or copy
 * "Include Family in Directory") become one or two BulkChange update steps on the family table.
 * The steps are counted together into one question. A "Working..." label is shown for the run. A
 * run that ends Done or NothingToDo closes the window, while a declined or failed one leaves it
 * open for another try.
 */
#include "maintenance/global/TMemberHouseholdSetupForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "maintenance/frame/BulkChange.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::core::schema::FamilyTable;
using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Field names shared by the update steps built in SetButtonClick.
const QString MemberHouseholdField = QStringLiteral("Member Household");
const QString IncludeFamilyField = QStringLiteral("Include Family in Directory");

} // namespace

TMemberHouseholdSetupForm::TMemberHouseholdSetupForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("MemberHouseholdSetupForm"));
    setWindowTitle(Caption);
    auto* options = new QGroupBox(QStringLiteral(" Select an option "), this);
    rbSetAsIncludeInDir = named(new QRadioButton(QStringLiteral("Match Include In Church Directory field"), options),
                                "rbSetAsIncludeInDir");
    rbCheckAll = named(new QRadioButton(QStringLiteral("Check all"), options), "rbCheckAll");
    rbUncheckAll = named(new QRadioButton(QStringLiteral("Uncheck all"), options), "rbUncheckAll");
    // Matching the directory field is the default option.
    rbSetAsIncludeInDir->setChecked(true);
    auto* optionRows = new QVBoxLayout(options);
    optionRows->addWidget(rbSetAsIncludeInDir);
    optionRows->addWidget(rbCheckAll);
    optionRows->addWidget(rbUncheckAll);
    SetButton = namedButton(this, QStringLiteral("SetButton"), QStringLiteral("&Set field"));
    // Off for a group that may not change households.
    SetButton->setEnabled(qel::db::MayPost(connection_, QStringLiteral("FamilyRecords"), {}));
    Label1 = named(new QLabel(QStringLiteral("Working..."), this), "Label1");
    Label1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SetButton);
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    layout->addLayout(buttons);
    layout->addWidget(Label1);

    connect(SetButton, &QPushButton::clicked, this, [this] { SetButtonClick(); });
}

void TMemberHouseholdSetupForm::SetButtonClick()
{
    BulkChange change(connection_);
    QString question;
    if (rbCheckAll->isChecked()) {
        // An empty filter takes every family; BulkChange writes only those not already ticked.
        change.update(FamilyTable, {}, {{MemberHouseholdField, true}});
        question = QStringLiteral("Check \"Member Household\" for %1?");
    } else if (rbUncheckAll->isChecked()) {
        change.update(FamilyTable, {}, {{MemberHouseholdField, false}});
        question = QStringLiteral("Uncheck \"Member Household\" for %1?");
    } else {
        // A family never set for the directory counts as not in it.
        change.update(FamilyTable, Filter::where(IncludeFamilyField, Op::Equal, true), {{MemberHouseholdField, true}});
        change.update(FamilyTable, Filter::where(IncludeFamilyField, Op::NotEqual, true), {{MemberHouseholdField, false}});
        question = QStringLiteral("Set \"Member Household\" to match \"Include Family in Directory\" for %1?");
    }
    Label1->setText(QStringLiteral("Working..."));
    Label1->show();
    // The run blocks the event loop until it ends, so the label is painted now or it would not
    // appear while the run is under way.
    Label1->repaint();
    const auto outcome = change.run(Caption, [&](qint64 count) {
        return question.arg(countOf(count, QStringLiteral("family"), QStringLiteral("families")));
    });
    // Declined or failed: the label is hidden and the window stays open, so the user can pick
    // again.
    if (outcome == BulkChange::Outcome::Declined || outcome == BulkChange::Outcome::Failed) {
        Label1->hide();
        return;
    }
    // Done and NothingToDo both get here, so a run with nothing to change also closes the window,
    // without any message.
    Label1->setText(QStringLiteral("Done."));
    Label1->repaint();
    accept();
}

} // namespace qel::maintenance
