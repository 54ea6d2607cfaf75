#pragma once

// The button rows that end many windows: Help and Close, or OK and Cancel.

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace qel::ui {

// Which of Help and Close comes first, on the screen and for Tab.
enum class HelpCloseOrder { HelpFirst, CloseFirst };

// What Close ends the window with.
enum class CloseRole { Reject, Accept };

// How a window's Help and Close row differs from the usual one.
struct HelpAndCloseRow {
    QString helpName = QStringLiteral("HelpButton");
    QString closeName = QStringLiteral("CloseButton");
    QString helpText = QStringLiteral("&Help");
    QString closeText = QStringLiteral("&Close");
    HelpCloseOrder order = HelpCloseOrder::HelpFirst;
    CloseRole closeRole = CloseRole::Reject;
};

// "Help" and "Close" with no underlined key, Close accepting: the row of the older windows.
inline HelpAndCloseRow plainAcceptingRow(HelpCloseOrder order = HelpCloseOrder::HelpFirst)
{
    return {.helpText = QStringLiteral("Help"),
            .closeText = QStringLiteral("Close"),
            .order = order,
            .closeRole = CloseRole::Accept};
}

struct HelpAndCloseButtons {
    QPushButton* help = nullptr;
    QPushButton* close = nullptr;
};

// Makes Help (running `help`, leaving the window open) and Close (ending `window`) in the order
// they are added to `row`. Enter presses neither.
HelpAndCloseButtons addHelpAndClose(QDialog& window, QBoxLayout& row, std::function<void()> help,
                                    const HelpAndCloseRow& style = {});

// Adds a stretch, OK (the default button) and Cancel to `row`. OK runs `ok` and closes the
// dialog as accepted when it returns true; Cancel rejects. Returns the OK button.
QPushButton* addOkCancel(QDialog& dialog, QBoxLayout& row, std::function<bool()> ok,
                         const QString& okCaption = QStringLiteral("&OK"));

} // namespace qel::ui
