#pragma once

// The interest file's print run: its table of output forms for the shared print-run driver and
// the output routine it has beside the shared labels and envelopes ("Address an e-mail").

#include "prospects/print/InterestFileSelection.h"

#include "printing/run/PrintRunDriver.h"

#include <array>

namespace qel::prospects {

inline const QString InterestPrintCaption = QStringLiteral("Interest File");

// The items of "Choose the Output Form", by InterestOutputForm.
inline constexpr std::array<const char*, InterestOutputFormCount> InterestOutputFormItems{
    "Mailing labels", "Envelopes", "Address an e-mail", "Full information", "Name & e-mail list",
    "Name & phone list", "Name, address, & phone list", "Visitation forms/cards", "Mail-merge", "Name count only"};

// The routines of the forms drawn through the report.
std::vector<printing::OutputRoutine> InterestOutputRoutines(InterestOutputForm outputForm,
                                                           const printing::PrintRunChoices& choices,
                                                           printing::DispatchRoad road);

// The table of one run: the page's selection and, for "Address an e-mail", the index of "Send
// e-mail addresses to..." and the caller's hooks (the clipboard).
printing::PrintRunTable InterestFileRunTable(const InterestSelection& selection, int eMailDestination, const printing::PrintRunHooks& hooks);

// "Mail-merge": the print-names merge file of the first eleven columns, one entry per couple when
// "One merge entry per husband/wife" is ticked.
void InterestMailMerge(printing::PrintRunContext& run);

// "Address an e-mail": every address of the selection, to the mail program or the clipboard.
void AddressEMail(printing::PrintRunContext& run, int eMailDestination, const printing::PrintRunHooks& hooks);

} // namespace qel::prospects
