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

// How every printout, file and export reads a phone: a domestic number (DomesticPhoneDigits: ten
// digits, perhaps after a 1, whatever its punctuation, "2175551234", "(217) 555-1234") carries the
// area code "217" and the local number "555-1234"; so does "217-555-1234" followed by anything but a
// digit (an extension). Any other text ("555-1234", a number abroad such as "+45 33120505" or
// "+1 416 555 0199") carries no area code and is its own local number, printed as stored. A text
// of 4 characters or fewer prints nothing. "Different Area Codes" drops an area code only when it
// equals `defaultAreaCode` and both are filled.

// A phone as the lists print it: "All Area Codes" the text as stored, "No Area Codes" and a
// dropped area code the local number; at most 20 characters (the local number 18), the width of
// every stored phone.
QString HomePhoneForPrint(const QString& homePhone, AreaCodeMode mode, const QString& defaultAreaCode);
QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode);

// A phone as the directory prints it: the area code it carries as "(217) " unless dropped, then
// the local number.
struct SplitPhone {
    QString prefix;  // "(217) ", or empty
    QString number;
};
SplitPhone SplitHomePhone(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode);
// Work, fax, cell, pager and other numbers: the same, the number at most `maxLength` characters.
SplitPhone SplitOtherPhone(const QString& phone, int maxLength, AreaCodeMode mode, const QString& defaultAreaCode);

// The phone texts of one name, each as printed.
struct RowPhoneTexts {
    QString home, work, fax, cell, pager, other;
};
// `homePhone` and the person's `phones`, each as the run may show it.
RowPhoneTexts PhoneTextsForPrint(const QString& homePhone, const PersonPhoneTexts& phones, AreaCodeMode mode,
                                 const QString& defaultAreaCode);

} // namespace qel::printing
