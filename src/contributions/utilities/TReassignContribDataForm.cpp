/*
 * Two PersonChoice objects hold the person whose giving is moved and the person it moves to, each
 * showing its choice in its own label. The Get Name buttons fill them through FindIndividual.
 * Reassign checks that both are chosen and differ before handing a GivingMove to ReassignGiving.
 * Both choices are cleared when the form is shown and after a successful move, so each
 * reassignment starts from nothing.
 */
#include "contributions/utilities/TReassignContribDataForm.h"

#include "contributions/utilities/GivingMove.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/lookup/NameLookups.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::members;

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

// Puts a name label, stretched to take the spare width, and its Get Name button in one titled box.
QGroupBox* personGroup(QWidget* parent, const QString& title, QLabel* name, QPushButton* button)
{
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    row->addWidget(name, 1);
    row->addWidget(button);
    return group;
}

} // namespace

TReassignContribDataForm::TReassignContribDataForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), FindIndividual([] { return ChooseIndividualInLookup(); }), connection_(connection)
{
    setObjectName(QStringLiteral("ReassignContribDataForm"));
    setWindowTitle(Caption);

    lblCurrentName = named(new QLabel(this), "lblCurrentName");
    lblNewName = named(new QLabel(this), "lblNewName");
    btnGetCurrentName = namedButton(this, QStringLiteral("btnGetCurrentName"), QStringLiteral("Get Name"));
    btnGetNewName = namedButton(this, QStringLiteral("btnGetNewName"), QStringLiteral("Get Name"));
    lblReassigning = named(new QLabel(QStringLiteral("Reassigning data..."), this), "lblReassigning");
    lblReassigning->hide();
    btnReassign = namedButton(this, QStringLiteral("btnReassign"), QStringLiteral("&Reassign"));
    current_ = std::make_unique<PersonChoice>(connection_, lblCurrentName, Caption);
    new_ = std::make_unique<PersonChoice>(connection_, lblNewName, Caption);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personGroup(this, QStringLiteral(" Name contributions data is currently assigned to... "),
                                  lblCurrentName, btnGetCurrentName));
    layout->addWidget(personGroup(this, QStringLiteral(" Assign contributions data to this name... "), lblNewName,
                                  btnGetNewName));
    layout->addWidget(lblReassigning);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReassign);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); }, UtilityHelpAndCloseRow());
    btnHelp = closing.help;
    btnClose = closing.close;
    layout->addLayout(buttons);
    resize(520, 220);

    connect(btnGetCurrentName, &QPushButton::clicked, this, &TReassignContribDataForm::GetCurrentNameClick);
    connect(btnGetNewName, &QPushButton::clicked, this, &TReassignContribDataForm::GetNewNameClick);
    connect(btnReassign, &QPushButton::clicked, this, &TReassignContribDataForm::ReassignClick);
}

TReassignContribDataForm::~TReassignContribDataForm() = default;

// Clearing on each show keeps choices from an earlier use from feeding a later Reassign.
void TReassignContribDataForm::FormShow()
{
    current_->Reset();
    new_->Reset();
}

void TReassignContribDataForm::GetCurrentNameClick()
{
    current_->Pick(FindIndividual);
}

void TReassignContribDataForm::GetNewNameClick()
{
    new_->Pick(FindIndividual);
}

void TReassignContribDataForm::ReassignClick()
{
    // Either name left unchosen stops here, before any comparison of IndivIDs.
    if (!current_->chosen() || !new_->chosen()) {
        prompts().information(Caption, QStringLiteral("You must select BOTH a name to which the data is\r\n"
                                                      " currently assigned, and a new name to which the\r"
                                                      "data will be assigned."));
        return;
    }
    // People are compared by IndivID, so two people with the same name still count as different.
    if (current_->IndivID() == new_->IndivID()) {
        prompts().information(Caption, QStringLiteral("The data is assigned to %1 already: choose another name "
                                                      "to assign it to.")
                                           .arg(current_->Name()));
        return;
    }
    // withEnvelope is left at the value GivingMove gives it.
    GivingMove move;
    move.fromIndiv = current_->IndivID();
    move.fromName = current_->Name();
    move.toIndiv = new_->IndivID();
    move.toFamily = new_->FamilyID();
    move.toName = new_->Name();
    // A false result keeps both choices, so the user can retry without picking again.
    if (!ReassignGiving(Caption, connection_, move, *lblReassigning))
        return;
    // After success both are cleared, so a second click reports the missing names instead of
    // repeating the move.
    current_->Reset();
    new_->Reset();
}

} // namespace qel::contributions
