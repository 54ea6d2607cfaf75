/*
 * A dialog with one combo of three e-mail destinations. It is loaded from the local preferences
 * when built. Save writes the chosen index back, saves the preferences to the program's system
 * directory and closes the dialog as accepted.
 */
#include "printing/dialogs/TEMailSetupForm.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qel::printing {

using qel::core::Program;

TEMailSetupForm::TEMailSetupForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EMailSetupForm"));
    setWindowTitle(QStringLiteral("E-Mail setup"));
    combo_ = qel::ui::named(new QComboBox(this), "EMailSetupCombo");
    combo_->addItems({QStringLiteral("Outlook e-mail client"), QStringLiteral("Clipboard/comma as delimiter"),
                      QStringLiteral("Clipboard/semi-colon delimiter")});
    auto* buttons = new QHBoxLayout;
    // SaveButtonClick closes the dialog itself, even after a failed write.
    qel::ui::addOkCancel(*this, *buttons, qel::ui::ClosesItself{[this] { SaveButtonClick(); }},
                         {.okName = QStringLiteral("SaveButton"), .okText = QStringLiteral("&Save")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_);
    layout->addLayout(buttons);
    FormActivate();
}

void TEMailSetupForm::FormActivate()
{
    // The stored destination is used directly as the combo index.
    combo_->setCurrentIndex(Program().GlobalLocalPreferences.EMailDestination());
}

void TEMailSetupForm::SaveButtonClick()
{
    const int index = combo_->currentIndex();
    // An index outside 0..2, such as -1 when nothing is selected, leaves the stored destination as
    // it was. The file is still written.
    if (index >= 0 && index <= 2)
        Program().GlobalLocalPreferences.setEMailDestination(quint8(index));
    if (const qel::core::SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(qel::core::Program().SystemDir); !saved)
        qel::ui::prompts().error(windowTitle(), saved.message);
    // Accepted even after a failed write, because the error has already been shown.
    accept();
}

void OpenEMailSetup(QWidget* parent)
{
    // Built on the stack, so the dialog is destroyed when the modal show returns.
    TEMailSetupForm dialog(parent);
    qel::ui::showModal(dialog);
}

} // namespace qel::printing
