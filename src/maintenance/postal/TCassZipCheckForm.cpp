/*
 * Runs the zip scan from a window of its own: the one button passes this window's progress bar to
 * RunZipScan and closes the dialog when the scan ends without error. After a failure, the error
 * has been shown and the window stays open, so the scan can be started again.
 */
#include "maintenance/postal/TCassZipCheckForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "maintenance/postal/TZipEditForm.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;

TCassZipCheckForm::TCassZipCheckForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("CassZipCheckForm"));
    setWindowTitle(Caption);
    ProgBar = named(new QProgressBar(this), "ProgBar");
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    BeginScanButton = namedButton(this, QStringLiteral("BeginScanButton"), QStringLiteral("&Begin scan"));
    // As the default button, Begin scan is pressed by Enter.
    BeginScanButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Scanning progress..."), this));
    layout->addWidget(ProgBar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BeginScanButton);
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); },
                             {.buttons = qel::ui::RowButtons::HelpOnly});
    layout->addLayout(buttons);

    connect(BeginScanButton, &QPushButton::clicked, this, [this] { BeginScanButtonClick(); });
}

void TCassZipCheckForm::BeginScanButtonClick()
{
    // Only a scan that ran through closes the window.
    if (RunZipScan(this, connection_, *ProgBar, Caption))
        accept();
}

} // namespace qel::maintenance
