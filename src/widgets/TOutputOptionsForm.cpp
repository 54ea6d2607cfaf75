/*
 * Builds a modal dialog with a destination group, a copies spin box and a collate check box; Print
 * shows it and hands the chosen destination, titles, page and copy settings to the group's Run.
 * Copies and Collate follow the printer button and the copy count, so each is enabled only where
 * it applies. A cancelled dialog returns nothing, and nothing is drawn.
 */
#include "widgets/TOutputOptionsForm.h"

#include "widgets/DestinationGroup.h"
#include "platform/ui/ModalShow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>

namespace qel::widgets {

TOutputOptionsForm::TOutputOptionsForm(QWidget* parent, bool offerRtf)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OutputOptionsForm"));
    setWindowTitle(QStringLiteral("Output Options"));
    Destination = new DestinationGroup(this, {.rtf = offerRtf});
    Copies = new QSpinBox(this);
    Copies->setObjectName(QStringLiteral("Copies"));
    // At least one copy; with exactly one, collating means nothing, so Collate is then disabled.
    Copies->setRange(1, 99);
    Collate = new QCheckBox(QStringLiteral("Collate"), this);
    Collate->setObjectName(QStringLiteral("Collate"));
    Collate->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(Destination);
    layout->addRow(QStringLiteral("Copies:"), Copies);
    layout->addRow(QString(), Collate);
    layout->addRow(buttons);
    // Copies are the printer's; the preview prints through its own dialog.
    const auto followDestination = [this] {
        const bool printer = Destination->rbPrinter->isChecked();
        Copies->setEnabled(printer);
        // Example: printer chosen with 3 copies enables both; printer with 1 copy enables Copies
        // only; any other destination enables neither.
        Collate->setEnabled(printer && Copies->value() > 1);
    };
    connect(Destination->rbPrinter, &QRadioButton::toggled, this, followDestination);
    connect(Copies, &QSpinBox::valueChanged, this, followDestination);
    // Run once so that the controls match the initial destination before any signal fires.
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
    // The dialog lives on the stack for the length of this call only; its choices are read before
    // it is destroyed.
    TOutputOptionsForm options(parent, offerRtf);
    if (qel::ui::showModal(options) != QDialog::Accepted)
        return std::nullopt;
    const QString preview = previewTitle.isEmpty() ? QStringLiteral("Report Preview") : previewTitle;
    // Only the preview gets the preview title; every other destination gets the fixed report
    // title.
    const QString title = options.Destination->ReportDestination() == qel::report::Destination::Preview
                              ? preview
                              : QStringLiteral("ReportPrinter Report");
    // The caption is the parent window's title, or the chosen title when there is no parent.
    return options.Destination->Run({.caption = parent ? parent->windowTitle() : title,
                                     .title = title,
                                     .fileTitle = fileTitle,
                                     .page = page,
                                     .copies = options.ChosenCopies()},
                                    body);
}

} // namespace qel::widgets
