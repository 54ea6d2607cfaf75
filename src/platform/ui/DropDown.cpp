/*
 * Queues a check that opens the combo box's list only if the box still has focus and still holds
 * the same text.
 */
#include "platform/ui/DropDown.h"

#include <QComboBox>

namespace qel::ui {

void DropDownOnceFocused(QComboBox* box)
{
    if (!box->isVisible())
        return;
    QMetaObject::invokeMethod(
        box,
        [box, entered = box->currentText()] {
            if (box->hasFocus() && box->currentText() == entered)
                box->showPopup();
        },
        Qt::QueuedConnection);
}

} // namespace qel::ui
