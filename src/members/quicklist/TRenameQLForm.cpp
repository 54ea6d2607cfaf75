/*
 * Shows a small modal dialog that asks for a category name; AskName builds it on the stack, runs
 * it and hands back the trimmed name only when it ended accepted.
 */
#include "members/quicklist/TRenameQLForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;

namespace {
}

TRenameQLForm::TRenameQLForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameQLForm"));
    setWindowTitle(QStringLiteral("Rename or Replicate a Quick List Category"));
    auto* label = new QLabel(QStringLiteral("Enter new category name:"), this);
    NameEdit = named(new QLineEdit(this), "NameEdit");
    // The 30-character limit applies to the text before trimming.
    NameEdit->setMaxLength(30);
    label->setBuddy(NameEdit);
    auto* buttons = new QHBoxLayout;
    // OK only runs OKButtonClick, which itself accepts or rejects the dialog.
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, qel::ui::ClosesItself{[this] { OKButtonClick(); }},
        {.helpText = QStringLiteral("Help"),
         .buttons = qel::ui::OkCancelHelp},
        [] { ShowHelpContext(HelpContext); });
    OKButton = made.ok;
    CancelButton = made.cancel;
    HelpButton = made.help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(NameEdit);
    layout->addLayout(buttons);
}

TRenameQLForm::~TRenameQLForm() = default;

void TRenameQLForm::OKButtonClick()
{
    // Blanks typed around the name are no part of it; blanks alone are no name.
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You left the Name Edit box blank!"));
        // A blank name ends the dialog as rejected, so AskName returns nothing, as after Cancel.
        reject();
        return;
    }
    // name_ is set only here, so Name() holds a value only after OK with text.
    name_ = name;
    accept();
}

std::optional<QString> TRenameQLForm::AskName(QWidget* parent)
{
    TRenameQLForm dialog(parent);
    if (qel::ui::showModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The dialog is a local, so its name is read before it is destroyed.
    return dialog.Name();
}

} // namespace qel::members
