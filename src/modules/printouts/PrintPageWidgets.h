#pragma once

// Controls the report pages of the program modules share: a date box for dates that lie behind
// and the check of a date range before a run.

#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Prompts.h"

#include <QString>

namespace qel::modules {

// A two-digit year typed is one gone by.
inline qel::ui::DateEdit* PastDateEdit(QWidget* parent, const QString& name)
{
    auto* edit = new qel::ui::DateEdit(parent);
    edit->setObjectName(name);
    edit->setCenturyStart(qel::text::pastCenturyStart());
    return edit;
}

// Takes what was typed into both boxes; false (after `missing` under `caption`, the focus in the
// starting box) when either holds no date, or a typed text was refused.
inline bool TakeDateRange(qel::ui::DateEdit* start, qel::ui::DateEdit* end, const QString& caption,
                          const QString& missing)
{
    for (qel::ui::DateEdit* box : {start, end})
        if (box->holdsUntakenText() && !box->commit())
            return false;
    if (start->date().isValid() && end->date().isValid())
        return true;
    qel::ui::prompts().information(caption, missing);
    start->setFocus();
    return false;
}

} // namespace qel::modules
