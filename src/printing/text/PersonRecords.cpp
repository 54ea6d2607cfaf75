/*
 * Copies one person's fields from database rows into the flat records that the text printouts use.
 * FillPersonNameRecord reads whatever Individuals row the dataset is on now, then applies the case
 * choice through ApplyNameCase. FillPersonDetailRecord first moves both datasets to the keyed
 * person and family rows. It then reads the person's fields from the first dataset and the
 * residence fields from the second. Both fill functions share readCommonPersonFields, so the name,
 * status and phone columns get the same widths in either record. Each text is trimmed of trailing
 * blanks and cut to a fixed width by columnText, and each date passes through RealDateOrNone.
 */
#include "printing/text/PersonRecords.h"

#include "core/OlderSetDates.h"
#include "core/schema/CommonNames.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Field.h"
#include "platform/db/Dataset.h"

namespace qel::printing {

using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::columnText;
using qel::db::Trim;

namespace {

// A null column value gives a null QDate at once. Any other value is converted with toDate and
// then passed through RealDateOrNone, so the record holds either that function's answer or a null
// date.
QDate dateOf(const qel::db::Dataset& row, const char* field)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    return v.isNull() ? QDate() : qel::core::RealDateOrNone(v.toDate());
}

// The column value is converted with QVariant::toBool, so a null value gives false.
bool flagOf(const qel::db::Dataset& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toBool();
}

// The fields both person records take from an Individuals row, each cut to its width.
template <class Record>
void readCommonPersonFields(Record& record, const qel::db::Dataset& row)
{
    // The last argument is the width each text is cut to after the trailing blanks are trimmed: a
    // title of 14 characters keeps its first 10.
    record.title = columnText(row, "Title", Trim::TrailingBlanks, 10);
    record.firstName = columnText(row, "First Name", Trim::TrailingBlanks, 20);
    record.middleName = columnText(row, "Middle Name", Trim::TrailingBlanks, 20);
    record.lastName = columnText(row, "Last Name", Trim::TrailingBlanks, 20);
    record.goesBy = columnText(row, "Goes By", Trim::TrailingBlanks, 20);
    record.suffix = columnText(row, "Suffix", Trim::TrailingBlanks, 6);
    record.email = columnText(row, "EMail Address", Trim::TrailingBlanks, 40);
    record.membershipStatus = columnText(row, "Membership Status", Trim::TrailingBlanks, 30);
    record.maritalStatus = columnText(row, "Marital Status", Trim::TrailingBlanks, 20);
    record.familyStatus = columnText(row, "Family Status", Trim::TrailingBlanks, 20);
    record.workPhone = columnText(row, "Work Phone", Trim::TrailingBlanks, 20);
    record.fax = columnText(row, "Fax", Trim::TrailingBlanks, 20);
    record.cell = columnText(row, "Cell", Trim::TrailingBlanks, 20);
    record.pager = columnText(row, "Pager", Trim::TrailingBlanks, 20);
    record.otherPhone = columnText(row, "Other Phone", Trim::TrailingBlanks, 20);
}

} // namespace

// Assigning a value-initialised record resets every field to its default. Both IDs become -1, the
// texts and dates become null, and every confidential mark becomes false.
void ClearPersonNameRecord(PersonNameRecord& record)
{
    record = PersonNameRecord{};
}

// Reads only the row the dataset stands on now, so the caller must position it first. Both IDs are
// read as 64-bit values and narrowed to qint32.
void FillPersonNameRecord(PersonNameRecord& record, const qel::db::Dataset& row, PrintCaseMode caseMode)
{
    record.personId = qint32(row.value(IndivIdField).toLongLong());
    record.familyId = qint32(row.value(QStringLiteral("Family ID Num")).toLongLong());
    readCommonPersonFields(record, row);
    record.gender = columnText(row, "Gender", Trim::TrailingBlanks, 20);
    record.birth = dateOf(row, "Birth");
    record.anniversary = dateOf(row, "Anniversary");
    record.baptism = dateOf(row, "Baptism");
    record.joining = dateOf(row, "Joining");
    // Each phone's confidential flag comes from the column that MemberPhoneFields names for it,
    // kept in the same index order as phoneConfidential.
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i)
        record.phoneConfidential[i] = flagOf(row, MemberPhoneFields[i].confidential);
    // Case is applied last, so it acts on name parts that are already trimmed and cut to width.
    ApplyNameCase(record, caseMode);
}

