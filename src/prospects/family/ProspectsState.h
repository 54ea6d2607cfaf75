#pragma once

// The prospects library's program-wide values, in one place (beside the interest-file window, which
// keeps its own pointer here while it is up).

namespace qel::prospects {

class TInterestFileForm;

struct ProspectsState {
    // The open interest-file window, or nullptr.
    TInterestFileForm* InterestFileForm = nullptr;
};

// The running program's one copy; each case of a test program starts with a fresh one.
ProspectsState& Prospects();

} // namespace qel::prospects
