#pragma once

#include "printing/params/OutputFormList.h"

#include <array>

namespace qel::printing {

// The rules that choosing one of the output forms of the print-names window applies, in the order
// of its output-form list.

enum class DestinationRule {
    NoDisk,     // printer or screen
    All,        // printer, screen or disk
    DiskOnly,   // disk, checked
    Directory,  // the church directory: disk only for the formats that can go there
};

struct OutputFormRule {
    int setupPage;                  // page of the set-up notebook, as pn::SetupPages names them
    DestinationRule destinations;
    int informalPreference;         // TPreferences::OutputIndex that may make it informal; -1 always formal
    int helpContext;
};

extern const std::array<OutputFormRule, OutputFormCount> OutputForms;

inline const OutputFormRule& RuleOf(OutputForm form) { return OutputForms[size_t(OutputFormNumber(form))]; }

} // namespace qel::printing
