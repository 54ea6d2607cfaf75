/*
 * Watches key and mouse-button presses application-wide and raises applicationIdle through a
 * single-shot wake. Each input, each enabling and each new clock restarts the period at
 * lastInput_. schedule arms the wake for the time left, and check either raises the signal,
 * setting raised_ until the next input, or schedules again.
 */
#include "companions/IdleLogoutTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>

namespace qel::companions {

namespace {
qint64 monotonicNow()
{
    // Started at first use, so the clock counts from then; only differences between readings are
    // used.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}
} // namespace

IdleLogoutTimer::IdleLogoutTimer(QObject* parent) : QObject(parent), clock_(monotonicNow)
{
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, &IdleLogoutTimer::check);
    // Without an application object no filter is installed, and only direct calls to noteInput
    // restart the period.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

IdleLogoutTimer::~IdleLogoutTimer()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void IdleLogoutTimer::setClock(Clock clock)
{
    clock_ = std::move(clock);
    // Restarted on the new clock, so no difference ever mixes readings from two clocks.
    lastInput_ = clock_();
}

void IdleLogoutTimer::setInterval(qint32 milliseconds)
{
    interval_ = milliseconds;
    schedule();
}

void IdleLogoutTimer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    raised_ = false;
    lastInput_ = clock_();
    schedule();
}

void IdleLogoutTimer::noteInput()
{
    lastInput_ = clock_();
    raised_ = false;
    schedule();
}

void IdleLogoutTimer::check()
{
    if (!enabled_ || interval_ <= 0 || raised_)
        return;
    const qint64 idle = clock_() - lastInput_;
    if (idle < interval_) {
        schedule();
        return;
    }
    raised_ = true;
    emit applicationIdle();
}

void IdleLogoutTimer::schedule()
{
    if (!enabled_ || interval_ <= 0 || raised_) {
        wake_.stop();
        return;
    }
    const qint64 left = std::max<qint64>(0, interval_ - (clock_() - lastInput_));
    // Wakes are at most a minute and a millisecond apart: with interval 180000 and 30000 ms idle,
    // left is 150000, the wake comes after 60001 ms, and check finds 90001 ms idle and schedules
    // again.
    wake_.start(int(std::min<qint64>(left, 60'000)) + 1);
}

bool IdleLogoutTimer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        // Every widget of the path sees the event; the time is taken once per moment anyway.
        if (enabled_)
            noteInput();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qel::companions
