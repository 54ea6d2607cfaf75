#pragma once

#include "printing/outputs/PrintRunChoices.h"

namespace qel::printing {

class PrintRunContext;

// "Family Visitation Card": one card per selected household for the church's visitors, with the
// names and birth dates, the anniversary, home and cell phones, the residence address and the
// lines a visitor fills in by hand. Two 4 x 6 cards to a portrait sheet (Avery #5389), or one
// 4 x 6 index card to a landscape page placed by the feed ("Center", "Left", "Right").
void PrintVisitationCards(PrintRunContext& run);
void PrintVisitationIndexCards(PrintRunContext& run);

// The top margin of the index card by its feed.
double VisitationIndexCardTop(CardFeed feed);

} // namespace qel::printing
