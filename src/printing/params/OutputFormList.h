#pragma once

#include <array>

namespace qel::printing {

// The output-form list of the print-names window: its items by index, the index the
// print-parameter record stores.

enum OutputFormIndex {
    ofMailingLabels = 0, ofPostcards = 1, ofEnvelopes = 2, ofFullInformation = 3, ofNameAddressPhone = 4,
    ofNamePhone = 5, ofIndividualNameOnly = 6, ofFamilyNameOnly = 7, ofOfficesReports = 8,
    ofVisitationReports = 9, ofCommentsOnly = 10, ofStatistics = 11, ofDates = 12, ofMailMerge = 13,
    ofZipCodeBreakdown = 14, ofAttendanceGrid = 15, ofNameEMail = 16, ofNameCountOnly = 17,
    ofASCIIExport = 18, ofRotaryCards = 19, ofChurchDirectory = 20, ofFamilyVisitationCard = 21,
    ofChildRegistryPage = 22, ofEDirectoryExport = 23, ofBarCodesForAttendance = 24, ofPhoneTree = 25,
};

inline constexpr int OutputFormCount = 26;

// The output forms whose selection carries a date to sort by: the last visit, or the date the
// dates list prints.
constexpr bool HasDateOrder(int form)
{
    return form == ofVisitationReports || form == ofDates;
}

// The output forms that list families in family order; "Full Information" does when it prints by
// family.
constexpr bool OrderedByFamily(int form, bool fullInfoByFamily)
{
    return form == ofFamilyNameOnly || form == ofStatistics || form == ofRotaryCards || form == ofChurchDirectory
        || form == ofFamilyVisitationCard || form == ofEDirectoryExport
        || (form == ofFullInformation && fullInfoByFamily);
}

// The texts of the list's items.
inline constexpr std::array<const char*, OutputFormCount> OutputFormNames = {
    "Mailing Labels",        "Postcards",          "Envelopes",          "Full Information",
    "Name, Address, & Phone", "Name & Phone",      "Individual Name Only", "Family Name Only",
    "Offices Reports",       "Visitation Reports", "Comments Only",      "Statistics",
    "Dates",                 "Mail-merge",         "Zip Code Breakdown", "Attendance Grid",
    "Name & E-mail",         "Name Count Only",    "ASCII Export",       "Rotary Cards",
    "Church Directory",      "Family Visitation Card", "Child Registry Page", "eDirectory Export",
    "Bar Codes for Attendance", "Phone Tree",
};

} // namespace qel::printing
