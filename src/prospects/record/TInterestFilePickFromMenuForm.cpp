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

bool TInterestFilePickFromMenuForm::Prepare(int kind, const QString& memo)
{
    const int listKind = kind == ifDecisions ? DecisionsKind : kind == ifMaterials ? MaterialsKind : 0;
    if (!listKind || !TpnPickFromMenuForm::Prepare(listKind))
        return false;
    SetSelections(qel::core::MemoToLines(memo));
    return true;
}

void TInterestFilePickFromMenuForm::Execute(int kind, const QString& memo)
{
    if (Prepare(kind, memo))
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
