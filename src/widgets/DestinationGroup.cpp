#include "widgets/DestinationGroup.h"

#include "platform/report/PrinterChoice.h"
#include "platform/ui/NamedWidget.h"

#include <QEvent>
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
    rbScreen->setChecked(true);
    if (!qel::report::printerInstalled()) {
        rbPrinter->setEnabled(false);
        rbPrinter->setToolTip(qel::report::noPrinterText());
        // Windows that enable their buttons by the output form leave it disabled.
        rbPrinter->installEventFilter(this);
        // A window's own setChecked lands here as well as Choose.
        connect(rbPrinter, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            falling_ = true;
            rbScreen->setChecked(true);
            falling_ = false;
            printerWanted_ = true;
        });
        for (QRadioButton* other : {rbScreen, rbPdf, rbDisk})
            if (other)
                connect(other, &QRadioButton::toggled, this, [this](bool on) {
                    if (on && !falling_)
                        printerWanted_ = false;
                });
    }
}

DestinationGroup::Choice DestinationGroup::Chosen() const
{
    if (rbPrinter->isChecked())
        return Choice::Printer;
    if (rbPdf && rbPdf->isChecked())
        return Choice::Pdf;
    if (rbDisk && rbDisk->isChecked())
        return Choice::Disk;
    return Choice::Screen;
}

void DestinationGroup::Choose(Choice choice)
{
    QRadioButton* button = rbScreen;
    if (choice == Choice::Printer)
        button = rbPrinter;
    else if (choice == Choice::Pdf && rbPdf)
        button = rbPdf;
    else if (choice == Choice::Disk && rbDisk)
        button = rbDisk;
    button->setChecked(true);
    if (button != rbPrinter)
        printerWanted_ = false;
}

bool DestinationGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rbPrinter && event->type() == QEvent::EnabledChange && rbPrinter->isEnabled())
        rbPrinter->setEnabled(false);
    return QGroupBox::eventFilter(watched, event);
}

DestinationGroup::Choice DestinationGroup::SavedChoice() const
{
    return printerWanted_ && rbScreen->isChecked() ? Choice::Printer : Chosen();
}

qel::report::Destination DestinationGroup::ReportDestination() const
{
    switch (Chosen()) {
    case Choice::Printer:
        return qel::report::Destination::Printer;
    case Choice::Pdf:
        return qel::report::Destination::PdfFile;
    case Choice::Screen:
    case Choice::Disk:
        break;
    }
    return qel::report::Destination::Preview;
}
