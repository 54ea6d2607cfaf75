/*
 * Creates the print column shared by the treasurer's report dialogs: a progress bar without text,
 * Begin as the default button, and the disk option set. It then adds the printer box, the
 * destination group and the dialog foot to the caller's layout, in that order.
 */
#include "contributions/deposit/TreasurerColumn.h"

#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"

#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

PrintColumn* AddTreasurerColumn(QDialog* dialog, QVBoxLayout* layout)
{
    // Passed to MakeDialogFoot as the Help button's target.
    constexpr int HelpContents = 1;
    auto* column = new PrintColumn(dialog, {.progressName = "ProgressBar",
                                            .abortCaption = QStringLiteral("&Abort printing"),
                                            .beginName = "BeginButton",
                                            .beginCaption = QStringLiteral("&Begin printing"),
                                            .buttons = {.disk = true}});
    column->Status.progress->setTextVisible(false);
    // Makes Enter anywhere in the dialog start printing.
    column->Begin->setDefault(true);
    layout->addWidget(column->Printer);
    layout->addWidget(column->Destination);
    layout->addLayout(column->MakeDialogFoot(dialog, HelpContents));
    return column;
}

} // namespace qel::contributions
