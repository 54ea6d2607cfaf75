#pragma once

#include "core/schema/PhoneFields.h"

#include <QDate>
#include <QString>

#include <array>

namespace qel::db {
class Dataset;
}

namespace qel::printing {

using qel::core::schema::MemberPhoneFields;
using qel::core::schema::PhoneFieldNames;

// The case choice of the Print Names window, as its combo index stores it.
enum class PrintCaseMode { AsIs = 0, LastNameUpper = 1, FullNameUpper = 2, NameAndAddressUpper = 3 };

// Upper-cases the letters a to z only; every other character stays as it is.
QString UpperAtoZ(const QString& text);

// The name parts of one person as the name lines print them.
struct PersonNameRecord {
    qint32 personId = -1;
    qint32 familyId = -1;
    QString title, firstName, middleName, lastName, goesBy, suffix;
    QString email, membershipStatus, maritalStatus, familyStatus, gender;
    QDate birth, anniversary, baptism, joining;  // null when empty
    QString workPhone, fax, cell, pager, otherPhone;  // as stored (see ShownPersonPhones)
    std::array<bool, 5> phoneConfidential{};          // the "Confidential" mark of each (MemberPhoneFields)
};

void ClearPersonNameRecord(PersonNameRecord& record);
// From the current Individuals row, each text cut to its width, the case choice applied to the
// name parts.
void FillPersonNameRecord(PersonNameRecord& record, const qel::db::Dataset& individual,
                          PrintCaseMode caseMode);
// The case choice on the name parts: the last name in capitals (mode 1), or every part (2 and 3).
void ApplyNameCase(PersonNameRecord& record, PrintCaseMode caseMode);

// A person with the residence details of the family, for the visitation reports.
struct PersonDetailRecord {
    qint32 personId = 0;
    qint32 familyId = 0;
    QString title, firstName, middleName, lastName, goesBy, suffix;
    QString resAddress1, resAddress2, resCity, resState, resZip, resCountry, resMap;
    QString intlAddress;  // "IntlAddress"
    QString quickComments, email;
    bool emailOk = false;
    QString homePhone, workPhone, fax, cell, pager, otherPhoneLabel, otherPhone;
    QString membershipStatus, ssClass, affiliation;
    bool includeInDirectory = false, getsNewsletter = false, regularAttender = false;
    QString maritalStatus, familyStatus, gender, occupation;
    bool retired = false;
    QString user4;
    QString picFile;  // a file name in the pictures folder
    // Birth, Anniversary, Baptism, Joining, Last Visit, User Date 1 to 4; null when empty.
    std::array<QDate, 9> dates;
};

// Finds the person on `individuals` and the family on `families` by key and fills the record. When
// a number has no row the record holds only the two numbers and the answer is false: another
// person's row is never read.
bool FillPersonDetailRecord(PersonDetailRecord& record, qint32 personId, qint32 familyId,
                            qel::db::Dataset& individuals, qel::db::Dataset& families);

} // namespace qel::printing
