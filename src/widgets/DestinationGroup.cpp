/*
 * Builds the Destination radio group and maps its checked button to a choice, a stored code and a
 * report destination. With no printer installed, an event filter keeps the Printer button
 * disabled. A check that lands on Printer is moved to Screen, and printerWanted_ remembers the
 * wish until another button is checked. SavedChoice and SavedCode report Printer while that wish
 * holds.
 */
#include "widgets/DestinationGroup.h"

#include "platform/report/PrinterChoice.h"
#include "platform/ui/NamedWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRadioButton>

namespace qel::widgets {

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
    if (buttons.rtf) {
        rbRtf = named(new QRadioButton(QStringLiteral("Rich Text Format (RTF)"), this), "rbRtf");
        row->addWidget(rbRtf);
    }
    if (buttons.disk) {
        rbDisk = named(new QRadioButton(QStringLiteral("Disk"), this), "rbDisk");
        rbDisk->setEnabled(false);
        row->addWidget(rbDisk);
    }
    // The toggled handlers are connected only after this line, so this starting check does not
    // touch printerWanted_.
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
            // Screen's toggled handler runs inside this setChecked, and falling_ makes it skip
            // clearing the wish; the wish is then set afterwards.
            falling_ = true;
            rbScreen->setChecked(true);
            falling_ = false;
            printerWanted_ = true;
        });
        // rbPdf, rbRtf and rbDisk may be null, so only the buttons the window offers are watched.
        for (QRadioButton* other : {rbScreen, rbPdf, rbRtf, rbDisk})
            if (other)
                connect(other, &QRadioButton::toggled, this, [this](bool on) {
                    if (on && !falling_)
                        printerWanted_ = false;
                });
    }
}

QRadioButton* DestinationGroup::buttonOf(Choice choice) const
{
    switch (choice) {
    case Choice::Printer:
        return rbPrinter;
    case Choice::Pdf:
        return rbPdf;
    case Choice::Rtf:
        return rbRtf;
    case Choice::Disk:
        return rbDisk;
    case Choice::Screen:
        break;
    }
    return rbScreen;
}

DestinationGroup::Choice DestinationGroup::Chosen() const
{
    for (const Choice choice : {Choice::Printer, Choice::Pdf, Choice::Rtf, Choice::Disk})
        if (const QRadioButton* button = buttonOf(choice); button && button->isChecked())
            return choice;
    return Choice::Screen;
}

void DestinationGroup::Choose(Choice choice)
{
    QRadioButton* button = buttonOf(choice);
    // An optional button the window does not offer (for example Rtf without
    // DestinationButtons::rtf) falls back to Screen.
    if (!button)
        button = rbScreen;
    button->setChecked(true);
    // Choosing Printer keeps the wish; without a printer, the toggled handler has already moved
    // the check to Screen and set printerWanted_.
    if (button != rbPrinter)
        printerWanted_ = false;
}

bool DestinationGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Any enabling of the Printer button is undone at once; this filter is installed only when no
    // printer exists.
    if (watched == rbPrinter && event->type() == QEvent::EnabledChange && rbPrinter->isEnabled())
        rbPrinter->setEnabled(false);
    return QGroupBox::eventFilter(watched, event);
}

DestinationGroup::Choice DestinationGroup::SavedChoice() const
{
    // For example, after Choose(Printer) without a printer, Screen is checked and printerWanted_
    // is true, so this returns Printer and SavedCode returns 0.
    return printerWanted_ && rbScreen->isChecked() ? Choice::Printer : Chosen();
}

qel::report::Destination DestinationGroup::ReportDestination() const
{
    switch (Chosen()) {
    case Choice::Printer:
        return qel::report::Destination::Printer;
    case Choice::Pdf:
        return qel::report::Destination::PdfFile;
    case Choice::Rtf:
        return qel::report::Destination::RtfFile;
    case Choice::Screen:
    case Choice::Disk:
        break;
    }
    return qel::report::Destination::Preview;
}

int DestinationGroup::SavedCode() const
{
    // Pdf and Rtf collapse to 1 with Screen, so ChooseSaved(1) later restores Screen rather than
    // the file choice.
    switch (SavedChoice()) {
    case Choice::Printer:
        return 0;
    case Choice::Disk:
        return 2;
    case Choice::Screen:
    case Choice::Pdf:
    case Choice::Rtf:
        break;
    }
    return 1;
}

void DestinationGroup::ChooseSaved(int code)
{
    if (code == 0)
        Choose(Choice::Printer);
    else if (code == 1)
        Choose(Choice::Screen);
    else if (code == 2 && rbDisk)
        Choose(Choice::Disk);
}

qel::report::RunResult DestinationGroup::Run(const ReportRequest& request,
                                             const qel::report::ReportRun::Body& body) const
{
    // The destination comes from the checked button, not SavedChoice, so a wished-for Printer
    // without a printer goes to the preview.
    return RunReport(ReportDestination(), request, body);
}

} // namespace qel::widgets
