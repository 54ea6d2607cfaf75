#include "printing/dialogs/TSelectIndivsForPrintingForm.h"

#include "core/data/TDM.h"
#include "platform/ui/ModalShow.h"

using namespace qel::core;

TSelectIndivsForPrintingForm::TSelectIndivsForPrintingForm(qel::db::Table& individuals, QStringList& chosen,
                                                           QWidget* parent)
    : SelectIndividualsForm(individuals, chosen, QString(), parent)
{
    setObjectName(QStringLiteral("SelectIndivsForPrintingForm"));
}

bool ChooseIndividualsForPrinting(QStringList& chosen, QWidget* owner)
{
    if (!DM || !DM->tbIndivInfo)
        return false;
    TSelectIndivsForPrintingForm dialog(*DM->tbIndivInfo, chosen, owner);
    return qel::ui::showModal(dialog) == QDialog::Accepted && !chosen.isEmpty();
}
