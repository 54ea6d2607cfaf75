#include "printing/dialogs/TSelectIndivsForPrintingForm.h"

#include "core/data/TDM.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {

TSelectIndivsForPrintingForm::TSelectIndivsForPrintingForm(qel::db::Table& individuals, QStringList& chosen,
                                                           QWidget* parent)
    : SelectIndividualsForm(individuals, chosen, QString(), parent)
{
    setObjectName(QStringLiteral("SelectIndivsForPrintingForm"));
}

bool ChooseIndividualsForPrinting(QStringList& chosen, QWidget* owner, const qel::db::Filter& offered)
{
    if (!Program().DM)
        return false;
    // A cursor of its own: moving, ordering and filtering the names leaves the shared individuals
    // table, and the windows bound to it (the interest file's member tabs), as they were.
    const qel::db::TableDef* individuals = schema::findTable(QStringLiteral("Individuals"));
    if (!individuals)
        return false;
    qel::db::Table people(Program().DM->QELDatabase(), *individuals);
    const QString caption = owner ? owner->windowTitle() : QString();
    if (!qel::ui::runShowingErrors(caption, [&] {
            if (!offered.isEmpty()) {
                people.setFilter(offered);
                people.setFiltered(true);
            }
            people.open();
        }))
        return false;
    TSelectIndivsForPrintingForm dialog(people, chosen, owner);
    return qel::ui::showModal(dialog) == QDialog::Accepted && !chosen.isEmpty();
}

} // namespace qel::printing
