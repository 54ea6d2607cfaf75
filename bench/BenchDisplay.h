#pragma once

// A display for the benchmarks that time what a user sees: the X display the benchmark runs on,
// else an Xvfb server started for the benchmark's life. The screen is read as the user sees it
// (a rectangle of the root window, every other pixel), and clicks and keys go in through xdotool,
// as a user's do.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// What Xlib names by macros that Qt's headers use as names of their own.
#undef None
#undef Bool
#undef Status
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef FontChange
#undef Expose
#undef Unsorted
#undef CursorShape

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

// A rectangle of the screen, in its pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a rectangle of the screen shows: a fingerprint of its pixels, and its shares of white
// (paper) and of dark pixels (print).
struct ScreenLook {
    quint64 print = 0;
    double white = 0;
    double dark = 0;

    // A page with something printed on it fills the rectangle.
    bool showsPrintedPage() const { return white > 0.4 && dark > 0.0005; }
};

class BenchDisplay {
public:
    // The display of this process's life: DISPLAY where it opens, else a server of our own.
    static BenchDisplay& get()
    {
        static BenchDisplay display;
        return display;
    }

    QString name() const { return name_; }

    // The environment of a program shown on this display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    ScreenLook look(const ScreenArea& area) const
    {
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), area.x, area.y, unsigned(area.width),
                                  unsigned(area.height), AllPlanes, ZPixmap);
        if (!image)
            throw std::runtime_error("the screen could not be read");
        ScreenLook look;
        look.print = 1469598103934665603ull;
        qint64 white = 0;
        qint64 dark = 0;
        qint64 samples = 0;
        for (int y = 0; y < area.height; y += 2)
            for (int x = 0; x < area.width; x += 2) {
                const unsigned long pixel = XGetPixel(image, x, y);
                look.print = (look.print ^ pixel) * 1099511628211ull;
                const int sum = int((pixel >> 16) & 255) + int((pixel >> 8) & 255) + int(pixel & 255);
                white += sum > 740 ? 1 : 0;
                dark += sum < 200 ? 1 : 0;
                ++samples;
            }
        XDestroyImage(image);
        look.white = double(white) / double(std::max<qint64>(1, samples));
        look.dark = double(dark) / double(std::max<qint64>(1, samples));
        return look;
    }

    // Seconds from now until `seen` holds for the area (read every 10 ms); nothing after `limit`
    // seconds. `meanwhile` is called between two readings.
    template <typename Seen, typename Meanwhile>
    std::optional<double> secondsUntil(const ScreenArea& area, const Seen& seen, double limit, const Meanwhile& meanwhile) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < qint64(limit * 1000)) {
            if (seen(look(area)))
                return double(timer.nsecsElapsed()) / 1e9;
            meanwhile();
            QThread::msleep(10);
        }
        return std::nullopt;
    }

    // A click of the first button at a point of the screen, and a key (xdotool's name for it).
    void click(int x, int y) const { xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                              QStringLiteral("click"), QStringLiteral("1")}); }
    void key(const QString& key) const { xdotool({QStringLiteral("key"), key}); }

    ~BenchDisplay()
    {
        if (x_)
            XCloseDisplay(x_);
        if (server_) {
            server_->kill();
            server_->waitForFinished();
        }
    }

private:
    BenchDisplay()
    {
        name_ = qEnvironmentVariable("DISPLAY");
        if (!name_.isEmpty())
            x_ = XOpenDisplay(name_.toLocal8Bit().constData());
        if (!x_)
            startServer();
    }

    void startServer()
    {
        // The first display number nobody holds.
        int number = 90;
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
               || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            ++number;
        name_ = QStringLiteral(":%1").arg(number);
        server_ = std::make_unique<QProcess>();
        server_->start(QStringLiteral("Xvfb"), {name_, QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        if (!server_->waitForStarted())
            throw std::runtime_error("Xvfb could not be started");
        for (int tries = 0; tries < 100 && !x_; ++tries) {
            QThread::msleep(50);
            x_ = XOpenDisplay(name_.toLocal8Bit().constData());
        }
        if (!x_)
            throw std::runtime_error("the display of Xvfb could not be opened");
    }

    void xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished() || tool.exitCode() != 0)
            throw std::runtime_error("xdotool failed");
    }

    QString name_;
    Display* x_ = nullptr;
    std::unique_ptr<QProcess> server_;
};
