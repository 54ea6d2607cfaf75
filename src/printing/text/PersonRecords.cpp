#include "printing/text/PersonRecords.h"

#include "core/OlderSetDates.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace qel::printing {

namespace {

QString textOf(const qel::db::Dataset& row, const char* field, int width)
{
    return row.value(QString::fromLatin1(field)).toString().left(width);
}

QDate dateOf(const qel::db::Dataset& row, const char* field)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    return v.isNull() ? QDate() : qel::core::RealDateOrNone(v.toDate());
}

bool flagOf(const qel::db::Dataset& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toBool();
}

// The fields both person records take from an Individuals row, each cut to its width.
template <class Record>
void readCommonPersonFields(Record& record, const qel::db::Dataset& row)
{
    record.title = textOf(row, "Title", 10);
    record.firstName = textOf(row, "First Name", 20);
    record.middleName = textOf(row, "Middle Name", 20);
    record.lastName = textOf(row, "Last Name", 20);
    record.goesBy = textOf(row, "Goes By", 20);
    record.suffix = textOf(row, "Suffix", 6);
    record.email = textOf(row, "EMail Address", 40);
    record.membershipStatus = textOf(row, "Membership Status", 30);
    record.maritalStatus = textOf(row, "Marital Status", 20);
    record.familyStatus = textOf(row, "Family Status", 20);
    record.workPhone = textOf(row, "Work Phone", 20);
    record.fax = textOf(row, "Fax", 20);
    record.cell = textOf(row, "Cell", 20);
    record.pager = textOf(row, "Pager", 20);
    record.otherPhone = textOf(row, "Other Phone", 20);
}

} // namespace

void ClearPersonNameRecord(PersonNameRecord& record)
{
    record = PersonNameRecord{};
}

void FillPersonNameRecord(PersonNameRecord& record, const qel::db::Dataset& row, PrintCaseMode caseMode)
{
    record.personId = qint32(row.value(QStringLiteral("Indiv ID Num")).toLongLong());
    record.familyId = qint32(row.value(QStringLiteral("Family ID Num")).toLongLong());
    readCommonPersonFields(record, row);
    record.gender = textOf(row, "Gender", 20);
    record.birth = dateOf(row, "Birth");
    record.anniversary = dateOf(row, "Anniversary");
    record.baptism = dateOf(row, "Baptism");
    record.joining = dateOf(row, "Joining");
    for (size_t i = 0; i < MemberPhoneFields.size(); ++i)
        record.phoneConfidential[i] = flagOf(row, MemberPhoneFields[i].confidential);
    ApplyNameCase(record, caseMode);
}

void ApplyNameCase(PersonNameRecord& record, PrintCaseMode caseMode)
{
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
                            qel::db::Table& individuals, qel::db::Table& families)
{
    record = PersonDetailRecord{};
    record.personId = personId;
    record.familyId = familyId;
    if (!individuals.findKey({personId}) || !families.findKey({familyId}))
        return false;

    const qel::db::Table& p = individuals;
    readCommonPersonFields(record, p);
    record.quickComments = textOf(p, "Quick Comments", 40);
    record.emailOk = flagOf(p, "EMail OK");
    record.otherPhoneLabel = textOf(p, "Other Phone Label", 8);
    record.ssClass = textOf(p, "SS Dept", 30);
    record.affiliation = textOf(p, "Affiliation", 30);
    record.includeInDirectory = flagOf(p, "Include in Directory");
    record.getsNewsletter = flagOf(p, "Get Newsletter");
    record.regularAttender = flagOf(p, "Regular Attender");
    record.gender = textOf(p, "Gender", 10);
    record.occupation = textOf(p, "Occupation", 30);
    record.retired = flagOf(p, "Retired");
    record.user4 = textOf(p, "User 4", 30);
    record.picFile = textOf(p, "Pic File", 45);
    const char* dateFields[] = {"Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
                                "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
    for (size_t i = 0; i < record.dates.size(); ++i)
        record.dates[i] = dateOf(p, dateFields[i]);

    const qel::db::Table& f = families;
    record.resAddress1 = textOf(f, "resAddress1", 40);
    record.resAddress2 = textOf(f, "resAddress2", 40);
    record.resCity = textOf(f, "resCity", 20);
    record.resState = textOf(f, "resState", 4);
    record.resZip = textOf(f, "resZip", 10);
    record.resMap = textOf(f, "resMap", 10);
    record.homePhone = textOf(f, "Home Phone", 12);
    return true;
}

} // namespace qel::printing
