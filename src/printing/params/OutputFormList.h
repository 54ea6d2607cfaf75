#pragma once

#include <array>
#include <optional>

namespace qel::printing {

// The output-form list of the print-names window: its items by the number the print-parameter
// record stores, which is also the item's index in the list.

enum class OutputForm {
    MailingLabels = 0, Postcards = 1, Envelopes = 2, FullInformation = 3, NameAddressPhone = 4,
    NamePhone = 5, IndividualNameOnly = 6, FamilyNameOnly = 7, OfficesReports = 8,
    VisitationReports = 9, CommentsOnly = 10, Statistics = 11, Dates = 12, MailMerge = 13,
    ZipCodeBreakdown = 14, AttendanceGrid = 15, NameEMail = 16, NameCountOnly = 17,
    ASCIIExport = 18, RotaryCards = 19, ChurchDirectory = 20, FamilyVisitationCard = 21,
    ChildRegistryPage = 22, EDirectoryExport = 23, BarCodesForAttendance = 24, PhoneTree = 25,
};

inline constexpr int OutputFormCount = 26;

// The number the record stores and the item's index in the list.
constexpr int OutputFormNumber(OutputForm form) { return static_cast<int>(form); }

// The form of a stored number or an item index; none outside the list (no item chosen).
constexpr std::optional<OutputForm> OutputFormOf(int number)
{
    if (number < 0 || number >= OutputFormCount)
        return std::nullopt;
    return static_cast<OutputForm>(number);
}

// The output forms whose selection carries a date to sort by: the last visit, or the date the
// dates list prints.
constexpr bool HasDateOrder(OutputForm form)
{
    return form == OutputForm::VisitationReports || form == OutputForm::Dates;
}

// The output forms that list families in family order; "Full Information" does when it prints by
// family.
constexpr bool OrderedByFamily(OutputForm form, bool fullInfoByFamily)
{
    using enum OutputForm;
    return form == FamilyNameOnly || form == Statistics || form == RotaryCards || form == ChurchDirectory
        || form == FamilyVisitationCard || form == EDirectoryExport || (form == FullInformation && fullInfoByFamily);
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

constexpr const char* OutputFormName(OutputForm form) { return OutputFormNames[size_t(OutputFormNumber(form))]; }

} // namespace qel::printing
