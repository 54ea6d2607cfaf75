/*
 * Creates a date box under the given parent, names it, and sets it to display the short date
 * format.
 */
#include "widgets/DatePicker.h"

#include "platform/text/ShortDate.h"
#include "platform/ui/NamedWidget.h"

namespace qel::widgets {

qel::ui::DateEdit* DatePicker(QWidget* parent, const char* name)
{
    auto* edit = qel::ui::named(new qel::ui::DateEdit(parent), name);
    edit->setDisplayFormat(qel::text::shortDateFormat());
    return edit;
}

} // namespace qel::widgets
