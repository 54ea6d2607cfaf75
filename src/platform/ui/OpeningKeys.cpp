/*
 * Works only on X11: from construction until the window has been active and every re-sent key has
 * come back, it reads the raw xcb key events of the whole application. Before activation, keys are
 * copied into held_ and swallowed; on WindowActivate each held key is re-sent to the window
 * through send_ and counted in inFlight_. A key arriving while some are still in flight is re-sent
 * too, so it lines up behind them. When the count reaches zero, a queued stop() removes both
 * filters; a Hide stops at once and drops what is held.
 */
#include "platform/ui/OpeningKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace qel::ui {

namespace {

const QByteArray X11Events = QByteArrayLiteral("xcb_generic_event_t");
constexpr uint8_t SentByAClient = 0x80; // the mark the server puts on an event a client sent

// The program's own display connection sends the key to the window, as the server would have.
void sendToWindow(const QByteArray& event, quintptr window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    // Propagate 0 and the key masks deliver the event to that window only.
    xcb_send_event(connection, 0, xcb_window_t(window), XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                   event.constData());
    // Flushes so the key leaves now rather than with the next request.
    xcb_flush(connection);
}

} // namespace

OpeningKeys::OpeningKeys(QWidget& window) : window_(&window), send_(sendToWindow)
{
    // On other platforms the filters are never installed: nothing is held, and stop() from the
    // destructor only clears held_.
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    // winId() creates the native window if it does not yet exist.
    windowId_ = quintptr(window.winId());
    start();
}

OpeningKeys::OpeningKeys(QWidget& window, quintptr windowId, SendKey send)
    : window_(&window), windowId_(windowId), send_(std::move(send))
{
    start();
}

OpeningKeys::~OpeningKeys()
{
    stop();
}

void OpeningKeys::start()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    window_->installEventFilter(this);
    installed_ = true;
}

void OpeningKeys::stop()
{
    // Cleared before the installed_ check, so a Hide before activation drops every held key.
    held_.clear();
    // installed_ makes stop() idempotent: a queued call after a Hide does nothing.
    if (!installed_)
        return;
    installed_ = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (window_)
        window_->removeEventFilter(this);
}

bool OpeningKeys::isModalWindow(quintptr id)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    // Checking handle() first keeps winId() from creating a native window for a modal window that
    // has none yet.
    return modal && modal->handle() && quintptr(modal->winId()) == id;
}

void OpeningKeys::send(const QByteArray& event)
{
    QByteArray sent = event;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(sent.data());
    // Retargets the copy to the window itself, whichever window the key was typed into.
    key->event = xcb_window_t(windowId_);
    key->child = XCB_NONE;
    // Counted before sending, so the copy coming back is recognised by the test in
    // nativeEventFilter.
    ++inFlight_;
    send_(sent, windowId_);
}

bool OpeningKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!installed_ || eventType != X11Events || !window_)
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = generic->response_type & ~SentByAClient;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // A client-sent key for this window while counting is taken as one of its own copies.
    if ((generic->response_type & SentByAClient) && key->event == windowId_ && inFlight_ > 0) {
        // One the window is sent, back in its turn.
        if (--inFlight_ == 0 && active_)
            QMetaObject::invokeMethod(this, &OpeningKeys::stop, Qt::QueuedConnection);
        // Returned false, so Qt delivers it to the focused box.
        return false;
    }
    const QByteArray event(static_cast<const char*>(message), sizeof(xcb_key_press_event_t));
    if (active_) {
        // Active with nothing in flight: the key passes as usual while the queued stop() is
        // pending.
        if (inFlight_ == 0)
            return false;
        send(event); // typed after those sent: it follows them
        return true;
    }
    // Typed into the window before it is told it is active: at once, unless keys typed before it
    // wait, which it then follows.
    if (key->event == windowId_ ? held_.isEmpty() : isModalWindow(key->event))
        return false;
    held_ << event;
    return true;
}

bool OpeningKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!active_) {
            active_ = true;
            for (const QByteArray& held : std::as_const(held_))
                send(held);
            held_.clear();
            // Nothing was held, so nothing will come back; stop() is queued as in
            // nativeEventFilter.
            if (inFlight_ == 0)
                QMetaObject::invokeMethod(this, &OpeningKeys::stop, Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qel::ui
