#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace qel::db {
class Dataset;
class Table;
}

namespace qel::printing {

// Choices of the Print Names window that the helpers read, as the combo indexes store them.
enum class PrintCaseMode { AsIs = 0, LastNameUpper = 1, FullNameUpper = 2, NameAndAddressUpper = 3 };
enum class AreaCodeMode { All = 0, Different = 1, None = 2 };

// Upper-cases the letters a to z only; every other character stays as it is.
QString UpperAtoZ(const QString& text);

// A phone as a printout, file or export may show it: nothing when it is marked confidential,
// unless the run overrides the marks ("Override phone confidentiality").
QString ShownPhone(const QString& phone, bool confidential, bool overridePhones);

// A phone as printed under the area-code choice. A text of 4 characters or fewer prints nothing.
// Up to 8 characters it is all local number; longer, the area code is what comes before the first
// "-" (at most 3 characters) and the local number what follows (a text without "-" has no area
// code and its first characters as the local number). "Different Area Codes" drops the area code
// only when it equals `defaultAreaCode`.
// Home phones: cut to 12, local number at most 8; other phones: cut to 20, local number at most 18.
QString HomePhoneForPrint(const QString& homePhone, AreaCodeMode mode, const QString& defaultAreaCode);
QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode);

// The phone texts of one query row, each as printed.
struct RowPhoneTexts {
    QString home, work, fax, cell, pager, other;
};
// Reads "Home Phone", "Work Phone", "Fax", "Cell", "Pager" and "Other Phone" of the current row.
RowPhoneTexts LoadRowPhoneTexts(const qel::db::Dataset& row, AreaCodeMode mode,
                                const QString& defaultAreaCode);

// The date column the date-based output forms print: "Last Visit" for the visitation reports (9),
// the column of the date list for "Dates" (12), and `previous` for any other output form.
QString SelectedDateFieldName(int outputForm, int dateListIndex, const QString& previous);
// The date list of the "Dates" output form, in list order, as the window shows it.
inline constexpr std::array<const char*, 10> DateListItems{
    "Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Date of Last Update"};

// The name parts of one person as the name lines print them.
struct PersonNameRecord {
    qint32 personId = -1;
    qint32 familyId = -1;
    QString title, firstName, middleName, lastName, goesBy, suffix;
    QString email, membershipStatus, maritalStatus, familyStatus, gender;
    QDate birth, anniversary, baptism, joining;  // null when empty
    QString workPhone, fax, cell, pager, otherPhone;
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
    QString resAddress1, resAddress2, resCity, resState, resZip, resMap;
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

// Finds the person on `individuals` and the family on `families` by key (the callers set each
// table's index to its ID order) and fills the record. When a number has no row the record holds
// only the two numbers and the answer is false: another person's row is never read.
bool FillPersonDetailRecord(PersonDetailRecord& record, qint32 personId, qint32 familyId,
                            qel::db::Table& individuals, qel::db::Table& families);

} // namespace qel::printing
