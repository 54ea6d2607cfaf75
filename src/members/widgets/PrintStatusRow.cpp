/*
 * Builds the status label, the count label and the progress bar and lays them out in one row with
 * stretch 2:1:3. The layout has no parent, so the caller must add it.
 */
#include "members/widgets/PrintStatusRow.h"

#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

using qel::ui::named;

PrintStatusRow MakePrintStatusRow(QWidget* parent, const char* progressName)
{
    PrintStatusRow row;
    row.status = named(new QLabel(QStringLiteral("  Printing Status"), parent), "PrintStatusPanel");
    row.count = named(new QLabel(QStringLiteral("  Idle"), parent), "PrintCountPanel");
    row.progress = named(new QProgressBar(parent), progressName);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.status, 2);
    row.layout->addWidget(row.count, 1);
    row.layout->addWidget(row.progress, 3);
    return row;
}
