#pragma once

// The two finders of the companion programs, "Find Family" and "Find Individual": a search box over
// a read-only grid of the program's main connection. Each program makes both once and reuses them;
// the caller runs Execute (opens the finder's table, shows it modally, closes the table, hides it)
// and reads the result unless the modal result is Rejected. Activation empties the search text,
// which shows the first row; Cancel, Escape and the close box empty it too. A double-click on a row
// chooses it as OK does.

#include "members/lookup/NameLookupForm.h"

namespace qel::companions {

struct FinderHelp {
    int window;      // search box, grid, OK and Help buttons
    int cancelButton;
};

class CompanionFamilyFinder : public members::NameLookupForm {
    Q_OBJECT

public:
    CompanionFamilyFinder(qel::db::Connection& connection, FinderHelp help, QWidget* parent = nullptr);

    // The "Family ID Num" of the family chosen last.
    qint32 Tag = 0;

protected:
    qint32 RememberedID() const override { return -1; }
    QString KeyField() const override;
    void TakeCurrentRow() override;
    void PrepareActivation() override;
};

// Chooses a person into LookupIndivID, LookupFamilyID and LookupRankOrder (ProgramState.h). The search text
// is upper case and is matched against the last name.
class CompanionIndividualFinder : public members::NameLookupForm {
    Q_OBJECT

public:
    CompanionIndividualFinder(qel::db::Connection& connection, FinderHelp help, QWidget* parent = nullptr);

protected:
    qint32 RememberedID() const override { return -1; }
    QString KeyField() const override;
    void TakeCurrentRow() override;
    void PrepareActivation() override;
};

} // namespace qel::companions
