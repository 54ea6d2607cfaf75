/*
 * Builds the controls the statement windows share and small helpers for them. The margin fields
 * are sized for a few characters. The message menu's three checkable items report their index
 * through a callback, and CheckOneOf keeps one of them checked. The run controls stack the print
 * column's Begin and Abort buttons with the window's extra buttons, Help and Close.
 */
#include "contributions/statements/StatementControls.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/envelopes/ReturnAddressList.h"
#include "widgets/MarginBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;
using namespace qel::members;

qel::ui::InchEdit* MakeMarginEdit(QWidget* parent, const char* name)
{
    qel::ui::InchEdit* edit = MakeMarginBox(parent, name);
    // Four characters fit a margin such as "1.25"; the width fits "00.000" plus 12 pixels.
    edit->setMaxLength(4);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    return edit;
}

void TakeMargin(qel::ui::InchEdit& edit, double& value)
{
    if (const std::optional<double> typed = edit.inches())
        value = *typed;
    edit.setInches(value);
}

MessageMenu MakeMessageMenu(QWidget* window, const std::function<void(int item)>& chosen)
{
    MessageMenu made;
    made.button = qel::ui::namedButton(window, QStringLiteral("StatementMessageButton"),
                                       QStringLiteral("Statement message   "));
    // Parented to the button, so Qt deletes the menu with it.
    made.menu = new QMenu(made.button);
    const std::array<std::pair<const char*, const char*>, 3> items = {
        {{"DontUseMessageItem", "&Don't use message"},
         {"BeforeFinancialsItem", "&Before financials"},
         {"AfterFinancialsItem", "&After financials"}}};
    for (int item = 0; item < 3; ++item) {
        QAction* action = qel::ui::named(made.menu->addAction(QString::fromLatin1(items[size_t(item)].second)),
                                         items[size_t(item)].first);
        action->setCheckable(true);
        // `window` is the connection's context, so the connection ends when the window is
        // destroyed; `chosen` and `item` are copied into the lambda.
        QObject::connect(action, &QAction::triggered, window, [chosen, item] { chosen(item); });
        made.items[size_t(item)] = action;
    }
    made.menu->addSeparator();
    made.button->setMenu(made.menu);
    return made;
}

void CheckOneOf(std::initializer_list<QAction*> items, int item)
{
    // Position counter: for item 1 of three actions, only the second is checked. An item outside
    // the list unchecks them all.
    int at = 0;
    for (QAction* action : items)
        action->setChecked(at++ == item);
}

RunControls MakeRunControls(QDialog* window, DestinationButtons buttons, const QList<QPushButton*>& extra)
{
    // The windows have no help topic of their own.
    constexpr int HelpContents = 1;
    using qel::ui::namedButton;
    RunControls made;
    made.column = new PrintColumn(window, {.progressName = "ProgBar",
                                           .abortCaption = QStringLiteral("&Abort printing"),
                                           .beginName = "PrintButton",
                                           .beginCaption = QStringLiteral("&Begin printing"),
                                           .buttons = buttons});
    // As the default button, Begin is pressed by Enter.
    made.column->Begin->setDefault(true);
    // The Destination group sits in row 2 of the printer box's grid, spanning two columns.
    made.column->Printer->Grid()->addWidget(made.column->Destination, 2, 0, 1, 2);
    for (QLabel* panel : {made.column->Status.status, made.column->Status.count})
        panel->setFrameShape(QFrame::StyledPanel);
    made.buttons = new QVBoxLayout;
    made.buttons->addWidget(made.column->Begin);
    made.buttons->addWidget(made.column->Abort);
    for (QPushButton* button : extra)
        made.buttons->addWidget(button);
    qel::ui::addHelpAndClose(
        *window, *made.buttons, [] { qel::core::ShowHelpContext(HelpContents); }, qel::ui::plainAcceptingRow());
    // The stretch below keeps the buttons packed at the top of the column.
    made.buttons->addStretch(1);
    return made;
}

void ChooseReturnAddress(int index)
{
    const ReturnAddress lines = ReturnAddressOf(index);
    // Copies line by line, so ReturnAddressLines must have room for every line of the chosen
    // address.
    for (size_t line = 0; line < lines.size(); ++line)
        qel::core::Program().ReturnAddressLines[line] = lines[line];
}

StatementMessagePlace MessagePlaceOf(bool before, bool after)
{
    // Before wins when both flags are set: (true, true) gives Before, (false, true) gives After
    // and (false, false) gives None.
    return before ? StatementMessagePlace::Before : after ? StatementMessagePlace::After : StatementMessagePlace::None;
}

} // namespace qel::contributions
