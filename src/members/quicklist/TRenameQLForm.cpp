#include "members/quicklist/TRenameQLForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

namespace {
}

TRenameQLForm::TRenameQLForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameQLForm"));
    setWindowTitle(QStringLiteral("Rename or Replicate a Quick List Category"));
    auto* label = new QLabel(QStringLiteral("Enter new category name:"), this);
    NameEdit = named(new QLineEdit(this), "NameEdit");
    NameEdit->setMaxLength(30);
    label->setBuddy(NameEdit);
    OKButton = named(new QPushButton(QStringLiteral("&OK"), this), "OKButton");
    OKButton->setDefault(true);
    CancelButton = namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    HelpButton = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(NameEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &TRenameQLForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
}

TRenameQLForm::~TRenameQLForm() = default;

void TRenameQLForm::OKButtonClick()
{
    // Blanks typed around the name are no part of it; blanks alone are no name.
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You left the Name Edit box blank!"));
        reject();
        return;
    }
    name_ = name;
    accept();
}

std::optional<QString> TRenameQLForm::AskName(QWidget* parent)
{
    TRenameQLForm dialog(parent);
    if (qel::ui::showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

} // namespace qel::members
