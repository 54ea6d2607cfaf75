/*
 * Opens the inherited pick-from-menu dialog on one of the two interest-file lists, with the memo's
 * lines already chosen, and shows it modally. Prepare does the checking and the preselection,
 * Execute adds the showing, and Escape with no modifier removes the selected item instead of
 * reaching the base class's key handling.
 */
#include "prospects/record/TInterestFilePickFromMenuForm.h"

#include "core/picklists/PickListText.h"
#include "platform/ui/ModalShow.h"

#include <QKeyEvent>

namespace qel::prospects {

TInterestFilePickFromMenuForm::TInterestFilePickFromMenuForm(QWidget* parent)
    : TpnPickFromMenuForm(parent)
{
    setObjectName(QStringLiteral("InterestFilePickFromMenuForm"));
}

bool TInterestFilePickFromMenuForm::Prepare(qel::core::PickListId list, const QString& memo)
{
    using qel::core::PickListId;
    // Any other list fails before the base Prepare is called, so the base is never set up for it.
    if ((list != PickListId::ifDecisions && list != PickListId::ifMaterials) || !TpnPickFromMenuForm::Prepare(list))
        return false;
    // Done only after the base Prepare succeeded, so the selections land on the list it prepared.
    SetSelections(qel::core::MemoToLines(memo));
    return true;
}

void TInterestFilePickFromMenuForm::Execute(qel::core::PickListId list, const QString& memo)
{
    if (Prepare(list, memo))
        qel::ui::showModal(*this);
}

void TInterestFilePickFromMenuForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        RemoveSelectedItem();
        return;
    }
    TpnPickFromMenuForm::keyPressEvent(event);
}

} // namespace qel::prospects
