#pragma once

#include <QString>

namespace qel::widgets {

// The status panel, count panel, progress bar and "&Abort Printing" button of the print-names
// window, as a run drives them; the window repaints each at once. The default shows nothing.
class PrintStatusDisplay {
public:
    virtual ~PrintStatusDisplay() = default;
    virtual void setStatusText(const QString&) {}
    virtual void setCountText(const QString&) {}
    virtual void setProgressMaximum(int) {}
    virtual void setProgress(int) {}
    virtual void setAbortEnabled(bool) {}
};

} // namespace qel::widgets
