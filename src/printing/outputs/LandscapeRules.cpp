/*
 * Decides for three forms whether the page turns landscape, each from one choice of the run.
 */
#include "printing/outputs/LandscapeRules.h"

namespace qel::printing {

bool LabelsLandscape(const PrintRunChoices& choices)
{
    return choices.labelType == LabelType::LabelPrinter;
}

bool EnvelopesLandscape(const PrintRunChoices& choices)
{
    return choices.envelopeLayout.Orientation() == qel::core::tEnvDef::orLandscape;
}

bool VisitationReportsLandscape(const PrintRunChoices& choices)
{
    return choices.officesVisits.visitationReport == VisitationReport::Roster;
}

} // namespace qel::printing
