// The page mechanics of the clerk's printouts and the layouts of the basic and abbreviated forms,
// their summary page and address change report, and the incoming name preview.

#include "modules/clerk/ClerkReport.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"
#include "widgets/PrintStatusDisplay.h"

#include <algorithm>

namespace qel::modules {

using namespace qel::widgets;

using qel::text::shortDateText;
using qel::report::Justify;
using qel::report::TabStop;

namespace {

// The x-position passed to printCenter for every centred heading line.
constexpr double HeadingCentre = 4.25;
// The section bottom that ForceNewPage sets on each new page.
constexpr double ClerkReportSectionBottom = 10.5;
// Gap below the top margin where body text starts. It leaves room for the page caption that
// ForceNewPage prints at the top margin itself.
constexpr double ClerkReportBelowTopMargin = 0.35;

// Full-width dashed rule centred under each section heading. ShortRule underlines the two columns
// of the address change report.
const QString Rule = QString(108, QLatin1Char('-'));
const QString ShortRule = QString(36, QLatin1Char('-'));
const QString IncomingCaption = QStringLiteral("Incoming Member Report");
const QString OutgoingCaption = QStringLiteral("Outgoing Member Report");

// Puts a tab before every cell, so the first cell lands at the first tab stop and an empty cell {}
// just skips a stop. For example, tabbed({{}, "x"}) gives "\t\tx", placing x at the second stop.
QString tabbed(std::initializer_list<QString> cells)
{
    QString line;
    for (const QString& cell : cells)
        line += QLatin1Char('\t') + cell;
    return line;
}

} // namespace

// TextWidth defaults to measuring with the canvas captured by reference. Like the other referenced
// members, the canvas, run, gathering, choices and display must all outlive this object.
ClerkReport::ClerkReport(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, const ClerkGathering& data,
                         const ClerkReportChoices& choices, PrintStatusDisplay& display)
    : TextWidth([&canvas](const QString& text) { return canvas.textWidth(text); })
    , canvas_(canvas)
    , run_(run)
    , data_(data)
    , choices_(choices)
    , display_(display)
{
}

// Each run restarts page numbering at 1 and returns the canvas to its home position before
// dispatching on the chosen form. The finished status is set even when the run was stopped early.
void ClerkReport::Print()
{
    canvas_.setFont(choices_.fontName, choices_.fontSize);
    pageNumber_ = 1;
    canvas_.home();
    switch (choices_.form) {
    case ClerkOutputForm::Basic: PrintBasicReport(); break;
    case ClerkOutputForm::Abbreviated: PrintAbbreviatedReport(); break;
    case ClerkOutputForm::Denominational: PrintDenominationalReport(); break;
    case ClerkOutputForm::IncomingPreview: PrintJoiningReceivedPreview(); break;
    }
    display_.setStatusText(QStringLiteral("  Finished."));
}

// ---- page mechanics

void ClerkReport::SetInitialPageValues()
{
    // Uses the same body start that ForceNewPage uses after its caption, so the first page lines
    // up with the pages that follow.
    canvas_.setY(canvas_.topMargin() + ClerkReportBelowTopMargin);
    SetInitialGaugeAndPageValues();
}

void ClerkReport::SetInitialGaugeAndPageValues()
{
    // progress_ starts at 1 and countRow pre-increments it, so the first printed row makes it 2.
    printed_ = 0;
    progress_ = 1;
    display_.setProgress(1);
    display_.setStatusText(QStringLiteral("  Names Printed"));
    display_.setCountText(QStringLiteral("  0"));
}

void ClerkReport::ForceNewPage()
{
    // Resets the section bounds for the new page. pageNumber_ is incremented before it is printed,
    // so the first forced break after page 1 reads "Page 2". The caption is printed in bold at the
    // top margin, then the body drops to its usual start.
    canvas_.newPage();
    canvas_.setSectionTop(canvas_.topMargin());
    canvas_.setSectionLeft(canvas_.leftMargin());
    canvas_.setSectionBottom(ClerkReportSectionBottom);
    ++pageNumber_;
    canvas_.setBold(true);
    canvas_.setY(canvas_.topMargin());
    // Indexed by int(headerKind_), so the order must match HeaderKind: Incoming, Outgoing,
    // AddressChanges.
    static const char* const captions[] = {"\tIncoming Members Report - Page ", "\tOutgoing Members Report - Page ",
                                           "\tAddress Change Report - Page "};
    canvas_.println(QLatin1String(captions[int(headerKind_)]) + QString::number(pageNumber_));
    canvas_.setY(canvas_.topMargin() + ClerkReportBelowTopMargin);
    canvas_.setBold(false);
}

void ClerkReport::CheckLinesLeft()
{
    // Breaks only once no lines are left. The multi-line rows check for three free lines before
    // they start instead.
    if (canvas_.linesLeft() <= 0)
        ForceNewPage();
}

// Restores normal weight afterwards, so callers need not reset it.
void ClerkReport::centred(const QString& text, bool bold)
{
    canvas_.setBold(bold);
    canvas_.printCenter(HeadingCentre, text);
    canvas_.newLine();
    canvas_.setBold(false);
}

void ClerkReport::emptyLines(int count)
{
    for (int i = 0; i < count; ++i)
        canvas_.println();
}

bool ClerkReport::keepGoing()
{
    return run_.keepGoing();
}

// printed_ feeds the count panel and the closing lines, while progress_ drives the gauge. The
// gauge moves only when progress_ reaches a multiple of every. With every 30 and progress_
// starting at 1, it first moves at the 29th row, then every 30 rows after that.
void ClerkReport::countRow(int every)
{
    ++printed_;
    display_.setCountText(QStringLiteral("  ") + QString::number(printed_));
    if (++progress_ % every == 0)
        display_.setProgress(progress_);
}

// Sets the gauge to the full count at the end, since countRow can leave it up to every - 1 rows
// behind, or short when the run is stopped.
void ClerkReport::finishGauge(int total)
{
    display_.setProgress(total);
}

// Start and end dates in short form, joined by the caller's text: " through " on the summary and "
// to " on section headings.
QString ClerkReport::period(const QString& joiner) const
{
    return shortDateText(choices_.start) + joiner + shortDateText(choices_.end);
}

QString ClerkReport::incomingName(const ClerkIncoming& row) const
{
    return ClerkName(row.firstName, row.lastName, choices_.lastNameFirst);
}

QString ClerkReport::outgoingName(const ClerkOutgoing& row) const
{
    return ClerkName(row.firstName, row.lastName, choices_.lastNameFirst);
}

// ---- summary page

void ClerkReport::PrintSummaryInformation()
{
    // Stop 1 takes labels, stop 2 the indented per-method and per-reason lines, and stop 3
    // right-justifies every number. Rows pass {} to skip the stop they do not use.
    setTabs({TabStop::at(2.25, 3.75), TabStop::at(2.5, 3.5), TabStop::at(5.75, 0.5, Justify::Right)});
    // The summary starts at a fixed Y rather than at the body start below the top margin.
    canvas_.setY(2);
    centred(choices_.title, true);
    emptyLines(1);
    if (!choices_.reportAddressText.isEmpty())
        centred(choices_.reportAddressText);
    emptyLines(1);
    centred(QStringLiteral("for the period"));
    emptyLines(1);
    centred(period(QStringLiteral(" through ")));
    emptyLines(2);
    for (const QString& line : choices_.reportAddress) {
        centred(line);
        emptyLines(1);
    }
    emptyLines(2);

    canvas_.setBold(true);
    canvas_.println(tabbed({QStringLiteral("Membership prior to this report : "), {}, QString::number(data_.priorMembership)}));
    canvas_.setBold(false);
    emptyLines(2);

    const QStringList& methods = data_.joiningMethods;
    canvas_.setBold(true);
    canvas_.println(QStringLiteral("\tNew Members Added"));
    canvas_.setBold(false);
    // Only methods with at least one person are listed. value(i) yields 0 if the counter list is
    // shorter than the method list.
    for (qsizetype i = 0; i < methods.size(); ++i)
        if (data_.incomingByMethod.value(i) > 0)
            canvas_.println(tabbed({{}, QStringLiteral("Names added by ") + methods.at(i),
                                    QString::number(data_.incomingByMethod.value(i))}));
    emptyLines(1);
    canvas_.println(tabbed({QStringLiteral("Total New Members Added : "), {}, QString::number(data_.incomingCount)}));
    emptyLines(2);

    canvas_.setBold(true);
    canvas_.println(QStringLiteral("\tMembers Removed"));
    canvas_.setBold(false);
    // Unlike methods, every leave reason is listed, showing 0 when nobody left for it.
    for (qsizetype i = 0; i < data_.leaveReasons.size(); ++i)
        canvas_.println(tabbed({{}, data_.leaveReasons.at(i), QString::number(data_.outgoingByReason.value(i))}));
    emptyLines(1);
    canvas_.println(tabbed({QStringLiteral("Total Members Removed : "), {}, QString::number(data_.outgoingCount)}));
    emptyLines(2);

    canvas_.setBold(true);
    // Printed in two parts but lands like tabbed(): the label at stop 1, then two tabs put the
    // closing membership at stop 3.
    canvas_.print(QStringLiteral("\tNew Membership Total\t"));
    canvas_.println(QLatin1Char('\t') + QString::number(data_.closingMembership()));
    canvas_.setBold(false);
    emptyLines(2);
    canvas_.println(tabbed({QStringLiteral("Names in Address Change Report : "), {}, QString::number(data_.addressChangeCount)}));
    emptyLines(1);
    // Breaks the page only when a section follows, so a summary-only run ends on this page.
    if (choices_.incoming || choices_.outgoing || choices_.addressChanges)
        canvas_.newPage();
}

// ---- basic and abbreviated forms

void ClerkReport::sectionHeading(const QString& caption)
{
    centred(caption, true);
    emptyLines(1);
    centred(period(QStringLiteral(" to ")));
    emptyLines(2);
    // Only the first of the four report address lines appears under section headings.
    centred(choices_.reportAddress[0]);
    emptyLines(2);
    centred(Rule);
}

void ClerkReport::sectionClosing(const QString& caption, bool anotherFollows)
{
    emptyLines(1);
    // printed_ counts rows actually printed, so after a stop it can be lower than the gathered
    // count.
    canvas_.println(QLatin1Char('\t') + QString::number(printed_) + QStringLiteral(" names included in the ") + caption
                    + QLatin1Char('.'));
    if (anotherFollows)
        canvas_.newPage();
}

void ClerkReport::basicRow(const QString& name, const QString& afterName, const QString& dateCaption, const QDate& date,
                           const ClerkAddress& address, const QDate& birth, int gaugeEvery)
{
    // Each person needs at least the name line, the address-and-date line and the birth line. The
    // page is therefore broken before the row starts when fewer than three lines remain.
    if (canvas_.linesLeft() < 3)
        ForceNewPage();
    countRow(gaugeEvery);
    canvas_.setBold(true);
    canvas_.print(QLatin1Char('\t') + name);
    canvas_.setBold(false);
    canvas_.println(afterName);
    canvas_.println(tabbed({{}, address.address1, dateCaption, DisplayDate(date)}));
    const QString city = CityLine(address);
    const QString birthCaption = QStringLiteral("Date of Birth");
    // Without a second address line the city line moves up beside the birth date.
    if (!address.address2.isEmpty()) {
        canvas_.println(tabbed({{}, address.address2, birthCaption, DisplayDate(birth)}));
        if (!city.isEmpty())
            canvas_.println(tabbed({{}, city}));
    } else {
        canvas_.println(tabbed({{}, city, birthCaption, DisplayDate(birth)}));
    }
    // The phone line prints only when present, so a row takes three to five lines plus the blank
    // line after it.
    if (!address.homePhone.isEmpty())
        canvas_.println(tabbed({{}, address.homePhone}));
    emptyLines(1);
    CheckLinesLeft();
}

void ClerkReport::setTabs(std::initializer_list<TabStop> tabs)
{
    canvas_.clearTabs();
    for (const TabStop& stop : tabs)
        canvas_.addTab(stop);
}

void ClerkReport::sectionStart(HeaderKind kind, std::initializer_list<TabStop> tabs, qint32 count, const QString& status,
                               const QString& caption)
{
    headerKind_ = kind;
    setTabs(tabs);
    // Kept at least 1, so an empty section still gives the gauge a positive maximum.
    display_.setProgressMaximum(std::max(1, count));
    // printed_ restarts per section so each closing line counts only its own rows; progress_ is
    // not reset here.
    printed_ = 0;
    display_.setStatusText(status);
    sectionHeading(caption);
}

void ClerkReport::memberFormStart()
{
    // These margins differ from the preview's, which sets 0.5 for all four.
    canvas_.setMargins(0.5, 0.5, 0.75, 0.5);
    SetInitialPageValues();
    if (choices_.summary)
        PrintSummaryInformation();
}

void ClerkReport::PrintBasicReport()
{
    memberFormStart();
    if (choices_.incoming) {
        // The incoming gauge updates every 30 rows; the outgoing section uses 20.
        sectionStart(HeaderKind::Incoming,
                     {TabStop::at(0.65, 3.5), TabStop::at(0.85, 3.35), TabStop::following(1.07), TabStop::following(1.75)},
                     data_.incomingCount, IncomingStatus, IncomingCaption);
        emptyLines(2);
        for (const ClerkIncoming& row : data_.incoming) {
            if (!keepGoing())
                break;
            basicRow(incomingName(row), tabbed({{}, row.joiningMethod, row.joiningSpecifics}), QStringLiteral("Date Joined"),
                     row.joining, row.address, row.birth, 30);
        }
        finishGauge(data_.incomingCount);
        // Breaks to a new page only if the outgoing section or the address change report follows.
        sectionClosing(QStringLiteral("Incoming Members Report"), choices_.outgoing || choices_.addressChanges);
    }
    if (choices_.outgoing) {
        // The outgoing section numbers its pages from 1 again.
        pageNumber_ = 1;
        sectionStart(HeaderKind::Outgoing,
                     {TabStop::at(0.75, 3.5), TabStop::at(1.0, 4), TabStop::at(4.5, 1.05), TabStop::following(1.75)},
                     data_.outgoingCount, OutgoingStatus, OutgoingCaption);
        emptyLines(2);
        for (const ClerkOutgoing& row : data_.outgoing) {
            if (!keepGoing())
                break;
            basicRow(outgoingName(row), tabbed({{}, ArcDestination(row.leaveReason, row.clerkComments)}),
                     QStringLiteral("Date Removed"), row.archiveDate, row.address, row.birth, 20);
        }
        finishGauge(data_.outgoingCount);
        sectionClosing(QStringLiteral("Outgoing Members Report"), choices_.addressChanges);
    }
    if (choices_.addressChanges)
        PrintAddressChangeReport();
}

void ClerkReport::PrintAbbreviatedReport()
{
    memberFormStart();
    if (choices_.incoming) {
        sectionStart(HeaderKind::Incoming,
                     {TabStop::at(0.5, 2.55), TabStop::following(0.9), TabStop::following(1.45), TabStop::following(2.75)},
                     data_.incomingCount, IncomingStatus, IncomingCaption);
        emptyLines(1);
        canvas_.setBold(true);
        // The column heads line up with the four tab stops: name, joined date, method, specifics.
        canvas_.println(QStringLiteral("\tName\tJoined\tMethod\tSpecifics"));
        canvas_.setBold(false);
        emptyLines(1);
        for (const ClerkIncoming& row : data_.incoming) {
            if (!keepGoing())
                break;
            abbreviatedRow(incomingName(row), tabbed({DisplayDate(row.joining), row.joiningMethod, row.joiningSpecifics}), 30);
        }
        finishGauge(data_.incomingCount);
        sectionClosing(QStringLiteral("Incoming Members Report"), choices_.outgoing || choices_.addressChanges);
    }
    if (choices_.outgoing) {
        // The page count goes on from the incoming section.
        sectionStart(HeaderKind::Outgoing, {TabStop::at(0.75, 2.85), TabStop::following(1.05), TabStop::following(2.75)},
                     data_.outgoingCount, OutgoingStatus, OutgoingCaption);
        emptyLines(2);
        for (const ClerkOutgoing& row : data_.outgoing) {
            if (!keepGoing())
                break;
            abbreviatedRow(outgoingName(row),
                           tabbed({DisplayDate(row.archiveDate), ArcDestination(row.leaveReason, row.clerkComments)}), 20);
        }
        finishGauge(data_.outgoingCount);
        sectionClosing(QStringLiteral("Outgoing Members Report"), choices_.addressChanges);
    }
    if (choices_.addressChanges)
        PrintAddressChangeReport();
}

// One line per person. The page check comes after the line, since a single-line row needs no room
// reserved in advance.
void ClerkReport::abbreviatedRow(const QString& name, const QString& afterName, int gaugeEvery)
{
    countRow(gaugeEvery);
    canvas_.setBold(true);
    canvas_.print(QLatin1Char('\t') + name);
    canvas_.setBold(false);
    canvas_.println(afterName);
    CheckLinesLeft();
}

// ---- address change report

void ClerkReport::PrintAddressChangeReport()
{
    // Set before any row, so ForceNewPage captions these pages as the address change report. Page
    // number, gauge, progress and printed count all restart here.
    headerKind_ = HeaderKind::AddressChanges;
    setTabs({TabStop::at(0.75, 3.5), TabStop::at(1.0, 4), TabStop::at(4.5, 1.05), TabStop::following(1.75)});
    display_.setProgressMaximum(std::max(1, data_.addressChangeCount));
    display_.setProgress(0);
    progress_ = 0;
    pageNumber_ = 1;
    printed_ = 0;
    display_.setStatusText(QStringLiteral("  Address Changes..."));
    display_.setCountText(QString());
    centred(QStringLiteral("Address Change Report"), true);
    emptyLines(1);
    centred(period(QStringLiteral(" to ")));
    emptyLines(2);
    centred(choices_.reportAddress[0]);
    emptyLines(1);
    // New information goes at stop 1 and old at stop 3, with the empty tab skipping stop 2.
    canvas_.println(QStringLiteral("\tNew Information\t\tOld Information"));
    canvas_.println(tabbed({ShortRule, {}, ShortRule}));
    emptyLines(1);
    for (const ClerkAddressChange& row : data_.addressChanges) {
        if (!keepGoing())
            break;
        // When the family is no longer on file, all new-information lines are empty strings, so
        // only the old side prints.
        const auto now = row.currentFamilyName ? AddressChangeReportLines(*row.currentFamilyName, row.current)
                                               : std::array<QString, 5>{};
        const auto before = AddressChangeReportLines(row.familyName, row.logged);
        if (canvas_.linesLeft() < 3)
            ForceNewPage();
        countRow(20);
        canvas_.setBold(true);
        canvas_.print(QLatin1Char('\t') + now[0]);
        canvas_.setBold(false);
        // After the bold current name at stop 1, the logged name goes to stop 3, but only when it
        // differs from the current one. Otherwise a single tab ends the line.
        canvas_.println(now[0] != before[0] ? tabbed({{}, before[0]}) : QStringLiteral("\t"));
        // Later lines put new text at stop 2 and old text at stop 3, and a line empty on both
        // sides is skipped. Index 0 is excluded because it was printed above.
        for (size_t k = 1; k < now.size(); ++k)
            if (!now[k].isEmpty() || !before[k].isEmpty())
                canvas_.println(tabbed({{}, now[k], before[k]}));
        emptyLines(1);
        CheckLinesLeft();
    }
    finishGauge(data_.addressChangeCount);
    emptyLines(1);
    canvas_.println(QLatin1Char('\t') + QString::number(printed_) + QStringLiteral(" names included in the Address Change Report."));
}

// ---- incoming name preview

void ClerkReport::PrintJoiningReceivedPreview()
{
    canvas_.setMargins(0.5, 0.5, 0.5, 0.5);
    SetInitialPageValues();
    // Uses the same four stops as the abbreviated incoming section.
    setTabs({TabStop::at(0.5, 2.55), TabStop::following(0.9), TabStop::following(1.45), TabStop::following(2.75)});
    display_.setProgressMaximum(std::max(1, data_.incomingCount));
    printed_ = 0;
    display_.setStatusText(QStringLiteral("  Printing Preview..."));
    canvas_.setBold(true);
    // Printed directly rather than through centred, because bold must stay on through the column
    // heads below.
    canvas_.printCenter(HeadingCentre, QStringLiteral("Incoming Name Preview Report"));
    canvas_.newLine();
    emptyLines(1);
    canvas_.printCenter(HeadingCentre, Rule);
    canvas_.newLine();
    emptyLines(1);
    canvas_.println(QStringLiteral("\tName\tJoined\tMethod\tSpecifics"));
    emptyLines(1);
    canvas_.setBold(false);
    for (const ClerkIncoming& row : data_.incoming) {
        if (!keepGoing())
            break;
        countRow(30);
        canvas_.println(tabbed({incomingName(row), shortDateText(row.joining), row.joiningMethod, row.joiningSpecifics}));
        // Does its own page break rather than ForceNewPage. The caption starts from the canvas
        // home position and rows follow after one blank line. pageNumber_ continues from the 1 set
        // in Print.
        if (canvas_.linesLeft() <= 0) {
            canvas_.newPage();
            ++pageNumber_;
            canvas_.setBold(true);
            canvas_.home();
            canvas_.println(QStringLiteral("\tIncoming Name Preview Report - Page ") + QString::number(pageNumber_));
            emptyLines(1);
            canvas_.setBold(false);
        }
    }
    finishGauge(data_.incomingCount);
    emptyLines(1);
    canvas_.println(QLatin1Char('\t') + QString::number(printed_) + QStringLiteral(" names included in Preview Report."));
    // The counts differ when at least one incoming person's joining method matched no item of the
    // joining-method list in gatherIncoming; the note below is printed only then.
    if (data_.incomingCount != data_.listedMethodCount) {
        emptyLines(1);
        canvas_.setBold(true);
        canvas_.print(QStringLiteral("\tIMPORTANT NOTE! "));
        canvas_.setBold(false);
        canvas_.println(QStringLiteral("There are some names in the preview report above that do not have an entry in their"));
        canvas_.println(QStringLiteral("\tJoining Method field. In order for the program to accurately report how names came "
                                       "in to your church during"));
        canvas_.println(QStringLiteral("\tthe time period you specified, each name must have an entry in their Joining Method "
                                       "field."));
    }
}

} // namespace qel::modules
