#pragma once

#include <array>

// The 26 output forms of the print-names window, in the order of its output-form list, with the
// rules that choosing one applies.

enum class DestinationRule {
    NoDisk,     // printer or screen
    All,        // printer, screen or disk
    DiskOnly,   // disk, checked
    Directory,  // the church directory: disk only for the formats that can go there
};

struct OutputFormRule {
    const char* item;               // text of the list item
    int setupPage;                  // page of the set-up notebook
    DestinationRule destinations;
    int informalPreference;         // TPreferences::OutputIndex that may make it informal; -1 always formal
    int helpContext;
};

inline constexpr int OutputFormCount = 26;

// Indexes the window's rules name.
enum OutputFormIndex {
    ofMailingLabels = 0, ofPostcards = 1, ofEnvelopes = 2, ofFullInformation = 3, ofNameAddressPhone = 4,
    ofNamePhone = 5, ofIndividualNameOnly = 6, ofFamilyNameOnly = 7, ofOfficesReports = 8,
    ofVisitationReports = 9, ofCommentsOnly = 10, ofStatistics = 11, ofDates = 12, ofMailMerge = 13,
    ofZipCodeBreakdown = 14, ofAttendanceGrid = 15, ofNameEMail = 16, ofNameCountOnly = 17,
    ofASCIIExport = 18, ofRotaryCards = 19, ofChurchDirectory = 20, ofFamilyVisitationCard = 21,
    ofChildRegistryPage = 22, ofEDirectoryExport = 23, ofBarCodesForAttendance = 24, ofPhoneTree = 25,
};

extern const std::array<OutputFormRule, OutputFormCount> OutputForms;

// The number of pages of the set-up notebook; their names stand in PrintNamesControls.h.
inline constexpr int SetupPageCount = 20;
