#pragma once

// The fixed choices of a person's "Family Status" and "Gender", never changed.

#include <QStringList>

namespace qel::core {

extern const QStringList FamilyStatusList;  // "Husband", "Wife", ... "Organization"
extern const QStringList GenderList;        // "Undefined", "Male", "Female", "Unknown"

} // namespace qel::core
