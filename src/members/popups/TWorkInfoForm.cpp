#include "members/popups/TWorkInfoForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Table.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

TWorkInfoForm::TWorkInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkInfoForm"));
    setWindowTitle(QStringLiteral("Work Information"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    OccMemo = named(new QPlainTextEdit(this), "OccMemo");
    CloseButton = namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    CloseButton->setDefault(false);
    HelpButton = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OccMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    buttons->addWidget(HelpButton);
    layout->addLayout(buttons);
    resize(420, 260);

    qel::db::Table& person = *Program().DM->tbIndivInfo;
    if (person.hasRecord())
        setWindowTitle(QStringLiteral("Work info for ") + person.value(QStringLiteral("First Name")).toString()
                       + QLatin1Char(' ') + person.value(QStringLiteral("Last Name")).toString());
    binder_ = new qel::ui::FieldBinder(person, this);
    binder_->bind(OccMemo, QStringLiteral("Occupation Info"));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
}

TWorkInfoForm::~TWorkInfoForm() = default;

} // namespace qel::members
