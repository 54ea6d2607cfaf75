#pragma once

#include <QString>

#include <array>

namespace qel::printing {

class PrintRunContext;

// The output forms that write a file or only count: "Mail-merge", "ASCII Export" and "Name Count
// Only" run without the report; "Name & E-mail" prints a list.

void ExportMailMerge(PrintRunContext& run);
void ExportASCIIFields(PrintRunContext& run);
void CountNames(PrintRunContext& run);
void PrintNameEMail(PrintRunContext& run);

// The title, first names and goes-by names of the current name for the exports: with "Include
// Spouse" (or the couple rule joining them, SpouseInNameLine), a husband, wife or partner whose family holds the other one names both ("Mr. & Mrs.",
// "John and Mary"), the husband or the current partner first; otherwise the person's own.
struct CoupleMergeTexts {
    QString title, firstNames, goesBy;
    // The whole names, formal and informal: "John and Mary Smith"; "Robert Brown and Susan Jones"
    // when the last names differ.
    QString formalName, informalName;
};
CoupleMergeTexts CoupleMergeNames(PrintRunContext& run);

// The columns of the mail-merge file, by merge check box: each box's column names (the address
// box gives two columns).
inline constexpr std::array<const char*, 14> MergeFieldColumns{
    "Title", "First Name", "Goes By", "Middle Name", "Last Name", "Suffix", "Address 1\nAddress 2",
    "City", "State", "Zip\nCountry", "Home Phone", "Birth", "Anniversary", "International Address"};

// A merge with no column ticked is refused with this warning: its file would hold only line ends.
inline const QString NoMergeFieldsMessage = QStringLiteral(
    "You must select the fields you wish to merge before you can\rbegin printing. Tick them on the Mail-merge page.");

// The entries of the ASCII field list, by index (0 to 55), as the header line names them.
inline constexpr int AsciiFieldCount = 56;
extern const std::array<const char*, AsciiFieldCount> AsciiFieldCaptions;

} // namespace qel::printing
