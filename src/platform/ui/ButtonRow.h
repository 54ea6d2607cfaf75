#pragma once

// The button rows that end many windows: Help and Close, or OK and Cancel.

#include "platform/ui/NamedWidget.h"

#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QDialog;

namespace qel::ui {

// Which of Help and Close comes first, on the screen and for Tab.
enum class HelpCloseOrder { HelpFirst, CloseFirst };

// What Close ends the window with.
enum class CloseRole { Reject, Accept };

// Which of the two buttons the row has.
enum class RowButtons { HelpAndClose, CloseOnly, HelpOnly };

// Whether a button of the row is the window's default, pressed by Enter wherever the focus is.
enum class WindowDefault { No, Yes };

// How a window's Help and Close row differs from the usual one.
struct HelpAndCloseRow {
    QString helpName = QStringLiteral("HelpButton");
    QString closeName = QStringLiteral("CloseButton");
    QString helpText = QStringLiteral("&Help");
    QString closeText = QStringLiteral("&Close");
    HelpCloseOrder order = HelpCloseOrder::HelpFirst;
    CloseRole closeRole = CloseRole::Reject;
    RowButtons buttons = RowButtons::HelpAndClose;
    FocusedEnter enter = FocusedEnter::PassesOn;
    WindowDefault closeDefault = WindowDefault::No;
    Qt::Alignment alignment = {}; // of each button in its row
};

// "Help" and "Close" with no underlined key, Close accepting: the row of the older windows.
inline HelpAndCloseRow plainAcceptingRow(HelpCloseOrder order = HelpCloseOrder::HelpFirst)
{
    return {.helpText = QStringLiteral("Help"),
            .closeText = QStringLiteral("Close"),
            .order = order,
            .closeRole = CloseRole::Accept};
}

// A lone "Close" that accepts the window.
inline HelpAndCloseRow closeAloneRow(const QString& closeName = QStringLiteral("CloseButton"),
                                     FocusedEnter enter = FocusedEnter::PassesOn)
{
    HelpAndCloseRow row = plainAcceptingRow();
    row.closeName = closeName;
    row.buttons = RowButtons::CloseOnly;
    row.enter = enter;
    return row;
}

// OK, accepting the window, then Help.
inline HelpAndCloseRow okAndHelpRow()
{
    return {.closeName = QStringLiteral("OKButton"),
            .closeText = QStringLiteral("OK"),
            .order = HelpCloseOrder::CloseFirst,
            .closeRole = CloseRole::Accept};
}

// The small notices' row: a lone, centred OK that accepts the window and that Enter presses.
inline HelpAndCloseRow noticeOkRow(const QString& okName)
{
    return {.closeName = okName,
            .closeText = QStringLiteral("OK"),
            .closeRole = CloseRole::Accept,
            .buttons = RowButtons::CloseOnly,
            .enter = FocusedEnter::Presses,
            .closeDefault = WindowDefault::Yes,
            .alignment = Qt::AlignHCenter};
}

struct HelpAndCloseButtons {
    QPushButton* help = nullptr;
    QPushButton* close = nullptr;
};

// Makes Help (running `help`, leaving the window open) and Close (ending `window`) in the order
// they are added to `row`; a button the row leaves out is returned as null. Unless `style` says
// otherwise, Enter presses neither.
HelpAndCloseButtons addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help,
                                    const HelpAndCloseRow& style = {});

// The buttons an OK row can hold.
enum class OkRowButton { Ok, Cancel, Help };

// OK, Cancel and Help, left to right: the row of the windows that add Help to OK and Cancel.
inline const std::vector<OkRowButton> OkCancelHelp{OkRowButton::Ok, OkRowButton::Cancel, OkRowButton::Help};

// How a window's OK row differs from the usual "&OK" and "Cancel".
struct OkCancelRow {
    QString okName = QStringLiteral("OKButton");
    QString cancelName = QStringLiteral("CancelButton");
    QString helpName = QStringLiteral("HelpButton");
    QString okText = QStringLiteral("&OK");
    QString cancelText = QStringLiteral("Cancel");
    QString helpText = QStringLiteral("&Help");
    std::vector<OkRowButton> buttons = {OkRowButton::Ok, OkRowButton::Cancel}; // left to right
    WindowDefault okDefault = WindowDefault::Yes;
    FocusedEnter enter = FocusedEnter::PassesOn;
};

// "&OK" and "&Cancel" named OKBtn and CancelBtn, Enter pressing the one that has the focus: the
// row of the log-in and data-set windows.
inline OkCancelRow loginRow(const QString& okName = QStringLiteral("OKBtn"),
                            const QString& okText = QStringLiteral("&OK"))
{
    return {.okName = okName,
            .cancelName = QStringLiteral("CancelBtn"),
            .okText = okText,
            .cancelText = QStringLiteral("&Cancel"),
            .enter = FocusedEnter::Presses};
}

// An OK whose click is the window's own and ends the window itself when it is done.
struct ClosesItself {
    std::function<void()> click;
};

// The buttons made; one the row leaves out is null.
struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// Adds a stretch and the row's buttons to `row`, made in the order shown so that Tab visits
// them from left to right. OK runs `check` and closes the dialog as accepted when it returns
// true; Cancel rejects; Help runs `help` and leaves the window open.
OkCancelButtons addOkCancel(QDialog& dialog, QBoxLayout& row, std::function<bool()> check,
                            const OkCancelRow& style = {}, std::function<void()> help = {});

// The same row, OK only running the window's own click.
OkCancelButtons addOkCancel(QDialog& dialog, QBoxLayout& row, ClosesItself ok, const OkCancelRow& style = {},
                            std::function<void()> help = {});

} // namespace qel::ui
