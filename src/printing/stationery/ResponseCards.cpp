/*
 * Lays out postcard pages on a ReportCanvas. Message cards repeat the same lines after one tab
 * stop; response cards print optional rules for a return address and then the delivery address at
 * a second tab stop. Each card is its own page, and each function starts with startCards, which
 * sets the card font and clears the styles and tabs. The vertical positions come from per-feed
 * tables indexed by the integer value of CardFeed.
 */
#include "printing/stationery/ResponseCards.h"

#include "platform/report/ReportCanvas.h"

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// Inches from the top of the card by feed (Center, Left, Right).
constexpr double MessageTop[] = {2.65, 0.38, 5.2};
// Indexed like MessageTop by int(feed), so these entries follow CardFeed's order.
constexpr double RulesTop[] = {2.7, 0.4, 5.2};
constexpr double AddressTop[] = {4.4, 2.15, 6.85};

void startCards(ReportCanvas& canvas, const CardFont& font)
{
    canvas.setFont(font.name, font.size);
    canvas.setBold(false);
    canvas.setItalic(false);
    canvas.setUnderline(false);
    canvas.clearTabs();
}

} // namespace

void PrintMessageCards(ReportCanvas& canvas, CardFeed feed, int cards, const QStringList& message,
                       const CardFont& font)
{
    startCards(canvas, font);
    canvas.setMargins(MessageTop[int(feed)], 0, 0.28, 0);
    canvas.addTab(TabStop::at(0.38, 0.75));
    for (int card = 0; card < cards; ++card) {
        if (card > 0)
            canvas.newPage();
        canvas.home();
        for (const QString& line : message)
            canvas.println(QLatin1Char('\t') + line);
    }
}

void PrintResponseCards(ReportCanvas& canvas, const ResponseCardsJob& job)
{
    startCards(canvas, job.font);
    canvas.setMargins(0, 0, 0, 0);
    canvas.addTab(TabStop::at(0.4, 3.0));
    canvas.addTab(TabStop::at(2.0, 3.0));
    const int feed = int(job.feed);
    // A rule is a tab and 33 underscores; with the blank lines between them the sequence prints
    // three rules.
    const QString rule = QLatin1Char('\t') + QString(33, QLatin1Char('_'));
    for (int card = 0; card < job.cards; ++card) {
        if (card > 0)
            canvas.newPage();
        if (job.linesForReturnAddress) {
            canvas.setLineTop(RulesTop[feed]);
            for (const QString& line : {rule, QString(), rule, QString(), rule})
                canvas.println(line);
        }
        canvas.setLineTop(AddressTop[feed]);
        for (int line = 0; line < 4; ++line) {
            const QString text = job.address.value(line);
            if (line == 3 && text.isEmpty())
                break;
            canvas.setBold(line == 0 && job.firstLineBold);
            canvas.println(QStringLiteral("\t\t") + text);
        }
        // Bold is reset so the next card's rules do not start in bold.
        canvas.setBold(false);
    }
}

} // namespace qel::printing
