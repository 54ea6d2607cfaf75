#pragma once

#include "printing/selection/SelectionOptions.h"

namespace qel::printing {

// The criteria that the visits and attendance dialogs of the print-names window set for the run
// (the dates dialog writes the model's DatesCriterion). They live as long as the window; the run
// tests them when their boxes are ticked.
struct SelectionDialogValues {
    VisitsCriterion visits;
    AttendanceCriterion attendance;
};

} // namespace qel::printing
