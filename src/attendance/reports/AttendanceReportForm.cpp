#include "attendance/reports/AttendanceReportForm.h"

#include "core/Core.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/widgets/OutputDestinationBox.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterSetup.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FontCaption.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The help's contents page: the attendance reports have no topic of their own.
constexpr int HelpContents = 1;

} // namespace

AttendanceReportForm::AttendanceReportForm(qel::db::Connection& connection, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
    , caption_(caption)
{
    setWindowTitle(caption);

    auto* range = new QGroupBox(QStringLiteral(" Set Date Range "), this);
    StartDateEdit = named(new qel::ui::DateEdit(range), "StartDateEdit");
    EndDateEdit = named(new qel::ui::DateEdit(range), "EndDateEdit");
    for (qel::ui::DateEdit* box : {StartDateEdit, EndDateEdit})
        box->setCenturyStart(qel::text::pastCenturyStart());
    auto* rangeForm = new QFormLayout(range);
    rangeForm->addRow(QStringLiteral("S&tart date"), StartDateEdit);
    rangeForm->addRow(QStringLiteral("E&nd date"), EndDateEdit);

    auto* eventBox = new QGroupBox(QStringLiteral(" Select attendance event "), this);
    EventCombo = named(new qel::ui::PickListComboBox(eventBox), "EventCombo");
    EventCombo->setMinimumContentsLength(20);
    (new QVBoxLayout(eventBox))->addWidget(EventCombo);
    auto* affiliationBox = new QGroupBox(QStringLiteral(" Select affiliation "), this);
    AffiliationCombo = named(new qel::ui::PickListComboBox(affiliationBox), "AffiliationCombo");
    AffiliationCombo->setMinimumContentsLength(20);
    (new QVBoxLayout(affiliationBox))->addWidget(AffiliationCombo);

    auto* printer = new QGroupBox(QStringLiteral(" Printer "), this);
    PrinterEdit = named(new QLineEdit(printer), "PrinterEdit");
    FontEdit = named(new QLineEdit(printer), "FontEdit");
    PrinterEdit->setReadOnly(true);
    FontEdit->setReadOnly(true);
    QPushButton* selectPrinter = namedButton(printer, QStringLiteral("PrinterSelectButton"), QStringLiteral("&Select"));
    QPushButton* selectFont = namedButton(printer, QStringLiteral("FontSelectButton"), QStringLiteral("&Fonts"));
    Destination = new OutputDestinationBox(printer);
    Destination->SetDestination(qel::report::Destination::Preview);
    auto* printerGrid = new QGridLayout(printer);
    printerGrid->addWidget(PrinterEdit, 0, 0);
    printerGrid->addWidget(selectPrinter, 0, 1);
    printerGrid->addWidget(FontEdit, 1, 0);
    printerGrid->addWidget(selectFont, 1, 1);
    printerGrid->addWidget(Destination, 2, 0);

    PrintButton = named(new QPushButton(QStringLiteral("&Print report"), this), "PrintButton");
    PrintButton->setDefault(true);
    QPushButton* help = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    CloseButton = namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    buttons->addWidget(help);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(eventBox);
    layout->addWidget(affiliationBox);
    layout->addWidget(printer);
    layout->addLayout(buttons);
    // The font box shows its whole caption.
    FontEdit->setMinimumWidth(FontEdit->fontMetrics().horizontalAdvance(QStringLiteral("Times New Roman, 12pt Bold Italic")));

    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(selectPrinter, &QPushButton::clicked, this, [this] { PrinterSelectButtonClick(); });
    connect(selectFont, &QPushButton::clicked, this, [this] { FontSelectButtonClick(); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContents); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

AttendanceReportForm::~AttendanceReportForm() = default;

void AttendanceReportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

void AttendanceReportForm::FormActivate()
{
    activated_ = true;
    StartDateEdit->setDate(QDate::currentDate());
    EndDateEdit->setDate(QDate::currentDate());
    for (auto [box, items] : {std::pair{EventCombo, &AttendanceEventsPickList}, {AffiliationCombo, &AffiliationPickList}}) {
        box->clear();
        box->addItems(*items);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    PrinterEdit->setText(qel::report::currentPrinterText());
    printFont_ = QFont(QStringLiteral("Times New Roman"), 12);
    showFont();
    StartDateEdit->setFocus();
}

void AttendanceReportForm::showFont()
{
    FontEdit->setText(qel::ui::FontCaption(printFont_.family(), printFont_.pointSize(), printFont_.bold(),
                                           printFont_.italic(), printFont_.underline()));
}

void AttendanceReportForm::PrinterSelectButtonClick()
{
    qel::report::choosePrinterForSession(this);
    PrinterEdit->setText(qel::report::currentPrinterText());
}

void AttendanceReportForm::FontSelectButtonClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, printFont_, this);
    if (ok)
        printFont_ = font;
    showFont();
}

QString AttendanceReportForm::Event() const
{
    return EventCombo->currentText().trimmed();
}

std::optional<QString> AttendanceReportForm::Affiliation() const
{
    const QString text = AffiliationCombo->currentText().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

QDate AttendanceReportForm::StartDate() const
{
    return StartDateEdit->date();
}

QDate AttendanceReportForm::EndDate() const
{
    return EndDateEdit->date();
}

void AttendanceReportForm::PrintButtonClick()
{
    for (qel::ui::DateEdit* box : {StartDateEdit, EndDateEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    if (StartDate().isNull() || EndDate().isNull()) {
        qel::ui::prompts().information(caption_, QStringLiteral("You must have a starting and ending date!"));
        return;
    }
    if (Event().isEmpty()) {
        qel::ui::prompts().information(caption_, QStringLiteral("You must specify an Attendance Event!"));
        return;
    }
    DatedCountReport report;
    if (!qel::ui::runShowingErrors(caption_, [&] { report = BuildReport(); }))
        return;
    report.fontName = printFont_.family();
    report.fontSize = printFont_.pointSizeF();
    Destination->SetFileTitle(QStringLiteral("VisAttRpt"));
    LastRun = Destination->Run(caption_, QStringLiteral("Visitor Attendance Report Preview"), qel::report::PageSetup(),
                               [&report](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                                   DrawDatedCountReport(canvas, report);
                               });
}
