#include "prospects/print/InterestVisitationCards.h"

#include "prospects/print/InterestFullInformation.h"

#include "printing/outputs/PrintRunContext.h"
#include "printing/outputs/VisitationReports.h"
#include "printing/text/PrintedPhones.h"

#include "core/DateTexts.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"

using qel::core::DateToDisplayText;
using qel::report::MemoBuffer;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace qel::prospects {

using namespace qel::printing;

namespace {

constexpr double InterestVisitationCardsMemoLeft = 2.45;
constexpr double InterestVisitationCardsMemoRight = 7.0;
constexpr int CardMemoLines = 2;

void card(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const auto phone = [&run](const char* column) {
        return PhoneForPrint(run.RowText(QLatin1String(column)), AreaCodeMode::All, QString());
    };
    const auto& a = run.CurrentAddress;
    const QString city = a.city + QLatin1Char(' ') + a.state + QStringLiteral("  ") + a.zip;
    const QString email = run.RowText(QStringLiteral("EMail Address"));
    canvas.setBold(true);
    canvas.print(run.CurrentNameLine);
    canvas.setBold(false);
    canvas.println(QStringLiteral("\tHome\t")
                   + HomePhoneForPrint(run.RowText(QStringLiteral("Home Phone")), AreaCodeMode::All, QString()));
    canvas.println(a.address1 + QStringLiteral("\tWork\t") + phone("Work Phone"));
    if (!a.address2.isEmpty()) {
        canvas.println(a.address2 + QStringLiteral("\tCell\t") + phone("Cell"));
        canvas.println(city + QLatin1Char('\t') + email);
    } else {
        canvas.println(city + QStringLiteral("\tCell\t") + phone("Cell"));
        canvas.println(QLatin1Char('\t') + email);
        canvas.println(QStringLiteral("\t"));
    }
    canvas.println();

    canvas.clearTabs();
    canvas.addTab(TabStop::at(2.32, 2.9));
    for (double width : {0.7, 2.0, 0.85, 1.75})
        canvas.addTab(TabStop::following(width));
    const ProspectDetails d = RowProspectDetails(run);
    canvas.println(TwoColumnLine(QStringLiteral("Degree"), d.degree, QStringLiteral("MarStat"), d.maritalStatus));
    canvas.println(TwoColumnLine(QStringLiteral("Source"), d.source, QStringLiteral("Gender"), d.gender));
    canvas.println(TwoColumnLine(QStringLiteral("1st Contact"), DateToDisplayText(d.firstContact),
                                 QStringLiteral("Last Visit"), DateToDisplayText(d.lastVisit)));
    canvas.println(QStringLiteral("Occupation\t:  ") + d.occupation + (d.retired ? QStringLiteral(" (Retired)") : QStringLiteral("\t")));
    canvas.println(QStringLiteral("Learning\t:  ") + d.learning);
    const std::pair<const char*, QString> memos[] = {
        {"Background\t:", d.background}, {"Decisions\t:", MemoToCommaList(d.decisions)},
        {"Materials\t:", MemoToCommaList(d.materials)}};
    for (const auto& [label, text] : memos) {
        canvas.print(QLatin1String(label));
        // Two lines each keep the card clear of the one below it on the sheet.
        MemoBuffer memo(text, InterestVisitationCardsMemoLeft, InterestVisitationCardsMemoRight);
        if (canvas.printMemo(memo, CardMemoLines) == 0)
            canvas.newLine();
    }
    canvas.println();
    canvas.println(QStringLiteral("Visit Date  ____/____/____     Visitor ___________________________________"));
}

} // namespace

QString TwoColumnLine(const QString& label, const QString& value, const QString& label2, const QString& value2)
{
    return (label + QStringLiteral("\t:  ") + value + QLatin1Char('\t') + label2 + QStringLiteral("\t:  ") + value2).left(255);
}

void PrintInterestVisitationCards(PrintRunContext& run)
{
    PrintVisitCardSheets(run, [&run] { card(run); });
}

} // namespace qel::prospects
