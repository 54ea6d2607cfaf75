/*
 * Runs test steps that open modal dialogs, and picks the buttons worth clicking to open them.
 * LookAtWindowOpened catches dialogs in two ways: through the program's modal-show override and
 * through a 20 ms timer that polls the active modal widget. Both routes feed one handler, which
 * shows only the first dialog to the caller and rejects each one.
 */
#include "support/WindowsOpened.h"

#include "platform/ui/ModalShow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace qel::test {

bool LookAtWindowOpened(const std::function<void()>& step, const std::function<void(QDialog&)>& look)
{
    bool first = true;
    const auto seen = [&](QDialog& window) {
        if (first) {
            first = false;
            look(window);
        }
        // Rejects only a window that is still up or not yet marked rejected, so one caught by both
        // routes is not rejected twice.
        if (window.isVisible() || window.result() != QDialog::Rejected)
            window.reject();
    };
    const qel::ui::ModalShowOverride shown([&](QDialog& window) {
        seen(window);
        // Returns what exec() would give: Rejected, after the reject above.
        return window.result();
    });
    // A window shown with its own exec().
    QTimer ownExec;
    QObject::connect(&ownExec, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            seen(*window);
    });
    ownExec.start(20);
    step();
    return !first;
}

std::vector<QAbstractButton*> ClickableButtons(QWidget& window)
{
    static const QRegularExpression passedOver(
        QStringLiteral("close|help|video|exit|abort|print|finish|cancel|^ok|done"), QRegularExpression::CaseInsensitiveOption);
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const bool kind = qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
        const auto* tool = qobject_cast<QToolButton*>(button);
        const auto* push = qobject_cast<QPushButton*>(button);
        const bool menu = (tool && tool->menu()) || (push && push->menu());
        const bool navigator = button->parentWidget() && button->parentWidget()->inherits("qel::widgets::RecordNavigator");
        if (!kind || menu || navigator || button->isCheckable() || !button->isVisible() || !button->isEnabled()
            || button->window() != &window)
            continue;
        // Text is matched with its ampersands removed, so a mnemonic such as E&xit still counts as
        // exit.
        if (passedOver.match(button->objectName()).hasMatch() || passedOver.match(button->text().remove(QLatin1Char('&'))).hasMatch())
            continue;
        buttons.push_back(button);
    }
    return buttons;
}

} // namespace qel::test
