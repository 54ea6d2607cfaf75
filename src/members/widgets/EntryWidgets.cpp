/*
 * Makes a named date box with a calendar popup, shown in the short date format and limited to
 * dates from 1800-01-01 to 9999-12-31.
 */
#include "members/widgets/EntryWidgets.h"

#include "core/CoreRoutines.h"
#include "platform/ui/NamedWidget.h"

QDateEdit* DatePicker(QWidget* parent, const char* name)
{
    auto* edit = qel::ui::named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(ShortDateFormat());
    edit->setMinimumDate(QDate(1800, 1, 1));
    edit->setMaximumDate(QDate(9999, 12, 31));
    return edit;
}
