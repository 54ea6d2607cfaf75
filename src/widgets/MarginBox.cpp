/*
 * Builds named inch boxes for page margins and label offsets, each with its own limits and
 * decimals.
 */
#include "widgets/MarginBox.h"

#include "platform/ui/NamedWidget.h"

namespace qel::widgets {

using qel::ui::InchEdit;
using qel::ui::InchLimits;

InchEdit* MakeMarginBox(QWidget* parent, const char* name)
{
    return qel::ui::named(new InchEdit(InchLimits{0.0, 9.99, 2}, parent, InchEdit::BadEntry::PutBack), name);
}

InchEdit* MakeOffsetEdit(QWidget* parent, const char* name)
{
    auto* edit = qel::ui::named(new InchEdit(InchLimits{-9.99, 9.99, 3}, parent), name);
    // Six characters fit the widest offset, for example "-9.999".
    edit->setMaxLength(6);
    return edit;
}

} // namespace qel::widgets
