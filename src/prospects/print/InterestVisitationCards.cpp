/*
 * Prints the interest file's visitation cards. PrintInterestVisitationCards hands card() to
 * PrintVisitCardSheets, which calls it once for each card it places. card() prints the current
 * row's contact block, the interest lines, the background, decisions and materials memos, and
 * blanks for the visitor onto the run's canvas. TwoColumnLine builds the label-and-value lines of
 * the interest block.
 */
#include "prospects/print/InterestVisitationCards.h"

#include "prospects/print/InterestFullInformation.h"

#include "printing/outputs/PrintRunContext.h"
#include "printing/outputs/VisitationReports.h"
#include "printing/text/CaptionedValue.h"
#include "printing/text/PrintedPhones.h"

#include "core/DateTexts.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"

#include <algorithm>

using qel::core::DateToDisplayText;
using qel::report::MemoBuffer;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace qel::prospects {

using namespace qel::printing;

namespace {

constexpr double InterestVisitationCardsMemoLeft = 2.45;
constexpr double InterestVisitationCardsMemoRight = 7.0;
// The line limit given to printMemo for each memo on a card.
constexpr int CardMemoLines = 2;

void card(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const auto phone = [&run](const char* column) {
        return PhoneForPrint(run.RowText(QLatin1String(column)), AreaCodeMode::All, QString());
    };
    // The residence the visitors go to; a household without one gets its address abroad.
    run.BuildAddressLines(qel::members::VisitOrder);
    const auto& a = run.CurrentAddress;
    const QStringList address = qel::members::ResidenceOrAbroadLines(
        a.address1, a.address2, a.city + QLatin1Char(' ') + a.state + QStringLiteral("  ") + a.zip, a.country,
        run.IntlAddressText);
    // A caption prints only with its number.
    const QString tab = QStringLiteral("\t");
    // Three texts that go beside the address lines, one per line index in the loop below;
    // CaptionedValue handles an empty number.
    const QStringList beside{tab + CaptionedValue(QStringLiteral("Work"), phone("Work Phone")),
                             tab + CaptionedValue(QStringLiteral("Cell"), phone("Cell")),
                             tab + run.RowText(QStringLiteral("EMail Address"))};
    canvas.setBold(true);
    canvas.print(run.CurrentNameLine);
    canvas.setBold(false);
    canvas.println(tab + CaptionedValue(QStringLiteral("Home"), HomePhoneForPrint(run.RowText(QStringLiteral("Home Phone")),
                                                                                 AreaCodeMode::All, QString())));
    // The address down the left, the person's numbers and e-mail beside it; an e-mail address on
    // a line of its own is followed by an empty one.
    for (qsizetype i = 0; i < std::max(address.size(), beside.size()); ++i)
        canvas.println(address.value(i) + beside.value(i));
    if (address.size() < beside.size())
        canvas.println(QStringLiteral("\t"));
    canvas.println();

    // The interest block's stops: the first at 2.32 with width 2.9, then four that follow it, so
    // TwoColumnLine's label, value, second label and second value fall into successive stops.
    canvas.clearTabs();
    canvas.addTab(TabStop::at(2.32, 2.9));
    for (double width : {0.7, 2.0, 0.85, 1.75})
        canvas.addTab(TabStop::following(width));
    const ProspectDetails d = RowProspectDetails(run);
    canvas.println(TwoColumnLine(QStringLiteral("Degree"), d.degree, QStringLiteral("MarStat"), d.maritalStatus));
    canvas.println(TwoColumnLine(QStringLiteral("Source"), d.source, QStringLiteral("Gender"), d.gender));
    canvas.println(TwoColumnLine(QStringLiteral("1st Contact"), DateToDisplayText(d.firstContact),
                                 QStringLiteral("Last Visit"), DateToDisplayText(d.lastVisit)));
    // Without " (Retired)" a tab is appended instead.
    canvas.println(QStringLiteral("Occupation\t:  ") + d.occupation + (d.retired ? QStringLiteral(" (Retired)") : QStringLiteral("\t")));
    canvas.println(QStringLiteral("Learning\t:  ") + d.learning);
    const std::pair<const char*, QString> memos[] = {
        {"Background\t:", d.background}, {"Decisions\t:", MemoToCommaList(d.decisions)},
        {"Materials\t:", MemoToCommaList(d.materials)}};
    for (const auto& [label, text] : memos) {
        canvas.print(QLatin1String(label));
        // Two lines each keep the card clear of the one below it on the sheet.
        MemoBuffer memo(text, InterestVisitationCardsMemoLeft, InterestVisitationCardsMemoRight);
        // A memo that prints no lines still needs its label's line ended.
        if (canvas.printMemo(memo, CardMemoLines) == 0)
            canvas.newLine();
    }
    canvas.println();
    canvas.println(QStringLiteral("Visit Date  ____/____/____     Visitor ___________________________________"));
}

} // namespace

QString TwoColumnLine(const QString& label, const QString& value, const QString& label2, const QString& value2)
{
    // The joined line is cut to 255 characters, e.g. a 300-character line loses its last 45.
    return (label + QStringLiteral("\t:  ") + value + QLatin1Char('\t') + label2 + QStringLiteral("\t:  ") + value2).left(255);
}

void PrintInterestVisitationCards(PrintRunContext& run)
{
    PrintVisitCardSheets(run, [&run] { card(run); });
}

} // namespace qel::prospects
