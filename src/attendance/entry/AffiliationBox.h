#pragma once

// The affiliation box of the attendance windows: the items of the affiliation pick list, with an
// empty box standing for "No Selection". Only an item of the list narrows the names; a text typed
// that is no item leaves everyone in.

#include <QString>

#include <optional>

class QComboBox;

namespace qel::attendance {

void FillAffiliationBox(QComboBox& box);
void ShowNoAffiliation(QComboBox& box);
// The affiliation chosen last in any window (AffiliationChoiceIndex), or "No Selection".
void ShowRememberedAffiliation(QComboBox& box);
std::optional<QString> ChosenAffiliation(const QComboBox& box);

} // namespace qel::attendance
