/*
 * Drives the preview window of a report run. showFinishedPages, called during the run, opens the
 * window at the first finished page and afterwards only passes on the new page count. showWhole
 * then hands the window the whole document, or opens one with it, and either leaves it open on its
 * own or waits for it modally. dialog_ is a QPointer, so it turns null if the window is deleted.
 * closed_ records a close during the run, after which both calls do nothing.
 */
#include "platform/report/RunPreview.h"

#include <QApplication>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/ModalShow.h"

namespace qel::report {

RunPreview::RunPreview(const ReportDocument& drawing, QString title, PreviewLook look, std::function<void()> abort)
    : drawing_(drawing)
    , title_(std::move(title))
    , look_(look)
    , abort_(std::move(abort))
{
}

RunPreview::~RunPreview()
{
    // dialog_ is null when the window is already gone or was handed to itself in showWhole.
    delete dialog_;
}

void RunPreview::show(ReportPreviewDialog* dialog)
{
    dialog_ = dialog;
    opened_ = true;
    if (look_.maximised)
        dialog->setMaximisedAtActualSize();
    if (!look_.staysOpen)
        dialog->setWindowModality(Qt::ApplicationModal);
}

bool RunPreview::showFinishedPages()
{
    const int finished = drawing_.finishedPages();
    if (closed_ || finished == shown_)
        return false;
    shown_ = finished;
    if (opened_) {
        if (dialog_)
            dialog_->showFinishedPages(finished);
        return false;
    }
    auto* dialog = new ReportPreviewDialog(drawing_, title_, QApplication::activeWindow());
    show(dialog);
    // connections_ is the context object, so both connections end when this is destroyed and the
    // lambdas never reach a dead this.
    QObject::connect(dialog, &ReportPreviewDialog::abortRequested, &connections_, [this] { abort_(); });
    QObject::connect(dialog, &QDialog::finished, &connections_, [this] { closed_ = true; });
    dialog->showFinishedPages(finished);
    dialog->show();
    return true;
}

void RunPreview::showWhole(std::shared_ptr<const ReportDocument> whole)
{
    if (closed_ || (opened_ && !dialog_))
        return;
    if (dialog_)
        dialog_->runEnded(std::move(whole));
    else
        show(new ReportPreviewDialog(std::move(whole), title_, QApplication::activeWindow()));
    if (look_.staysOpen) {
        // Its window owns it from now on.
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        dialog_->show();
        // Dropping the pointer keeps the destructor from deleting a window that now deletes itself
        // on close.
        dialog_ = nullptr;
        return;
    }
    qel::ui::showModal(*dialog_);
}

} // namespace qel::report
