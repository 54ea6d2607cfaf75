#pragma once

// "Select individuals for printing" of the statements window: the givers of a partial statement
// run, picked by name into SelectedIndividualIDs.

#include "members/lookup/SelectIndividualsForm.h"

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TSelectIndivsForConPrintingForm : public members::SelectIndividualsForm {
    Q_OBJECT
    Q_DISABLE_COPY(TSelectIndivsForConPrintingForm)

public:
    static constexpr const char* GridSection = "Select Indivs to Print Con";

    TSelectIndivsForConPrintingForm(qel::db::Table& individuals, QStringList& chosen, QWidget* parent = nullptr);
};

// Shows the dialog on a people table of its own (the shared tables stay as they are) and puts the
// picks into SelectedIndividualIDs; false when the dialog was cancelled or nobody was picked.
bool ChooseStatementGivers(qel::db::Connection& connection, QWidget* owner);

} // namespace qel::contributions
