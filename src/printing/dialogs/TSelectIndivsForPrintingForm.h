#pragma once

// "Select individuals for printing" of the print-names window and of the interest file: the people
// a run of the "Individuals" choice prints.

#include "members/lookup/SelectIndividualsForm.h"

#include "platform/db/Filter.h"

namespace qel::printing {

class TSelectIndivsForPrintingForm : public members::SelectIndividualsForm {
    Q_OBJECT
    Q_DISABLE_COPY(TSelectIndivsForPrintingForm)

public:
    TSelectIndivsForPrintingForm(qel::db::Table& individuals, QStringList& chosen, QWidget* parent = nullptr);
};

// The choice of individuals of a run on the current set's individuals: fills `chosen` and returns
// false when nobody was chosen (the run is then cancelled). A caller's `offered` narrows the
// people listed (the interest file lists the prospects it can print) while the dialog shows.
bool ChooseIndividualsForPrinting(QStringList& chosen, QWidget* owner, const qel::db::Filter& offered = {});

} // namespace qel::printing
