// The denominational form of the clerk's report: one continuous landscape form with the counts,
// dot leaders, three shaded tables (names added, names removed, address changes) and the clerk's
// signature line.

#include "modules/clerk/ClerkReport.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"
#include "widgets/PrintStatusDisplay.h"

#include <algorithm>

namespace qel::modules {

using qel::text::shortDateText;
using qel::report::Justify;
using qel::report::TabStop;

namespace {

// FormCentre is the x that centred captions use. RaiseAfterBlock is how far a block's closing
// blank line is drawn back up. The two sizes are for the title and for the tables.
constexpr double FormCentre = 5.5;
constexpr double RaiseAfterBlock = 0.095;
constexpr double LargeFont = 18;
constexpr double TableFont = 10;

} // namespace

// Starts a new page with a bold running title and a blank line. The title reads the first report
// address line, so reportAddress must not be empty. The page number is increased first, so the
// second page says "- page 2".
void ClerkReport::denominationalPageBreak()
{
    canvas_.newPage();
    canvas_.setY(0.75);
    ++pageNumber_;
    canvas_.setBold(true);
    canvas_.println(QLatin1Char('\t') + choices_.reportAddress[0] + QStringLiteral(" Membership Report for ")
                    + shortDateText(choices_.start) + QStringLiteral(" to ") + shortDateText(choices_.end)
                    + QStringLiteral(" - page ") + QString::number(pageNumber_));
    canvas_.setBold(false);
    canvas_.println(QStringLiteral("\t"));
}

// Two rules 0.03 apart across the form at the current y. The y itself does not move.
void ClerkReport::doubleRule()
{
    const double y = canvas_.y();
    canvas_.drawLine(0.6, y, 10.65, y);
    canvas_.drawLine(0.6, y + 0.03, 10.65, y + 0.03);
}

void ClerkReport::namesTableHeading(const QString& heading)
{
    canvas_.setBold(true);
    canvas_.println(heading);
    canvas_.setBold(false);
    canvas_.println(QStringLiteral("\t"));
}

void ClerkReport::addressChangesHeading()
{
    namesTableHeading(QStringLiteral("\tName\tDate of Change\tNew Address/Phone Information\tOld Address/Phone Information"));
}

// One line per address, with Address2 replacing Address1 when it is filled. For example, "12
// Main", "Peoria", "IL", "61601" give "12 Main   Peoria, IL  61601". An empty city gives "IL
// 61601".
QString ClerkReport::tableAddress(const ClerkAddress& address) const
{
    const QString cityPart = address.city.isEmpty()
                                 ? address.state + QStringLiteral("  ") + address.zip
                                 : address.city + QStringLiteral(", ") + address.state + QStringLiteral("  ") + address.zip;
    return address.address2.isEmpty() ? address.address1 + QStringLiteral("   ") + cityPart
                                      : address.address2 + QStringLiteral("  ") + cityPart;
}

// Prints a heading, then lineAt(0) through lineAt(count - 1), so count must not exceed the rows
// lineAt can reach. The gauge maximum is at least 1 even when count is zero. When two or fewer
// lines are left, a continuation line is printed, the page breaks and the heading repeats. The
// table closes unshaded, with a double rule and two blank lines.
void ClerkReport::namesTable(const QString& heading, const QString& moreLine, const QString& status, qint32 count,
                             int gaugeEvery, const std::function<QString(int)>& lineAt)
{
    namesTableHeading(heading);
    display_.setProgressMaximum(std::max(1, count));
    display_.setProgress(1);
    progress_ = 0;
    printed_ = 0;
    display_.setStatusText(status);
    // The table stops early once keepGoing is false.
    for (int i = 0; i < count && keepGoing(); ++i) {
        countRow(gaugeEvery);
        shadeRow(printed_);
        canvas_.println(lineAt(i));
        if (canvas_.linesLeft() <= 2) {
            canvas_.setTabShade(0);
            canvas_.println(QStringLiteral("\t"));
            canvas_.println(moreLine);
            denominationalPageBreak();
            namesTableHeading(heading);
        }
    }
    // Shading is turned off so the lines after the table print plain.
    canvas_.setTabShade(0);
    finishGauge(count);
    doubleRule();
    canvas_.println(QStringLiteral("\t"));
    canvas_.println(QStringLiteral("\t"));
}

// Odd rows are shaded with shadePercent and even rows are plain, so row 1 is shaded and row 2 is
// not.
void ClerkReport::shadeRow(int row)
{
    canvas_.setTabShade(row % 2 == 1 ? choices_.shadePercent : 0);
}

void ClerkReport::PrintDenominationalReport()
{
    // The canvas font is remembered so the title and table sizes can be undone at the end.
    const QString baseFont = canvas_.fontName();
    const double baseSize = canvas_.fontSize();
    const auto useBaseFont = [&] { canvas_.setFont(baseFont, baseSize); };
    const auto line = [&](const QString& text, bool bold = false) {
        canvas_.setBold(bold);
        canvas_.println(text);
        canvas_.setBold(false);
    };
    const auto number = [](qint32 n) { return QString::number(n); };

    // Title block.
    canvas_.setMargins(0.5, 0.5, 0.6, 0.5);
    SetInitialPageValues();
    // The per-method and per-reason counts sit right-justified at 5.9. The totals and the
    // membership figures sit at 6.4.
    setTabs({TabStop::at(0.6, 6), TabStop::at(3.65, 3), TabStop::at(5.9, 0.4, Justify::Right), TabStop::at(6.4, 0.5, Justify::Right)});
    canvas_.setFont(baseFont, LargeFont);
    canvas_.setBold(true);
    canvas_.setY(0.6);
    const QString caption = QStringLiteral("Clerk's Membership Report");
    // The caption is prefixed with reportAddressText when that text is set.
    canvas_.printCenter(FormCentre, choices_.reportAddressText.isEmpty() ? caption
                                                                          : choices_.reportAddressText + QLatin1Char(' ') + caption);
    canvas_.println(QStringLiteral("\t"));
    useBaseFont();
    canvas_.printCenter(FormCentre, QStringLiteral("Membership Report for the period ") + shortDateText(choices_.start)
                                        + QStringLiteral(" to ") + shortDateText(choices_.end));
    canvas_.setBold(false);
    canvas_.println(QStringLiteral("\t"));
    canvas_.println(QStringLiteral("\t"));

    // Each block ends with an empty line, drawn up a little to keep the block together.
    const auto blockEnd = [&](bool raise) {
        canvas_.println(QStringLiteral("\t"));
        if (raise)
            canvas_.moveDown(-RaiseAfterBlock);
    };
    // Text at tab 1 and the number at tab 4. The dot leader fills the gap up to the width
    // PadWithDots is given.
    line(QLatin1Char('\t') + PadWithDots(QStringLiteral("Membership at the beginning of the report period "), 5.7, TextWidth)
         + QStringLiteral("\t\t\t") + number(data_.priorMembership));
    blockEnd(true);

    QString heading = QStringLiteral("\tMembers added during this period:");
    // Only the first line carries the block heading; later lines start with a bare tab. A missing
    // count prints 0, because value() returns a default for an index out of range.
    for (qsizetype i = 0; i < data_.joiningMethods.size(); ++i) {
        line(heading + QStringLiteral("\tNames added by ") + data_.joiningMethods.at(i) + QLatin1Char('\t')
             + number(data_.incomingByMethod.value(i)));
        heading = QStringLiteral("\t");
    }
    // An empty list still says what the lines would be.
    if (data_.joiningMethods.isEmpty())
        line(heading);
    blockEnd(true);
    // The totals start at tab 2 with a shorter leader and print in bold.
    line(QStringLiteral("\t\t") + PadWithDots(QStringLiteral("Total New Members Added "), 2.8, TextWidth)
             + QStringLiteral("\t\t") + number(data_.incomingCount),
         true);
    // The block after a total is not raised.
    blockEnd(false);

    heading = QStringLiteral("\tMembers removed during this period:");
    for (qsizetype i = 0; i < data_.leaveReasons.size(); ++i) {
        line(heading + QLatin1Char('\t') + data_.leaveReasons.at(i) + QLatin1Char('\t') + number(data_.outgoingByReason.value(i)));
        heading = QStringLiteral("\t");
    }
    if (data_.leaveReasons.isEmpty())
        line(heading);
    blockEnd(true);
    line(QStringLiteral("\t\t") + PadWithDots(QStringLiteral("Total Members Removed "), 2.8, TextWidth)
             + QStringLiteral("\t\t") + number(data_.outgoingCount),
         true);
    blockEnd(false);
    line(QLatin1Char('\t') + PadWithDots(QStringLiteral("Membership at the close of this period "), 5.7, TextWidth)
             + QStringLiteral("\t\t\t") + number(data_.closingMembership()),
         true);
    doubleRule();
    canvas_.println(QStringLiteral("\t"));
    canvas_.println(QStringLiteral("\t"));

    // Names added.
    setTabs({TabStop::at(0.6, 2), TabStop::following(3.65), TabStop::following(0.75), TabStop::following(0.75), TabStop::following(3)});
    canvas_.setFont(baseFont, TableFont);
    // Entries are read from data_.incoming, bounded by incomingCount.
    namesTable(QStringLiteral("\tNames Added\tAddress\tBirth\tJoined\tHow Added"),
               QStringLiteral("\tMore names added on next page..."), IncomingStatus, data_.incomingCount, 30, [this](int i) {
                   const ClerkIncoming& row = data_.incoming.at(i);
                   return QLatin1Char('\t') + incomingName(row) + QLatin1Char('\t') + tableAddress(row.address)
                          + QLatin1Char('\t') + DisplayDate(row.birth) + QLatin1Char('\t') + DisplayDate(row.joining)
                          + QLatin1Char('\t') + row.joiningMethod + QLatin1Char(' ') + row.joiningSpecifics;
               });
    // With five or fewer lines left, the removed table starts on a new page so its heading is not
    // stranded.
    if (canvas_.linesLeft() <= 5)
        denominationalPageBreak();
    namesTable(QStringLiteral("\tNames Removed\tAddress\tBirth\tRemoved\tReason"),
               QStringLiteral("\tMore names removed on next page..."), OutgoingStatus, data_.outgoingCount, 20, [this](int i) {
                   const ClerkOutgoing& row = data_.outgoing.at(i);
                   return QLatin1Char('\t') + outgoingName(row) + QLatin1Char('\t') + tableAddress(row.address)
                          + QLatin1Char('\t') + DisplayDate(row.birth) + QLatin1Char('\t') + DisplayDate(row.archiveDate)
                          + QLatin1Char('\t') + ArcDestination(row.leaveReason, row.clerkComments);
               });

    // Address changes.
    setTabs({TabStop::at(0.6, 2.25), TabStop::following(1.5), TabStop::following(3), TabStop::following(3)});
    canvas_.setBold(true);
    canvas_.printCenter(FormCentre, QStringLiteral("Address Changes"));
    canvas_.println(QStringLiteral("\t"));
    canvas_.println(QStringLiteral("\t"));
    addressChangesHeading();
    // Progress restarts at 1 with a maximum of at least 1, as in namesTable.
    display_.setProgress(1);
    display_.setProgressMaximum(std::max(1, data_.addressChangeCount));
    display_.setStatusText(QStringLiteral("  Address Changes..."));
    printed_ = 0;
    progress_ = 0;
    // The loop walks the whole list. The gauge maximum comes from addressChangeCount instead.
    for (const ClerkAddressChange& row : data_.addressChanges) {
        if (!keepGoing())
            break;
        countRow(20);
        shadeRow(printed_);
        // A family no longer on file has no current address.
        const QStringList lines = DenominationalChangeLines(row.currentFamilyName ? row.current : ClerkAddress(), row.logged);
        // The first line holds the family, the date it was added and the first change line.
        // Further non-empty lines go under the third column.
        canvas_.println(QLatin1Char('\t') + row.familyName + QLatin1Char('\t') + shortDateText(row.dateAdded) + QLatin1Char('\t')
                        + lines.first() + QLatin1Char('\t'));
        for (qsizetype k = 1; k < lines.size(); ++k)
            if (!lines.at(k).isEmpty())
                canvas_.println(QStringLiteral("\t\t\t") + lines.at(k) + QLatin1Char('\t'));
        // The threshold of four leaves room for the continuation line and a multi-line entry.
        if (canvas_.linesLeft() <= 4) {
            canvas_.setTabShade(0);
            canvas_.println(QStringLiteral("\t"));
            canvas_.println(QStringLiteral("\tMore address changes on next page..."));
            denominationalPageBreak();
            addressChangesHeading();
        }
    }
    canvas_.setTabShade(0);
    finishGauge(data_.addressChangeCount);
    doubleRule();
    for (int i = 0; i < 3; ++i)
        canvas_.println(QStringLiteral("\t"));
    // The signature line uses fixed underscore runs of 49, 50 and 18 characters.
    canvas_.println(QStringLiteral("\tClerk Signature ") + QString(49, QLatin1Char('_')) + QStringLiteral("  Address ")
                    + QString(50, QLatin1Char('_')) + QStringLiteral("  Date ") + QString(18, QLatin1Char('_')));
    // Restores the font the canvas had when the form began.
    useBaseFont();
}

} // namespace qel::modules
