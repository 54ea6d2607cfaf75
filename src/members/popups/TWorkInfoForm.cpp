/*
 * Shows and edits the "Occupation Info" field of the shared individuals' current row in a plain
 * text box. All the work is in the constructor: the layout, a title naming the person when there
 * is a row, a HeldPerson that watches the shared row, and a FieldBinder that ties the text box to
 * the field. There is no save button; edits reach the shared table through the binder.
 */
#include "members/popups/TWorkInfoForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/HeldPerson.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::named;

TWorkInfoForm::TWorkInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkInfoForm"));
    setWindowTitle(QStringLiteral("Work Information"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    OccMemo = named(new QPlainTextEdit(this), "OccMemo");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OccMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    layout->addLayout(buttons);
    resize(420, 260);

    qel::db::Table& person = *Program().DM->tbIndivInfo;
    // Without a current row the title stays "Work Information".
    if (person.hasRecord())
        setWindowTitle(QStringLiteral("Work info for ") + person.value(QStringLiteral("First Name")).toString()
                       + QLatin1Char(' ') + person.value(QStringLiteral("Last Name")).toString());
    // The person is held and watched before the binder ties the text box to the shared row.
    held_ = std::make_unique<widgets::HeldPerson>(*this, person);
    held_->WatchSharedRow();
    binder_ = new qel::ui::FieldBinder(person, this);
    binder_->bind(OccMemo, QStringLiteral("Occupation Info"));
}

TWorkInfoForm::~TWorkInfoForm() = default;

} // namespace qel::members
