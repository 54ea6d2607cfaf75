#pragma once

#include "printing/text/PersonRecords.h"

#include <QString>

namespace qel::printing {

// The area-code choice of the Print Names window, as its combo index stores it.
enum class AreaCodeMode { All = 0, Different = 1, None = 2 };

// A phone as a printout, file or export may show it: nothing when it is marked confidential,
// unless the run overrides the marks ("Override phone confidentiality").
QString ShownPhone(const QString& phone, bool confidential, bool overridePhones);

// A person's own numbers: "Work Phone", "Fax", "Cell", "Pager", "Other Phone".
struct PersonPhoneTexts {
    QString work, fax, cell, pager, other;
};
// The person's own numbers as a printout, file or export may show them: each by its own
// "Confidential" mark, as ShownPhone.
PersonPhoneTexts ShownPersonPhones(const PersonNameRecord& person, bool overridePhones);

// A phone as printed under the area-code choice. A text of 4 characters or fewer prints nothing.
// Up to 8 characters it is all local number; longer, the area code is what comes before the first
// "-" (at most 3 characters) and the local number what follows (a text without "-" has no area
// code and its first characters as the local number). "Different Area Codes" drops the area code
// only when it equals `defaultAreaCode`.
// Home phones: cut to 12, local number at most 8; other phones: cut to 20, local number at most 18.
QString HomePhoneForPrint(const QString& homePhone, AreaCodeMode mode, const QString& defaultAreaCode);
QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode);

// The phone texts of one name, each as printed.
struct RowPhoneTexts {
    QString home, work, fax, cell, pager, other;
};
// `homePhone` and the person's `phones`, each as the run may show it.
RowPhoneTexts PhoneTextsForPrint(const QString& homePhone, const PersonPhoneTexts& phones, AreaCodeMode mode,
                                 const QString& defaultAreaCode);

} // namespace qel::printing
