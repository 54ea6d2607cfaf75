/*
 * Builds a row of radio buttons for report destinations and maps the checked one to a report
 * destination. Printer and Screen always exist. The PDF and Disk buttons exist only when
 * requested, so their pointers may be null, and Chosen and Choose check them before use.
 */
#include "members/widgets/DestinationGroup.h"

#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QRadioButton>

using qel::ui::named;

DestinationGroup::DestinationGroup(QWidget* parent, DestinationButtons buttons)
    : QGroupBox(QStringLiteral(" Destination "), parent)
{
    setObjectName(QStringLiteral("DestinationGroup"));
    auto* row = new QHBoxLayout(this);
    rbPrinter = named(new QRadioButton(QStringLiteral("Printer"), this), "rbPrinter");
    rbScreen = named(new QRadioButton(QStringLiteral("Screen"), this), "rbScreen");
    row->addWidget(rbPrinter);
    row->addWidget(rbScreen);
    if (buttons.pdf) {
        rbPdf = named(new QRadioButton(QStringLiteral("PDF file"), this), "rbPdf");
        row->addWidget(rbPdf);
    }
    if (buttons.disk) {
        rbDisk = named(new QRadioButton(QStringLiteral("Disk"), this), "rbDisk");
        rbDisk->setEnabled(false);
        row->addWidget(rbDisk);
    }
    // The buttons share one parent and so exclude each other. Screen starts checked.
    rbScreen->setChecked(true);
}

DestinationGroup::Choice DestinationGroup::Chosen() const
{
    if (rbPrinter->isChecked())
        return Choice::Printer;
    if (rbPdf && rbPdf->isChecked())
        return Choice::Pdf;
    if (rbDisk && rbDisk->isChecked())
        return Choice::Disk;
    // Screen is the fallback, and it is also the answer when no button is checked.
    return Choice::Screen;
}

void DestinationGroup::Choose(Choice choice)
{
    // A choice whose button is missing falls back to Screen. For example, Pdf without a PDF button
    // checks rbScreen.
    QRadioButton* button = rbScreen;
    if (choice == Choice::Printer)
        button = rbPrinter;
    else if (choice == Choice::Pdf && rbPdf)
        button = rbPdf;
    else if (choice == Choice::Disk && rbDisk)
        button = rbDisk;
    button->setChecked(true);
}

qel::report::Destination DestinationGroup::ReportDestination() const
{
    switch (Chosen()) {
    case Choice::Printer:
        return qel::report::Destination::Printer;
    case Choice::Pdf:
        return qel::report::Destination::PdfFile;
    case Choice::Screen:
    // Disk maps to the preview, the same as Screen.
    case Choice::Disk:
        break;
    }
    return qel::report::Destination::Preview;
}
