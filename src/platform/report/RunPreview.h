#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace qel::report {

class ReportDocument;
class ReportPreviewDialog;

// How the preview window of a run shows: over the whole screen at 100 %, and modal until it is
// closed (the run returns then) or left open beside its window once the run is over.
struct PreviewLook {
    bool maximised = false;
    bool staysOpen = false;
};

// The preview window of a run to the screen. It opens over the active window as soon as the run
// has finished its first page and takes the later pages as they are finished, while the run goes
// on drawing between the window events it lets through; its "Abort", or closing it, calls `abort`.
// When the run is over it shows the whole document and is waited for. The window still open when
// this goes (a run that failed, was cancelled or printed nobody) closes with it.
class RunPreview {
public:
    RunPreview(const ReportDocument& drawing, QString title, PreviewLook look, std::function<void()> abort);
    ~RunPreview();
    RunPreview(const RunPreview&) = delete;
    RunPreview& operator=(const RunPreview&) = delete;

    // The window opened (and maybe closed since).
    bool opened() const { return opened_; }
    // Shows the pages of the drawing finished since the last call, opening the window at the first
    // one; true when it opened now.
    bool showFinishedPages();
    // The run is over with `whole`, the drawing taken whole: the window, opened now where no page
    // was finished before, shows every page; a modal one is waited for until it closes. Nothing
    // when the window was closed during the run.
    void showWhole(std::shared_ptr<const ReportDocument> whole);

private:
    // The window shown modal to the active one (unless it stays open), maximised where asked.
    void show(ReportPreviewDialog* dialog);

    const ReportDocument& drawing_;
    QString title_;
    PreviewLook look_;
    std::function<void()> abort_;
    QPointer<ReportPreviewDialog> dialog_;
    QObject connections_;  // what the window tells this, for as long as this lasts
    int shown_ = 0;  // finished pages handed to the window
    bool opened_ = false;
    bool closed_ = false;  // closed while the run lasted
};

} // namespace qel::report
