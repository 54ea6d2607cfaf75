/*
 * Asks, before a run of envelopes, whether to print the return address and whether envelopes are
 * fed singly or continuously; the caller reads the answers through UseReturnAddress and
 * SingleFeed. The return-address choice is set from GlobalEnvDef's PrintReturnAddress on each show
 * and again after the "Define Envelope Preferences" editor closes. The feed choice starts at
 * Continuous and is not stored anywhere.
 */
#include "members/envelopes/TEnvelopePrintDefinition.h"

#include "core/ProgramState.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::namedRadio;

TEnvelopePrintDefinition::TEnvelopePrintDefinition(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EnvelopePrintDefinition"));
    setWindowTitle(QStringLiteral("Envelope Print Definition"));

    auto* returnBox = new QGroupBox(QStringLiteral(" Return Address "), this);
    // Each pair of radio buttons has its own group box as parent, so each choice is exclusive only
    // within its box.
    rbNoRetAdd = namedRadio(returnBox, "rbNoRetAdd", QStringLiteral("No Return Address"));
    rbUseRetAdd = namedRadio(returnBox, "rbUseRetAdd", QStringLiteral("Use Return Address"));
    auto* returnLayout = new QVBoxLayout(returnBox);
    returnLayout->addWidget(rbNoRetAdd);
    returnLayout->addWidget(rbUseRetAdd);

    auto* feedBox = new QGroupBox(QStringLiteral(" Envelopes "), this);
    rbSingle = namedRadio(feedBox, "rbSingle", QStringLiteral("Single Feed"));
    rbContinuous = namedRadio(feedBox, "rbContinuous", QStringLiteral("Continuous"));
    rbContinuous->setChecked(true);
    auto* feedLayout = new QVBoxLayout(feedBox);
    feedLayout->addWidget(rbSingle);
    feedLayout->addWidget(rbContinuous);

    QPushButton* define = qel::ui::namedButton(this, QStringLiteral("EnvDefButton"), QStringLiteral("Define Envelope Preferences"));
    connect(define, &QPushButton::clicked, this, &TEnvelopePrintDefinition::EnvDefButtonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(define);
    // There is only an OK button, with a check that always passes, so OK always accepts.
    qel::ui::addOkCancel(*this, *buttons, [] { return true; }, {.buttons = {qel::ui::OkRowButton::Ok}});

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(returnBox);
    boxes->addWidget(feedBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

void TEnvelopePrintDefinition::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TEnvelopePrintDefinition::FormActivate()
{
    (Program().GlobalEnvDef.PrintReturnAddress() ? rbUseRetAdd : rbNoRetAdd)->setChecked(true);
}

void TEnvelopePrintDefinition::EnvDefButtonClick()
{
    TEnvelopeDefinitionForm editor(this);
    // The editor may change PrintReturnAddress in memory even when it is closed without saving;
    // FormActivate then ticks the matching choice.
    qel::ui::showModal(editor);
    FormActivate();
}

bool TEnvelopePrintDefinition::UseReturnAddress() const
{
    return rbUseRetAdd->isChecked();
}

bool TEnvelopePrintDefinition::SingleFeed() const
{
    return rbSingle->isChecked();
}

} // namespace qel::members
