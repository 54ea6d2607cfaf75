#pragma once

#include <QStringList>

namespace qel::printing {

class PrintRunContext;
struct RowPhoneTexts;

// The list-like output forms of the print-names window: "Name, Address, & Phone", "Name & Phone",
// "Individual Name Only" and "Family Name Only" (as a list in one to three columns, on file
// labels, on 3-up mailing labels or as a sign-in sheet).

void PrintNameAddressPhone(PrintRunContext& run);
void PrintNamePhone(PrintRunContext& run);

void PrintIndividualNamesList(PrintRunContext& run);
void PrintIndividualFileLabels(PrintRunContext& run);
void PrintIndividualMailLabels(PrintRunContext& run);
void PrintIndividualSignInSheet(PrintRunContext& run);

void PrintFamilyNamesList(PrintRunContext& run);
void PrintFamilyFileLabels(PrintRunContext& run);
void PrintFamilyMailLabels(PrintRunContext& run);
void PrintFamilySignInSheet(PrintRunContext& run);

// The phone lines of the current name ("Home\t555-1234", ...), three or six by the phone set,
// with the spouse's numbers beside them when the spouse is named; each cut to 50 characters.
QStringList BuildPhoneLines(const PrintRunContext& run, const RowPhoneTexts& phones);

} // namespace qel::printing
