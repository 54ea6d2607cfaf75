/*
 * Builds the button rows that end windows and connects each button to its dialog. addHelpAndClose
 * makes Help and Close in the order the style names, then sets Close's default and whether it
 * accepts or rejects. Both addOkCancel overloads pass their OK action to one shared helper, which
 * lays out the style's buttons in list order.
 */
#include "platform/ui/ButtonRow.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace qel::ui {

HelpAndCloseButtons addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help,
                                    const HelpAndCloseRow& style)
{
    // Made in the order shown, so that Tab visits them from left to right.
    HelpAndCloseButtons made;
    const bool helpFirst = style.order == HelpCloseOrder::HelpFirst;
    // Two passes, the first for whichever button comes first: HelpFirst gives true then false
    // (Help, then Close), CloseFirst gives false then true.
    for (const bool isHelp : {helpFirst, !helpFirst}) {
        // CloseOnly skips the Help pass and HelpOnly skips the Close pass, so that button's
        // pointer stays null.
        if (style.buttons == (isHelp ? RowButtons::CloseOnly : RowButtons::HelpOnly))
            continue;
        QPushButton* button = isHelp ? namedButton(&window, style.helpName, style.helpText, style.enter)
                                     : namedButton(&window, style.closeName, style.closeText, style.enter);
        (isHelp ? made.help : made.close) = button;
        row.addWidget(button, 0, style.alignment);
    }
    if (made.help)
        QObject::connect(made.help, &QPushButton::clicked, &window, std::move(help));
    // With no Close there is nothing to make the default and nothing to end the window with.
    if (!made.close)
        return made;
    if (style.closeDefault == WindowDefault::Yes)
        made.close->setDefault(true);
    if (style.closeRole == CloseRole::Accept)
        QObject::connect(made.close, &QPushButton::clicked, &window, &QDialog::accept);
    else
        QObject::connect(made.close, &QPushButton::clicked, &window, &QDialog::reject);
    return made;
}

namespace {

OkCancelButtons addOkRow(QDialog& dialog, QBoxLayout& row, std::function<void()> pressed, const OkCancelRow& style,
                         std::function<void()> help)
{
    OkCancelButtons made;
    // The stretch goes in before any button, so the buttons sit at the right end of the row.
    row.addStretch();
    for (const OkRowButton kind : style.buttons) {
        QPushButton* button = nullptr;
        switch (kind) {
        case OkRowButton::Ok:
            button = made.ok = namedButton(&dialog, style.okName, style.okText, style.enter);
            if (style.okDefault == WindowDefault::Yes)
                button->setDefault(true);
            QObject::connect(button, &QPushButton::clicked, &dialog, std::move(pressed));
            break;
        case OkRowButton::Cancel:
            button = made.cancel = namedButton(&dialog, style.cancelName, style.cancelText, style.enter);
            QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
            break;
        case OkRowButton::Help:
            button = made.help = namedButton(&dialog, style.helpName, style.helpText, style.enter);
            QObject::connect(button, &QPushButton::clicked, &dialog, std::move(help));
            break;
        }
        row.addWidget(button);
    }
    return made;
}

} // namespace

OkCancelButtons addOkCancel(QDialog& dialog, QBoxLayout& row, std::function<bool()> check, const OkCancelRow& style,
                            std::function<void()> help)
{
    // OK closes the dialog only when the check passes; a false result leaves the dialog open so
    // the user can correct it.
    return addOkRow(
        dialog, row,
        [&dialog, check = std::move(check)] {
            if (check())
                dialog.accept();
        },
        style, std::move(help));
}

OkCancelButtons addOkCancel(QDialog& dialog, QBoxLayout& row, ClosesItself ok, const OkCancelRow& style,
                            std::function<void()> help)
{
    // The click is connected as given, with no accept after it.
    return addOkRow(dialog, row, std::move(ok.click), style, std::move(help));
}

} // namespace qel::ui
