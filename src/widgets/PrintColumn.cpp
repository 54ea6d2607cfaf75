/*
 * Builds and drives the shared printing controls of a report window: the printer box, the
 * destination group, the status row, and the Abort and Begin buttons. The Make*Layout methods
 * arrange the same widgets in a column, across a page or as a dialog foot. Run() and RunDriven()
 * both pass through holdingBegin(), which keeps Begin off for the run. Meanwhile current_ or
 * abortDriven_ tells AbortClick() what to stop. LastRun and aborted_ outlive the run so that
 * ShowDelivered() can report afterwards.
 */
#include "widgets/PrintColumn.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "widgets/PrinterFontBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace qel::widgets {

using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

PrintColumn::PrintColumn(QWidget* page, const PrintColumnParts& parts)
    : QObject(page),
      Printer(named(new PrinterFontBox(page, QStringLiteral(" Printer "), QStringLiteral("&Select"), parts.fonts),
                    "PrinterBox")),
      Destination(new DestinationGroup(page, parts.buttons)),
      Status(MakePrintStatusRow(page, parts.progressName)),
      Abort(namedButton(page, QString::fromLatin1(parts.abortName), parts.abortCaption, FocusedEnter::Presses)),
      Begin(namedButton(page, QString::fromLatin1(parts.beginName), parts.beginCaption, FocusedEnter::Presses)),
      display_(Status.status, Status.count, Status.progress, Abort)
{
    // Abort serves only while a run's body is drawing; Run switches it on and off.
    Abort->setEnabled(false);
    connect(Abort, &QPushButton::clicked, this, &PrintColumn::AbortClick);
}

QVBoxLayout* PrintColumn::MakeLayout(const QList<QWidget*>& boxes, const QList<QWidget*>& buttons)
{
    auto* column = new QVBoxLayout;
    for (QWidget* box : boxes)
        column->addWidget(box);
    column->addWidget(Printer);
    column->addWidget(Destination);
    column->addStretch(1);
    column->addLayout(Status.layout);
    column->addLayout(buttonRow(buttons, false));
    return column;
}

QVBoxLayout* PrintColumn::MakeWideLayout(const QList<QWidget*>& buttons)
{
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Printer);
    boxes->addWidget(Destination);
    auto* column = new QVBoxLayout;
    column->addLayout(boxes);
    column->addLayout(Status.layout);
    column->addLayout(buttonRow(buttons, true));
    return column;
}

QHBoxLayout* PrintColumn::buttonRow(const QList<QWidget*>& buttons, bool gap) const
{
    auto* row = new QHBoxLayout;
    row->addWidget(Abort);
    for (QWidget* button : buttons)
        row->addWidget(button);
    if (gap)
        row->addStretch(1);
    row->addWidget(Begin);
    return row;
}

QVBoxLayout* PrintColumn::MakeDialogFoot(QDialog* dialog, int helpContext)
{
    auto* foot = new QVBoxLayout;
    foot->addLayout(Status.layout);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : {Abort, Begin})
        row->addWidget(button);
    qel::ui::addHelpAndClose(
        *dialog, *row, [helpContext] { qel::core::ShowHelpContext(helpContext); }, qel::ui::plainAcceptingRow());
    foot->addLayout(row);
    return foot;
}

qel::report::RunResult PrintColumn::Run(ReportRequest request, const qel::report::ReportRun::Body& body)
{
    // A handler the caller put in the request wins over the column's own.
    if (PreviewHandler && !request.preview)
        request.preview = PreviewHandler;
    request.previewLook = Preview;
    holdingBegin([&] {
        LastRun = Destination->Run(request, [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
            current_ = &run;
            run.setAbortHandler([this] { AbortClick(); });
            // The guard clears current_ even when the body throws, so CurrentRun() does not
            // outlast the body.
            const auto forget = qScopeGuard([this] { current_ = nullptr; });
            display_.setAbortEnabled(true);
            body(canvas, run);
        });
    });
    display_.setAbortEnabled(false);
    display_.showRunEnd(*LastRun);
    return *LastRun;
}

void PrintColumn::RunDriven(const std::function<void()>& abort, const std::function<void()>& run)
{
    abortDriven_ = abort;
    const auto forget = qScopeGuard([this] { abortDriven_ = nullptr; });
    holdingBegin(run);
}

void PrintColumn::holdingBegin(const std::function<void()>& run)
{
    // Begin's prior state is restored rather than switched on, so a window that had Begin off
    // keeps it off after the run.
    const bool enabled = Begin->isEnabled();
    Begin->setEnabled(false);
    // This is reset for each run, so ShowDelivered and the focus in the guard reflect only this
    // run's abort.
    aborted_ = false;
    const auto giveBack = qScopeGuard([this, enabled] {
        Begin->setEnabled(enabled);
        if (aborted_)
            Begin->setFocus();
    });
    run();
}

bool PrintColumn::KeepGoing() const
{
    // Outside a run there is nothing to stop, so the answer is true.
    return !current_ || current_->keepGoing();
}

bool PrintColumn::ShowDelivered(const QString& text)
{
    // Returns true for a delivered run even when the text is not shown, as for a file or an
    // aborted run.
    if (!LastRun || LastRun->outcome != qel::report::RunOutcome::Delivered)
        return false;
    // An aborted run keeps saying so.
    if (LastRun->filePath.isEmpty() && !aborted_)
        display_.setStatusText(text);
    return true;
}

void PrintColumn::ChooseSavedPrinting(int destination, const QString& fontName, int fontSize)
{
    Destination->ChooseSaved(destination);
    // Starts from the current font, so an empty face or a zero size leaves that part unchanged.
    QFont font = Printer->Font();
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    if (fontSize > 0)
        font.setPointSize(fontSize);
    Printer->SetFont(font);
}

const QFont& PrintColumn::PrinterFont() const
{
    return Printer->Font();
}

void PrintColumn::AbortClick()
{
    // Run sets current_ and RunDriven sets abortDriven_; whichever is set gets stopped.
    if (current_)
        current_->abort();
    if (abortDriven_)
        abortDriven_();
    display_.showAborted();
    // holdingBegin's guard reads this to give Begin the focus once the run ends.
    aborted_ = true;
    Begin->setFocus();
}

} // namespace qel::widgets
