#pragma once

// "Select Decisions Made..." / "Select Materials Received...": the multi-pick dialog on the
// interest file's decisions or materials pick list, starting with the items of
// the prospect's memo. The caller reads Selections() afterwards, however the dialog was closed.
// Escape removes the selected item, as the "Remove selected item" button does.

#include "core/picklists/TpnPickFromMenuForm.h"

namespace qel::prospects {

class TInterestFilePickFromMenuForm : public qel::core::TpnPickFromMenuForm {
    Q_OBJECT

public:
    explicit TInterestFilePickFromMenuForm(QWidget* parent = nullptr);

    // Everything Execute does before showing; false (nothing shown) for another list.
    bool Prepare(qel::core::PickListId list, const QString& memo);
    void Execute(qel::core::PickListId list, const QString& memo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qel::prospects
