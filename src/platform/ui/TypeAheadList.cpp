/*
 * Selects the first item starting with the letters typed so far, ignoring case.
 */
#include "platform/ui/TypeAheadList.h"

#include <QApplication>

namespace qel::ui {

void TypeAheadList::keyboardSearch(const QString& search)
{
    if (search.isEmpty()) {
        typed_.clear();
        return;
    }
    // A pause longer than the keyboard input interval starts the search anew.
    if (!sinceKey_.isValid() || sinceKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceKey_.start();
    typed_ += search;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().startsWith(typed_, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
    // With no match, nothing stays current or selected.
    setCurrentItem(nullptr);
    clearSelection();
}

} // namespace qel::ui
