#pragma once

#include "printing/outputs/PrintRunChoices.h"

#include <array>

namespace qel::printing {

class PrintRunContext;

// "Postcards": one card per name (or per couple) with the name and address in the delivery
// position and, when chosen, the church's return address. A response postcard swaps the two, so
// that the card goes back to the church.

// 4 x 6 sheets of two cards, 3.5 x 5.5 sheets of three, and pre-stamped cards one to a page.
void PrintPostcards(PrintRunContext& run);
void PrintPostcards35(PrintRunContext& run);
void PrintPrestampedPostcards(PrintRunContext& run);

// Where a stock puts its blocks (inches): the return stop T1 and the delivery stop T2 of a feed,
// and the vertical origins of the return and delivery blocks of each card place (of a feed on the
// pre-stamped card, whose feed moves the blocks instead of the stops).
struct PostcardLayout {
    double returnStop, returnWidth, deliveryStop, deliveryWidth;
    int cardsPerPage;
    std::array<double, 3> returnOrigins, deliveryOrigins;
    int progressEvery;
};
PostcardLayout PostcardLayoutOf(PostcardStock stock, CardFeed feed);

} // namespace qel::printing
