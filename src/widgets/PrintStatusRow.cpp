/*
 * Builds the status row of a report window and puts its panels back after a run.
 * MakePrintStatusRow makes two sunken labels and a progress bar as children of `parent` and lays
 * them side by side in a new layout that has no parent, so the caller must add it to its own.
 * ShowRunEnd takes the three widgets, any of which may be null, and writes the end state that a
 * RunResult calls for.
 */
#include "widgets/PrintStatusRow.h"

#include "platform/ui/NamedWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace qel::widgets {

using qel::ui::named;

namespace {

// Each panel is a named label with a sunken panel frame, so the row reads as a status bar.
QLabel* sunkenPanel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

void ShowRunEnd(QLabel* status, QLabel* count, QProgressBar* progress, const qel::report::RunResult& result)
{
    // A delivered run leaves the count and the bar as the run left them and shows only the file
    // name, e.g. "/home/u/list.pdf" reads "  Saved to list.pdf", with the native full path as
    // tooltip; a delivered run with no file path changes nothing.
    if (result.outcome == qel::report::RunOutcome::Delivered) {
        if (status && !result.filePath.isEmpty()) {
            const QString path = QDir::toNativeSeparators(result.filePath);
            status->setText(QStringLiteral("  Saved to ") + QFileInfo(path).fileName());
            status->setToolTip(path);
        }
        return;
    }
    // A window with no count panel shows "  Idle" in its status panel.
    if (status && !status->text().contains(QStringLiteral("Aborted")))
        status->setText(count ? QStringLiteral("  Printing Status") : QStringLiteral("  Idle"));
    // Every run that did not deliver puts the count back to "  Idle" and empties the bar, even
    // where the status panel keeps its "Aborted" text.
    if (count)
        count->setText(QStringLiteral("  Idle"));
    if (progress)
        progress->reset();
}

PrintStatusRow MakePrintStatusRow(QWidget* parent, const char* progressName)
{
    PrintStatusRow row;
    row.status = sunkenPanel(parent, "PrintStatusPanel", QStringLiteral("  Printing Status"));
    row.count = sunkenPanel(parent, "PrintCountPanel", QStringLiteral("  Idle"));
    row.progress = named(new QProgressBar(parent), progressName);
    row.layout = new QHBoxLayout;
    // Spare width is shared 2:1:3, so the status takes a third, the count a sixth and the bar
    // half.
    row.layout->addWidget(row.status, 2);
    row.layout->addWidget(row.count, 1);
    row.layout->addWidget(row.progress, 3);
    return row;
}

} // namespace qel::widgets
