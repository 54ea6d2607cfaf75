#include "widgets/TOutputOptionsForm.h"

#include "widgets/OutputDestinationBox.h"
#include "platform/ui/ModalShow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

using qel::report::Destination;

TOutputOptionsForm::TOutputOptionsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OutputOptionsForm"));
    setWindowTitle(QStringLiteral("Output Options"));
    Destination = new OutputDestinationBox(this);
    Destination->SetDestination(Destination::Preview);
    Copies = new QSpinBox(this);
    Copies->setObjectName(QStringLiteral("Copies"));
    Copies->setRange(1, 99);
    Collate = new QCheckBox(QStringLiteral("Collate"), this);
    Collate->setObjectName(QStringLiteral("Collate"));
    Collate->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Send to:"), Destination);
    layout->addRow(QStringLiteral("Copies:"), Copies);
    layout->addRow(QString(), Collate);
    layout->addRow(buttons);
    // Copies are the printer's; the preview prints through its own dialog.
    const auto followDestination = [this] {
        const bool printer = Destination->Destination() == Destination::Printer;
        Copies->setEnabled(printer);
        Collate->setEnabled(printer && Copies->value() > 1);
    };
    connect(Destination, &QComboBox::currentIndexChanged, this, followDestination);
    connect(Copies, &QSpinBox::valueChanged, this, followDestination);
    followDestination();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

qel::report::PrintCopies TOutputOptionsForm::ChosenCopies() const
{
    return {Copies->value(), Collate->isChecked()};
}

std::optional<qel::report::RunResult> TOutputOptionsForm::Print(QWidget* parent, const QString& fileTitle,
                                                                const qel::report::PageSetup& page,
                                                                const qel::report::ReportRun::Body& body,
                                                                const QString& previewTitle, bool offerRtf)
{
    TOutputOptionsForm options(parent);
    if (offerRtf)
        options.Destination->OfferRtf();
    if (qel::ui::showModal(options) != QDialog::Accepted)
        return std::nullopt;
    OutputDestinationBox& box = *options.Destination;
    box.SetFileTitle(fileTitle);
    box.SetCopies(options.ChosenCopies());
    const QString preview = previewTitle.isEmpty() ? QStringLiteral("Report Preview") : previewTitle;
    const QString title = box.Destination() == Destination::Preview ? preview : QStringLiteral("ReportPrinter Report");
    return box.Run(parent ? parent->windowTitle() : title, title, page, body);
}
