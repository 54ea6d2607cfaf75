#include "printing/names/OutputForms.h"

#include "core/settings/TPreferences.h"

using namespace qel::core;

namespace qel::printing {

namespace {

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

const std::array<OutputFormRule, OutputFormCount> OutputForms = {{
    {1, NoDisk, labels, 167},         // ofMailingLabels
    {2, All, postcards, 168},         // ofPostcards
    {3, NoDisk, envelopes, 169},      // ofEnvelopes
    {4, All, formal, 170},            // ofFullInformation
    {5, All, phoneLists, 171},        // ofNameAddressPhone
    {5, All, phoneLists, 172},        // ofNamePhone
    {19, All, nameOnly, 173},         // ofIndividualNameOnly
    {19, NoDisk, formal, 174},        // ofFamilyNameOnly
    {6, NoDisk, offices, 175},        // ofOfficesReports
    {7, NoDisk, visitation, 176},     // ofVisitationReports
    {0, NoDisk, nameOnly, 177},       // ofCommentsOnly
    {15, NoDisk, formal, 178},        // ofStatistics
    {8, All, nameOnly, 179},          // ofDates
    {9, DiskOnly, formal, 180},       // ofMailMerge
    {0, All, formal, 181},            // ofZipCodeBreakdown
    {10, All, allOthers, 182},        // ofAttendanceGrid
    {11, All, nameOnly, 183},         // ofNameEMail
    {0, NoDisk, formal, 184},         // ofNameCountOnly
    {12, DiskOnly, formal, 185},      // ofASCIIExport
    {13, NoDisk, formal, 186},        // ofRotaryCards
    {14, Directory, allOthers, 187},  // ofChurchDirectory
    {18, All, formal, 188},           // ofFamilyVisitationCard
    {0, NoDisk, nameOnly, 189},       // ofChildRegistryPage
    {16, DiskOnly, allOthers, 222},   // ofEDirectoryExport
    {17, NoDisk, nameOnly, 223},      // ofBarCodesForAttendance
    {0, DiskOnly, nameOnly, 224},     // ofPhoneTree
}};

} // namespace qel::printing
