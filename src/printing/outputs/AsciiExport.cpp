// The ASCII export: any of 54 fields of each name, quoted, a name to a line or a value to a line.
#include "printing/outputs/ExportFile.h"
#include "printing/outputs/Exports.h"

#include "printing/outputs/PrintRunContext.h"

#include "core/schema/CommonNames.h"
#include "platform/text/Blanks.h"
#include "platform/text/CsvField.h"
#include "platform/text/ShortDate.h"

#include <algorithm>
#include <iterator>

namespace qel::printing {

using qel::core::schema::IndivIdField;
using qel::text::CsvField;

const std::array<const char*, AsciiFieldCount> AsciiFieldCaptions{
    "Formal Name", "Informal Name", "Title", "First Name", "Middle Name", "Goes By", "Last Name", "Suffix",
    "Label Text", "Quick Comments", "ID Number", "Address 1", "Address 2", "City", "State", "Zip",
    "Map Coordinate", "E-Mail Address", "Home Phone", "Work Phone", "Fax", "Cell", "Pager", "Other Phone",
    "Membership Status", "SS Class/Division", "Offices", "Talents", "Activities", "User 1", "User 2",
    "User 3 Field", "User 4 Field", "Joining Method", "Joining Specifics", "Affiliation", "Marital Status",
    "Family Status", "Gender", "Occupation", "Retired", "Gets Newsletter", "Include in Directory",
    "Regular Attender", "Birth Date", "Anniversary", "Baptism Date", "Joining Date", "Date of Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Family ID", "International Address", "Country"};

namespace {

// The person's fields the name lookups do not keep, with the family's label text: columns of the
// export's selection, as its rows give them.
struct PersonDetails {
    const qel::db::Dataset& row;
    QString text(const char* column) const
    {
        return qel::text::withoutTrailingBlanks(row.value(QLatin1String(column)).toString());
    }
    bool flag(const char* column) const { return row.value(QLatin1String(column)).toInt() != 0; }
};

QString yesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The value of entry `field` of the current name.
QString fieldValue(int field, PrintRunContext& run, const PersonRow& p, const PersonDetails& d,
                   const CoupleMergeTexts& names, bool linePerValue)
{
    using List = PersonLookups::DetailList;
    const PersonNameRecord& n = p.name;
    const auto& a = run.CurrentAddress;
    const auto items = [&](List list) {
        return run.lookups().detailItems(list, n.personId).join(QStringLiteral(", "));
    };
    const auto date = [&](int index) { return qel::text::shortDateText(p.dates[size_t(index)]); };
    const PersonPhoneTexts phones = run.ShownPhonesOf(n);
    switch (field) {
    case 0: return names.formalName;
    case 1: return names.informalName;
    case 2: return names.title;
    case 3: return names.firstNames;
    case 4: return n.middleName;
    case 5: return names.goesBy;
    case 6: return n.lastName;
    case 7: return n.suffix;
    case 8: return d.text("Label Text");
    case 9: return d.text("Quick Comments");
    case 10: return d.text("ID Num");
    case 11: return a.address1;
    case 12: return a.address2;
    case 13: return a.city;
    case 14: return a.state;
    case 15: return a.zip;
    case 16: return a.mapCode;
    case 17: return n.email;
    case 18: return run.ShownHomePhone();
    case 19: return phones.work;
    case 20: return phones.fax;
    case 21: return phones.cell;
    case 22: return phones.pager;
    case 23: return phones.other;
    case 24: return d.text("Membership Status");
    case 25: return d.text("SS Dept");
    case 26: return items(List::Offices);
    case 27: return items(List::Talents);
    case 28: return items(List::Activities);
    case 29: return items(List::User1);
    case 30: return items(List::User2);
    case 31: return d.text("User 3");
    case 32: return d.text("User 4");
    case 33: return d.text("Joining Method");
    case 34: return d.text("Joining Specifics");
    case 35: return d.text("Affiliation");
    case 36: return d.text("Marital Status");
    case 37: return n.familyStatus;
    case 38: return d.text("Gender");
    case 39: return d.text("Occupation");
    case 40: return d.flag("Retired") ? QStringLiteral("Retired") : QStringLiteral("Not Retired");
    case 41: return yesNo(d.flag("Get Newsletter"));
    case 42: return yesNo(d.flag("Include in Directory"));
    case 43: return yesNo(d.flag("Regular Attender"));
    default: break;
    }
    if (field >= 44 && field <= 52)
        return date(field - 44);
    if (field == 53)
        return QString::number(n.familyId);
    // A value of its own line has the lines of the address abroad on that one line.
    if (field == 54)
        return linePerValue ? run.AddressAbroad().replace(QStringLiteral("\r\n"), QStringLiteral(", ")) : run.AddressAbroad();
    if (field == 55)
        return run.CurrentCountryLine().value_or(QString());
    return {};
}

// The values of a line: separated by commas with the line end after the last, or each on its own
// line.
QString laidOut(const QStringList& values, bool linePerValue)
{
    if (values.isEmpty())
        return {};
    const QString& end = ExportFile::LineEnd;
    return linePerValue ? values.join(end) + end : values.join(QLatin1Char(',')) + end;
}

} // namespace

void ExportASCIIFields(PrintRunContext& run)
{
    QList<int> fields;
    for (int field : run.choices().asciiFields)
        if (field >= 0 && field < AsciiFieldCount)
            fields << field;
    const bool linePerValue = run.choices().asciiLinePerValue;
    // Address 1 to Zip, the International Address and the Country.
    UnaddressedNames unaddressed(std::any_of(fields.begin(), fields.end(), [](int f) { return f >= 11 && f <= 15; }),
                                 fields.contains(54), fields.contains(55), QStringLiteral("the field \"Country\""));
    // Those and the map coordinate and the country.
    const auto isAddressField = [](int field) { return (field >= 11 && field <= 16) || field == 54 || field == 55; };
    QStringList header;
    if (run.choices().asciiHeader)
        for (int field : fields)
            header << CsvField(QString::fromLatin1(AsciiFieldCaptions.at(size_t(field))));

    WriteExport(run, laidOut(header, linePerValue), [&] {
        const qint32 personId = run.RowInt(IndivIdField);
        const PersonRow* person = run.lookups().person(run.RowInt(QStringLiteral("Family ID Num")), personId);
        if (!person)
            return ExportEntry{};
        const PersonDetails details{run.pnSQL()};
        const CoupleMergeTexts names = CoupleMergeNames(run);
        // The address the run's labels go to: one abroad without its column is named, not
        // replaced by another the household has.
        run.BuildAddressLines();
        unaddressed.check(run, names.formalName);
        QStringList values, address;
        for (int field : fields) {
            const QString value = fieldValue(field, run, *person, details, names, linePerValue);
            values << CsvField(value);
            if (isAddressField(field))
                address << value;
        }
        return ExportEntry{laidOut(values, linePerValue), names.formalName, address};
    });
    unaddressed.tell(run);
}

} // namespace qel::printing
