#pragma once

// Keys typed while a modal window opens. Until the new window is active the keyboard still types
// into the window under it, which the new window blocks: the keys would be lost ("Bennett, M" typed
// as gift entry opens), and only those typed later land in the new window. They are held instead
// and, once the window is active, sent to it in the order typed (those typed meanwhile after them),
// so that every key lands in the box that has the focus when the window is shown. The keyboard
// types into the window itself a little before it is told it is active: such a key follows
// those held ("Baker, I" never lands as "ker, BaI"). A key for a message box that the opening
// window shows meanwhile goes to that box as ever. Held keys of a window that closes before it
// is active are dropped.
//
// Keys reach a program as events of its windowing system; on X11 they are held there. Elsewhere,
// or off screen, nothing is held.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace qel::ui {

class OpeningKeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpeningKeys)

public:
    // A key event as the windowing system gives it, and the window it is sent to.
    using SendKey = std::function<void(const QByteArray& event, quintptr window)>;

    // Holds the keys typed until `window` (about to be shown) is active.
    explicit OpeningKeys(QWidget& window);
    // The same with the window's native id and a sender of its own (tests).
    OpeningKeys(QWidget& window, quintptr windowId, SendKey send);
    ~OpeningKeys() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void stop();
    void send(const QByteArray& event);
    // Whether the native window `id` is the modal window shown now (a message box over the opening one).
    static bool isModalWindow(quintptr id);

    QPointer<QWidget> window_;
    quintptr windowId_ = 0;
    SendKey send_;
    bool installed_ = false;
    bool active_ = false;      // the window has been active: keys are sent to it
    QList<QByteArray> held_;   // typed before that, in order
    int inFlight_ = 0;         // sent and not yet come back
};

} // namespace qel::ui
