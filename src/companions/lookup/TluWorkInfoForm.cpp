/*
 * Shows the current main-window member's "Occupation Info" in a read-only text box bound to the
 * individuals table. The window title carries the member's first and last names. The buttons are
 * Help and Close, with Close placed first.
 */
#include "companions/lookup/TluWorkInfoForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::companions {

TluWorkInfoForm::TluWorkInfoForm(qel::db::Table& individuals, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkInfo"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    // The names are read once, when the dialog is built. If the individuals table moves later, the
    // bound text changes but the title does not.
    setWindowTitle(QStringLiteral("Work info for ") + individuals.value(QStringLiteral("First Name")).toString()
                   + QLatin1Char(' ') + individuals.value(QStringLiteral("Last Name")).toString());
    InfoMemo = qel::ui::named(new QPlainTextEdit(this), "InfoMemo");
    InfoMemo->setReadOnly(true);
    // The binder is parented to the dialog, so it goes with the dialog. It reads the main window's
    // individuals table directly.
    auto* binder = new qel::ui::FieldBinder(individuals, this);
    binder->bind(InfoMemo, QStringLiteral("Occupation Info"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.closeText = QStringLiteral("Close"),
         .order = qel::ui::HelpCloseOrder::CloseFirst});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InfoMemo, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

} // namespace qel::companions
