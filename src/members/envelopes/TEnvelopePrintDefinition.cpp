#include "members/envelopes/TEnvelopePrintDefinition.h"

#include "core/ProgramState.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;

TEnvelopePrintDefinition::TEnvelopePrintDefinition(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EnvelopePrintDefinition"));
    setWindowTitle(QStringLiteral("Envelope Print Definition"));

    auto* returnBox = new QGroupBox(QStringLiteral(" Return Address "), this);
    rbNoRetAdd = named(new QRadioButton(QStringLiteral("No Return Address"), returnBox), "rbNoRetAdd");
    rbUseRetAdd = named(new QRadioButton(QStringLiteral("Use Return Address"), returnBox), "rbUseRetAdd");
    auto* returnLayout = new QVBoxLayout(returnBox);
    returnLayout->addWidget(rbNoRetAdd);
    returnLayout->addWidget(rbUseRetAdd);

    auto* feedBox = new QGroupBox(QStringLiteral(" Envelopes "), this);
    rbSingle = named(new QRadioButton(QStringLiteral("Single Feed"), feedBox), "rbSingle");
    rbContinuous = named(new QRadioButton(QStringLiteral("Continuous"), feedBox), "rbContinuous");
    rbContinuous->setChecked(true);
    auto* feedLayout = new QVBoxLayout(feedBox);
    feedLayout->addWidget(rbSingle);
    feedLayout->addWidget(rbContinuous);

    QPushButton* define = qel::ui::namedButton(this, QStringLiteral("EnvDefButton"), QStringLiteral("Define Envelope Preferences"));
    QPushButton* ok = named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    ok->setDefault(true);
    connect(define, &QPushButton::clicked, this, &TEnvelopePrintDefinition::EnvDefButtonClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(returnBox);
    boxes->addWidget(feedBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(define);
    buttons->addStretch(1);
    buttons->addWidget(ok);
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
