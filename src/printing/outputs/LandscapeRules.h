#pragma once

#include "printing/outputs/PrintRunChoices.h"

namespace qel::printing {

// The page turns of the forms that print names and the interest file share: labels on the label
// printer's roll, envelopes of a landscape layout, the visitation roster.
bool LabelsLandscape(const PrintRunChoices& choices);
bool EnvelopesLandscape(const PrintRunChoices& choices);
bool VisitationReportsLandscape(const PrintRunChoices& choices);

} // namespace qel::printing
