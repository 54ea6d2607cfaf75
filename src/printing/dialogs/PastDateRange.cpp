/*
 * Creates the two named date boxes of a past date range, both parented to `parent` and both set to
 * the same past century start.
 */
#include "printing/dialogs/PastDateRange.h"

#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"

namespace qel::printing {

DateRangeBoxes PastDateRange(QWidget* parent, const QString& fromName, const QString& toName)
{
    const DateRangeBoxes boxes{qel::ui::named(new qel::ui::DateEdit(parent), fromName),
                               qel::ui::named(new qel::ui::DateEdit(parent), toName)};
    for (qel::ui::DateEdit* box : {boxes.first, boxes.second})
        box->setCenturyStart(qel::text::pastCenturyStart());
    return boxes;
}

} // namespace qel::printing
