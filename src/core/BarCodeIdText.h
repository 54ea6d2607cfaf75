#pragma once

#include <QString>

namespace qel::core {

// The text a person's bar code carries: the "Indiv ID Num" padded on the left with zeros to
// `digits` digits (5 on attendance cards, labels and name tags, 4 on sign-in sheets). A longer
// number stays as it is. Attendance entry reads it back as the number, leading zeros and all.
QString BarCodeIdText(qint64 personId, int digits);

} // namespace qel::core
