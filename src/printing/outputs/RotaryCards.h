#pragma once

#include "printing/outputs/DirectoryFamily.h"

#include <QStringList>

#include <functional>

namespace qel::printing {

class PrintRunContext;

// Rotary-file cards: one card (or the copies of the window's track bar) per selected household,
// with its family name, home phone, first names, address and the phones of head and spouse, on
// one of four stocks: 0 "Avery # 5385" (2 x 4 a letter sheet), 1 "Rolodex # LCC-35" (2 x 2 a
// landscape sheet), 2 "2 1/6 x 4 dot matrix" and 3 "3 x 5 dot matrix" (continuous: one card a
// page as high as the card, so a tractor feed advances a card at a time).
void PrintRotaryCards(PrintRunContext& run);

// Where the card of number `index` (from 0, copies counted) of a run goes: its page (from 0) and
// the origin that its margins and tab stops are measured from.
struct RotaryCardPlace {
    int page = 0;
    double x = 0;
    double y = 0;
};
RotaryCardPlace RotaryCardPlaceOf(RotaryStock stock, int index);

// The dependant lines of a card: the dependants' names sharing lines while a line is no wider
// than `width` (`measure` gives a text's printed width); at most 20 lines.
QStringList BuildCardDependantLines(const DirectoryFamily& family, double width,
                                    const std::function<double(const QString&)>& measure);

} // namespace qel::printing
