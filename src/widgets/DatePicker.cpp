#include "widgets/DatePicker.h"

#include "core/CoreRoutines.h"
#include "platform/ui/NamedWidget.h"

using namespace qel::core;

qel::ui::DateEdit* DatePicker(QWidget* parent, const char* name)
{
    auto* edit = qel::ui::named(new qel::ui::DateEdit(parent), name);
    edit->setDisplayFormat(ShortDateFormat());
    return edit;
}