void ApplyNameCase(PersonNameRecord& record, PrintCaseMode caseMode)
{
    // LastNameUpper changes only the last name. FullNameUpper and NameAndAddressUpper upper-case
    // all six name parts alike, so for this record the two modes give the same result. AsIs leaves
    // everything unchanged.
    switch (caseMode) {
    case PrintCaseMode::AsIs: break;
    case PrintCaseMode::LastNameUpper: record.lastName = record.lastName.toUpper(); break;
    case PrintCaseMode::FullNameUpper:
    case PrintCaseMode::NameAndAddressUpper:
        for (QString* part : {&record.title, &record.firstName, &record.middleName, &record.lastName,
                              &record.goesBy, &record.suffix})
            *part = part->toUpper();
        break;
    }
}

bool FillPersonDetailRecord(PersonDetailRecord& record, qint32 personId, qint32 familyId,
                            qel::db::Dataset& individuals, qel::db::Dataset& families)
{
    // The record is reset before the lookup. A failed lookup therefore returns a record holding
    // only the two IDs, never fields left over from an earlier call.
    record = PersonDetailRecord{};
    record.personId = personId;
    record.familyId = familyId;
    // The family is searched only when the person was found, because || short-circuits. Either
    // miss returns false before any field is read. On success both datasets stand on the found
    // rows, and every read below relies on that.
    if (!individuals.locate({IndivIdField}, {personId}) || !families.locate({FamilyIdField}, {familyId}))
        return false;

    // The fields are read through const references, so the reads below cannot move the datasets
    // off the located rows.
    const qel::db::Dataset& p = individuals;
    readCommonPersonFields(record, p);
    record.quickComments = columnText(p, "Quick Comments", Trim::TrailingBlanks, 40);
    record.emailOk = flagOf(p, "EMail OK");
    record.otherPhoneLabel = columnText(p, "Other Phone Label", Trim::TrailingBlanks, 8);
    record.ssClass = columnText(p, "SS Dept", Trim::TrailingBlanks, 30);
    record.affiliation = columnText(p, "Affiliation", Trim::TrailingBlanks, 30);
    record.includeInDirectory = flagOf(p, "Include in Directory");
    record.getsNewsletter = flagOf(p, "Get Newsletter");
    record.regularAttender = flagOf(p, "Regular Attender");
    record.gender = columnText(p, "Gender", Trim::TrailingBlanks, 10);
    record.occupation = columnText(p, "Occupation", Trim::TrailingBlanks, 30);
    record.retired = flagOf(p, "Retired");
    record.user4 = columnText(p, "User 4", Trim::TrailingBlanks, 30);
    record.picFile = columnText(p, "Pic File", Trim::TrailingBlanks, 45);
    // dateFields gives the column for each slot of record.dates, in slot order. It has 9 names,
    // one for each of the array's 9 slots that the loop walks.
    const char* dateFields[] = {"Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
                                "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
    for (size_t i = 0; i < record.dates.size(); ++i)
        record.dates[i] = dateOf(p, dateFields[i]);

    const qel::db::Dataset& f = families;
    // The residence address, the international address and the home phone come from the family
    // row, not the person row.
    record.resAddress1 = columnText(f, "resAddress1", Trim::TrailingBlanks, 40);
    record.resAddress2 = columnText(f, "resAddress2", Trim::TrailingBlanks, 40);
    record.resCity = columnText(f, "resCity", Trim::TrailingBlanks, 20);
    record.resState = columnText(f, "resState", Trim::TrailingBlanks, 4);
    record.resZip = columnText(f, "resZip", Trim::TrailingBlanks, 10);
    record.resCountry = columnText(f, "resCountry", Trim::TrailingBlanks, 20);
    record.resMap = columnText(f, "resMap", Trim::TrailingBlanks, 10);
    record.intlAddress = columnText(f, "IntlAddress", Trim::TrailingBlanks, 120);
    record.homePhone = columnText(f, "Home Phone", Trim::TrailingBlanks, 20);
    return true;
}

} // namespace qel::printing
