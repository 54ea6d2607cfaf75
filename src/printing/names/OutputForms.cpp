/*
 * Holds one OutputFormRule per output form, in the order named by the trailing comments. Each rule
 * pairs two numbers with a DestinationRule and a TPreferences output category. `formal` is the -1
 * used where a form names no TPreferences constant.
 */
#include "printing/names/OutputForms.h"

#include "core/settings/TPreferences.h"

using namespace qel::core;

namespace qel::printing {

namespace {

// Short local names keep each table row on one line.
constexpr int labels = TPreferences::ioMailingLabels;
constexpr int postcards = TPreferences::ioPostcards;
constexpr int envelopes = TPreferences::ioEnvelopes;
constexpr int phoneLists = TPreferences::ioNameAddressPhone;
constexpr int offices = TPreferences::ioOfficesPhone;
constexpr int visitation = TPreferences::ioVisitationReports;
constexpr int nameOnly = TPreferences::ioNameOnly;
constexpr int allOthers = TPreferences::ioAllOtherForms;
constexpr int formal = -1;

using enum DestinationRule;

} // namespace

// A std::array aggregate fails to compile with more than OutputFormCount rows, while too few rows
// leave the rest value-initialized. First numbers repeat: two forms use 5, two use 19, and several
// use 0.
const std::array<OutputFormRule, OutputFormCount> OutputForms = {{
    {1, NoDisk, labels, 167},         // MailingLabels
    {2, All, postcards, 168},         // Postcards
    {3, NoDisk, envelopes, 169},      // Envelopes
    {4, All, formal, 170},            // FullInformation
    {5, All, phoneLists, 171},        // NameAddressPhone
    {5, All, phoneLists, 172},        // NamePhone
    {19, All, nameOnly, 173},         // IndividualNameOnly
    {19, NoDisk, formal, 174},        // FamilyNameOnly
    {6, NoDisk, offices, 175},        // OfficesReports
    {7, NoDisk, visitation, 176},     // VisitationReports
    {0, NoDisk, nameOnly, 177},       // CommentsOnly
    {15, NoDisk, formal, 178},        // Statistics
    {8, All, nameOnly, 179},          // Dates
    {9, DiskOnly, formal, 180},       // MailMerge
    {0, All, formal, 181},            // ZipCodeBreakdown
    {10, All, allOthers, 182},        // AttendanceGrid
    {11, All, nameOnly, 183},         // NameEMail
    {0, NoDisk, formal, 184},         // NameCountOnly
    {12, DiskOnly, formal, 185},      // ASCIIExport
    {13, NoDisk, formal, 186},        // RotaryCards
    {14, Directory, allOthers, 187},  // ChurchDirectory
    {18, All, formal, 188},           // FamilyVisitationCard
    {0, NoDisk, nameOnly, 189},       // ChildRegistryPage
    {16, DiskOnly, allOthers, 222},   // EDirectoryExport
    {17, NoDisk, nameOnly, 223},      // BarCodesForAttendance
    {0, DiskOnly, nameOnly, 224},     // PhoneTree
}};

} // namespace qel::printing
