/*
 * Builds and drives the window shared by the two dated-count reports. The constructor lays out the
 * date range, event and affiliation boxes and a PrintColumn, and FormShow resets them.
 * PrintButtonClick checks the choices, asks the derived window's BuildReport for the content, sets
 * the font and hands the drawing to the column. The accessors trim the box text and are what
 * BuildReport reads. The drawing callback captures the report on PrintButtonClick's stack by
 * reference, so it relies on Run calling it before PrintButtonClick returns.
 */
#include "attendance/reports/AttendanceReportForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;

namespace qel::attendance {

namespace {

// The help's contents page: the attendance reports have no topic of their own.
constexpr int AttendanceReportHelpContents = 1;

} // namespace

AttendanceReportForm::AttendanceReportForm(qel::db::Connection& connection, const QString& caption, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setWindowTitle(caption);

    auto* range = new QGroupBox(QStringLiteral(" Set Date Range "), this);
    StartDateEdit = named(new qel::ui::DateEdit(range), "StartDateEdit");
    EndDateEdit = named(new qel::ui::DateEdit(range), "EndDateEdit");
    // Both date boxes take the same century start from pastCenturyStart, so a year typed short is
    // placed the same way in both.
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

    // Only the begin button is named and captioned here; the column's Abort button keeps its own
    // caption.
    Column = new PrintColumn(this, {.beginName = "PrintButton", .beginCaption = QStringLiteral("&Print report")});
    PrinterEdit = Column->Printer->PrinterEdit;
    FontEdit = Column->Printer->FontEdit;
    Destination = Column->Destination;
    PrintButton = Column->Begin;
    PrintButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    // Abort sits at the left of the row and Print at the right, with the stretch between them.
    buttons->addWidget(Column->Abort);
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(AttendanceReportHelpContents); }, qel::ui::plainAcceptingRow()).close;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(eventBox);
    layout->addWidget(affiliationBox);
    layout->addWidget(Column->Printer);
    layout->addWidget(Destination);
    layout->addLayout(Column->Status.layout);
    layout->addLayout(buttons);

    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
}

AttendanceReportForm::~AttendanceReportForm() = default;

void AttendanceReportForm::FormShow()
{
    StartDateEdit->setDate(QDate::currentDate());
    EndDateEdit->setDate(QDate::currentDate());
    // The same steps run for both boxes: they are refilled from their pick lists, then left with
    // no item and no text.
    for (auto [box, items] : {std::pair{EventCombo, &Program().AttendanceEventsPickList}, {AffiliationCombo, &Program().AffiliationPickList}}) {
        box->clear();
        box->addItems(*items);
        // Index -1 selects no item and clearing the edit text removes any typed text, so Event()
        // is empty and Affiliation() is nullopt until the user chooses.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    Column->Printer->ShowPrinter();
    // The font is reset on each show, so a font picked during an earlier use does not carry over.
    Column->Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    StartDateEdit->setFocus();
}

const QFont& AttendanceReportForm::PrinterFont() const
{
    return Column->Printer->Font();
}

QString AttendanceReportForm::Event() const
{
    // Trimmed, so " Church " reads as "Church"; a box holding only spaces reads as empty and is
    // refused.
    return EventCombo->currentText().trimmed();
}

std::optional<QString> AttendanceReportForm::Affiliation() const
{
    const QString text = AffiliationCombo->currentText().trimmed();
    // Empty text means every affiliation. The text is not compared with "No Selection" here.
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
    // A date typed but not yet taken into a box is committed first; if the commit fails, nothing
    // else runs.
    for (qel::ui::DateEdit* box : {StartDateEdit, EndDateEdit})
        if (box->holdsUntakenText() && !box->commit())
            return;
    // A null date means a box holds no date, and the print is refused.
    if (StartDate().isNull() || EndDate().isNull()) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You must have a starting and ending date!"));
        return;
    }
    if (Event().isEmpty()) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You must specify an Attendance Event!"));
        return;
    }
    DatedCountReport report;
    // If guarded reports failure, nothing is printed and the column is not run.
    if (!guarded([&] { report = BuildReport(); }))
        return;
    // The font is read from the printer box at the time of the click, not at show.
    report.fontName = PrinterFont().family();
    report.fontSize = PrinterFont().pointSizeF();
    Column->Run({.caption = windowTitle(),
                 .title = QStringLiteral("Visitor Attendance Report Preview"),
                 .fileTitle = QStringLiteral("VisAttRpt"),
                 .nothingPrinted = QStringLiteral("No attendance was found with the choices you selected.\r"
                                                  "Choose others to print.")},
                [&report](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                    const qint64 total = DrawDatedCountReport(canvas, report);
                    // With noughtIsACount the printed count is the number of lines; otherwise it
                    // is the total. For example, rows (5 Mar, 0) and (12 Mar, 0) give 2 for the
                    // visitor report but 0 for the totals report.
                    run.countPrinted(int(report.noughtIsACount ? report.rows.size() : total));
                });
}

} // namespace qel::attendance
