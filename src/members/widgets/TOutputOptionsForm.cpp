/*
 * A modal dialog that asks where a report goes, preset to the preview. Print builds the dialog on
 * the stack and shows it. When the user accepts, Print hands the report run to the chosen
 * destination box. A cancel returns nullopt and nothing runs.
 */
#include "members/widgets/TOutputOptionsForm.h"

#include "members/widgets/OutputDestinationBox.h"
#include "platform/ui/ModalShow.h"

#include <QDialogButtonBox>
#include <QFormLayout>

using qel::report::Destination;

TOutputOptionsForm::TOutputOptionsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OutputOptionsForm"));
    setWindowTitle(QStringLiteral("Output Options"));
    Destination = new OutputDestinationBox(this);
    Destination->SetDestination(Destination::Preview);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Send to:"), Destination);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<qel::report::RunResult> TOutputOptionsForm::Print(QWidget* parent, const QString& fileTitle,
                                                                const qel::report::PageSetup& page,
                                                                const qel::report::ReportRun::Body& body,
                                                                const QString& previewTitle, bool offerRtf)
{
    TOutputOptionsForm options(parent);
    // The RTF destination appears only when the caller asks for it.
    if (offerRtf)
        options.Destination->OfferRtf();
    if (qel::ui::showModal(options) != QDialog::Accepted)
        return std::nullopt;
    OutputDestinationBox& box = *options.Destination;
    // The file title is set after the dialog has closed, before the box runs the report.
    box.SetFileTitle(fileTitle);
    const QString preview = previewTitle.isEmpty() ? QStringLiteral("Report Preview") : previewTitle;
    // With an empty previewTitle and the preview chosen, the title is "Report Preview". Any other
    // destination gets "ReportPrinter Report".
    const QString title = box.Destination() == Destination::Preview ? preview : QStringLiteral("ReportPrinter Report");
    // The first title is the parent's window title when there is a parent, otherwise the same
    // title as the second.
    return box.Run(parent ? parent->windowTitle() : title, title, page, body);
}
