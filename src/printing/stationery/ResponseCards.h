#pragma once

// The postcard window's cards, on pre-stamped 3.5 x 5.5 stock in landscape: the same message on
// every card, or response cards addressed to the church (or another address), optionally with
// rules where the sender writes a return address.

#include "printing/outputs/PrintRunChoices.h"

#include <QString>
#include <QStringList>

namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

struct CardFont {
    QString name = QStringLiteral("Times New Roman");
    double size = 11;
};

// Each card starts on a new page with every line of the message after a tab, so at 0.38 inch.
void PrintMessageCards(qel::report::ReportCanvas& canvas, CardFeed feed, int cards, const QStringList& message,
                       const CardFont& font);

struct ResponseCardsJob {
    CardFeed feed = CardFeed::Right;
    int cards = 1;
    QStringList address;             // the delivery-address box, line by line
    bool linesForReturnAddress = false;  // "Use lines in place of return address"
    bool firstLineBold = false;          // "First line in bold"
    CardFont font;
};

// The delivery address at the second stop (lines 1 to 3, and line 4 when it has text).
void PrintResponseCards(qel::report::ReportCanvas& canvas, const ResponseCardsJob& job);

} // namespace qel::printing
