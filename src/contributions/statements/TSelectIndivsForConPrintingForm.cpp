#include "contributions/statements/TSelectIndivsForConPrintingForm.h"

#include "contributions/statements/StatementOptions.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"

namespace qel::contributions {

using namespace qel::core;

TSelectIndivsForConPrintingForm::TSelectIndivsForConPrintingForm(qel::db::Table& individuals, QStringList& chosen,
                                                                 QWidget* parent)
    : SelectIndividualsForm(individuals, chosen, QString::fromLatin1(GridSection), parent)
{
    setObjectName(QStringLiteral("SelectIndivsForConPrintingForm"));
}

bool ChooseStatementGivers(qel::db::Connection& connection, QWidget* owner)
{
    SelectedIndividualIDs.clear();
    qel::db::Table people(connection, *schema::findTable(QStringLiteral("Individuals")));
    QStringList chosen;
    TSelectIndivsForConPrintingForm dialog(people, chosen, owner);
    if (qel::ui::showModal(dialog) != QDialog::Accepted)
        return false;
    for (const QString& id : chosen)
        SelectedIndividualIDs << id.toInt();
    return !SelectedIndividualIDs.isEmpty();
}

} // namespace qel::contributions
