#pragma once

// The application-idle timer of the companion programs: raises applicationIdle once when no key
// press and no mouse-button press or double-click has reached the program for the interval, and
// again only after the next such input and another full interval. Moving the mouse is not use.
// An interval of 0 or less never raises it. The clock can be replaced, so tests need not wait.

#include <QObject>
#include <QTimer>

#include <functional>

namespace qel::companions {

class IdleLogoutTimer : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(IdleLogoutTimer)

public:
    // Milliseconds since some fixed moment.
    using Clock = std::function<qint64()>;

    explicit IdleLogoutTimer(QObject* parent = nullptr);
    ~IdleLogoutTimer() override;

    void setClock(Clock clock);
    void setInterval(qint32 milliseconds);
    qint32 interval() const { return interval_; }
    // Enabling starts a fresh idle period.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // What a key or mouse-button press does: the idle period starts again.
    void noteInput();
    // Raises applicationIdle when the period is over and it has not been raised for it yet.
    void check();

signals:
    void applicationIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();

    Clock clock_;
    QTimer wake_;
    qint32 interval_ = 0;
    bool enabled_ = false;
    bool raised_ = false;
    qint64 lastInput_ = 0;
};

} // namespace qel::companions
