#pragma once

// Controls the statement windows share: a drop-down of fixed items, the margin fields (inches
// with two decimals, typed or shown), the message menu, the print column with the window's
// buttons, and the choice of the return address.

#include "contributions/statements/StatementRunChoices.h"
#include "widgets/DestinationGroup.h"
#include "platform/ui/FixedListCombo.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>

namespace qel::widgets {
class PrintColumn;
}
class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace qel::contributions {

using qel::ui::fixedListCombo;

qel::ui::InchEdit* MakeMarginEdit(QWidget* parent, const char* name);
// The typed inches into `value`; a field left empty or unreadable keeps the value. Either way the
// field shows the value again.
void TakeMargin(qel::ui::InchEdit& edit, double& value);

// The "Statement message   " button of a window and its menu: "&Don't use message", "&Before
// financials" and "&After financials" (items 0 to 2, checkable, each calling `chosen` with its
// number), then a separator; the window adds its edit items after it.
struct MessageMenu {
    QPushButton* button = nullptr;
    QMenu* menu = nullptr;
    std::array<QAction*, 3> items{};
};
MessageMenu MakeMessageMenu(QWidget* window, const std::function<void(int item)>& chosen);
// Checks item `item` of `items` and unchecks the others.
void CheckOneOf(std::initializer_list<QAction*> items, int item);

// The print column of a statement window: "&Begin printing" (PrintButton, the default button),
// "&Abort printing", the status row with framed panels and "ProgBar", and the
// " Destination " group (`buttons`) inside the printer box; and the window's buttons one above the
// other: Begin, Abort, `extra`, "Help" (the help's contents) and "Close".
struct RunControls {
    widgets::PrintColumn* column = nullptr;
    QVBoxLayout* buttons = nullptr;
};
RunControls MakeRunControls(QDialog* window, widgets::DestinationButtons buttons, const QList<QPushButton*>& extra);

// The program-wide return address lines from return address `index` of the preferences.
void ChooseReturnAddress(int index);

// Where the message goes by the window's message menu (before the figures, after them or not at all).
StatementMessagePlace MessagePlaceOf(bool before, bool after);

} // namespace qel::contributions
