#include "platform/ui/DropDown.h"

#include <QComboBox>

namespace qel::ui {

void DropDownOnceFocused(QComboBox* box)
{
    if (!box->isVisible())
        return;
    QMetaObject::invokeMethod(
        box,
        [box] {
            if (box->hasFocus())
                box->showPopup();
        },
        Qt::QueuedConnection);
}

} // namespace qel::ui
