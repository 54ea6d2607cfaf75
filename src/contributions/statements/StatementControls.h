#pragma once

// Controls the statement windows share: a drop-down of fixed items and the margin fields (inches
// with two decimals, typed or shown).

#include "widgets/PrintStatusRow.h"
#include "platform/ui/FixedListCombo.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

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

// The run controls of a statement window: "&Begin printing" (the default button), "&Abort
// printing" (disabled until a run starts), "Help" and "Close", and the status row with framed
// panels.
struct RunControls {
    QPushButton* print = nullptr;
    QPushButton* abort = nullptr;
    QPushButton* help = nullptr;
    QPushButton* close = nullptr;
    PrintStatusRow status;
};
RunControls MakeRunControls(QWidget* window);

// The program-wide return address lines from return address `index` of the preferences.
void ChooseReturnAddress(int index);
