/*
 * Holds the rule table of the 26 output forms, one row per list position, so an OutputFormIndex
 * value indexes it directly. Each row gives the list text, the setup-notebook page and where the
 * output may go. It also gives which output preference may make the form informal, and a help
 * context. The short constants name the TPreferences output indexes that the rows refer to.
 */
#include "printing/window/OutputForms.h"

#include "core/settings/TPreferences.h"

using namespace qel::core;

namespace {

constexpr int labels = TPreferences::ioMailingLabels;
constexpr int postcards = TPreferences::ioPostcards;
constexpr int envelopes = TPreferences::ioEnvelopes;
constexpr int phoneLists = TPreferences::ioNameAddressPhone;
constexpr int offices = TPreferences::ioOfficesPhone;
constexpr int visitation = TPreferences::ioVisitationReports;
constexpr int nameOnly = TPreferences::ioNameOnly;
constexpr int allOthers = TPreferences::ioAllOtherForms;
// Marks a form that no preference can make informal.
constexpr int formal = -1;

using enum DestinationRule;

} // namespace

// Row order must match the output-form list and OutputFormIndex. Several forms share setup page 0,
// whose notebook page holds only the text saying no further definition is needed.
const std::array<OutputFormRule, OutputFormCount> OutputForms = {{
    {"Mailing Labels", 1, NoDisk, labels, 167},
    {"Postcards", 2, All, postcards, 168},
    {"Envelopes", 3, NoDisk, envelopes, 169},
    {"Full Information", 4, All, formal, 170},
    {"Name, Address, & Phone", 5, All, phoneLists, 171},
    {"Name & Phone", 5, All, phoneLists, 172},
    {"Individual Name Only", 19, All, nameOnly, 173},
    {"Family Name Only", 19, NoDisk, formal, 174},
    {"Offices Reports", 6, NoDisk, offices, 175},
    {"Visitation Reports", 7, NoDisk, visitation, 176},
    {"Comments Only", 0, NoDisk, nameOnly, 177},
    {"Statistics", 15, NoDisk, formal, 178},
    {"Dates", 8, All, nameOnly, 179},
    {"Mail-merge", 9, DiskOnly, formal, 180},
    {"Zip Code Breakdown", 0, All, formal, 181},
    {"Attendance Grid", 10, All, allOthers, 182},
    {"Name & E-mail", 11, All, nameOnly, 183},
    {"Name Count Only", 0, NoDisk, formal, 184},
    {"ASCII Export", 12, DiskOnly, formal, 185},
    {"Rotary Cards", 13, NoDisk, formal, 186},
    {"Church Directory", 14, Directory, allOthers, 187},
    {"Family Visitation Card", 18, All, formal, 188},
    {"Child Registry Page", 0, NoDisk, nameOnly, 189},
    {"eDirectory Export", 16, DiskOnly, allOthers, 222},
    {"Bar Codes for Attendance", 17, NoDisk, nameOnly, 223},
    {"Phone Tree", 0, DiskOnly, nameOnly, 224},
}};
