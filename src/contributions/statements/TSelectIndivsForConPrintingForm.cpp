/*
 * A name-picking dialog built on SelectIndividualsForm with its own grid section, and the function
 * that turns its picks into Contributions().SelectedIndividualIDs.
 */
#include "contributions/statements/TSelectIndivsForConPrintingForm.h"

#include "contributions/state/ContributionsState.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"

namespace qel::contributions {

using namespace qel::core;
using namespace qel::members;

TSelectIndivsForConPrintingForm::TSelectIndivsForConPrintingForm(qel::db::Table& individuals, QStringList& chosen,
                                                                 QWidget* parent)
    : SelectIndividualsForm(individuals, chosen, QString::fromLatin1(GridSection), parent)
{
    setObjectName(QStringLiteral("SelectIndivsForConPrintingForm"));
}

bool ChooseStatementGivers(qel::db::Connection& connection, QWidget* owner)
{
    // Cleared first, so a cancel or an empty pick leaves no IDs from an earlier run.
    Contributions().SelectedIndividualIDs.clear();
    qel::db::Table people(connection, *schema::findTable(QStringLiteral("Individuals")));
    QStringList chosen;
    TSelectIndivsForConPrintingForm dialog(people, chosen, owner);
    if (qel::ui::showModal(dialog) != QDialog::Accepted)
        return false;
    for (const QString& id : chosen)
        Contributions().SelectedIndividualIDs << id.toInt();
    return !Contributions().SelectedIndividualIDs.isEmpty();
}

} // namespace qel::contributions
