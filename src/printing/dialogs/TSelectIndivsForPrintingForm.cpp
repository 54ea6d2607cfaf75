#include "printing/dialogs/TSelectIndivsForPrintingForm.h"

#include "core/data/TDM.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"

#include <QScopeGuard>

using namespace qel::core;

TSelectIndivsForPrintingForm::TSelectIndivsForPrintingForm(qel::db::Table& individuals, QStringList& chosen,
                                                           QWidget* parent)
    : SelectIndividualsForm(individuals, chosen, QString(), parent)
{
    setObjectName(QStringLiteral("SelectIndivsForPrintingForm"));
}

bool ChooseIndividualsForPrinting(QStringList& chosen, QWidget* owner, const qel::db::Filter& offered)
{
    if (!DM || !DM->tbIndivInfo)
        return false;
    qel::db::Table& people = *DM->tbIndivInfo;
    const qel::db::Filter filter = people.filter();
    const bool filtered = people.isFiltered();
    const QString caption = owner ? owner->windowTitle() : QString();
    if (!offered.isEmpty() && !qel::ui::runShowingErrors(caption, [&] {
            people.setFilter(offered);
            people.setFiltered(true);
        }))
        return false;
    // The shared table has its own filter back however the dialog ends.
    const auto restore = qScopeGuard([&] {
        if (!offered.isEmpty())
            qel::ui::runShowingErrors(caption, [&] {
                people.setFilter(filter);
                people.setFiltered(filtered);
            });
    });
    TSelectIndivsForPrintingForm dialog(people, chosen, owner);
    return qel::ui::showModal(dialog) == QDialog::Accepted && !chosen.isEmpty();
}
