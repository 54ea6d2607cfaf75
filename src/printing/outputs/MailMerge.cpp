// The mail-merge file and the couple names both exports share.
#include "printing/outputs/ExportFile.h"
#include "core/schema/CommonNames.h"
#include "printing/outputs/Exports.h"

#include "printing/outputs/NameLines.h"
#include "printing/outputs/PrintRunContext.h"

#include "platform/text/CsvField.h"
#include "platform/text/ShortDate.h"

#include <optional>

namespace qel::printing {

using qel::core::schema::IndivIdField;
using qel::text::CsvField;

namespace {

QString joined(const QString& a, const QString& b, const QString& separator, int width)
{
    return (a + separator + b).left(width);
}

} // namespace

CoupleMergeTexts CoupleMergeNames(PrintRunContext& run)
{
    const qint32 familyId = run.RowInt(QStringLiteral("Family ID Num"));
    const qint32 personId = run.RowInt(IndivIdField);
    const PersonRow* self = run.lookups().person(familyId, personId);
    if (!self)
        return {};
    const QString blank = QStringLiteral(" ");
    const auto ownTexts = [&blank](const PersonNameRecord& p) {
        return CoupleMergeTexts{p.title, p.firstName, p.goesBy, p.firstName + blank + p.lastName,
                                p.goesBy + blank + p.lastName};
    };
    const QString& status = self->name.familyStatus;
    QString wanted;
    if (status == FamilyStatus::Husband)
        wanted = FamilyStatus::Wife;
    else if (status == FamilyStatus::Wife)
        wanted = FamilyStatus::Husband;
    else if (status == FamilyStatus::Partner)
        wanted = FamilyStatus::Partner;
    if (!run.SpouseInNameLine || wanted.isEmpty())
        return ownTexts(self->name);
    // The couple's names are written in the case chosen, as the printed couple lines are.
    const PrintCaseMode caseMode = run.choices().caseMode;
    PersonNameRecord me = self->name;
    ApplyNameCase(me, caseMode);
    const CoupleMergeTexts own = ownTexts(me);
    // The other one is found by number: a partner of the same first name is still the other one.
    std::optional<PersonNameRecord> other;
    for (const PersonRow& member : run.lookups().familyMembers(familyId)) {
        if (member.name.familyStatus == wanted && member.name.personId != me.personId) {
            other = member.name;
            ApplyNameCase(*other, caseMode);
            break;
        }
    }
    if (!other)
        return own;
    const PersonNameRecord& first = me.familyStatus == FamilyStatus::Wife ? *other : me;
    const PersonNameRecord& second = me.familyStatus == FamilyStatus::Wife ? me : *other;
    CoupleMergeTexts couple;
    if (!first.title.isEmpty() && !second.title.isEmpty())
        couple.title = joined(first.title, second.title, QStringLiteral(" & "), 23);
    couple.firstNames = joined(first.firstName, second.firstName, QStringLiteral(" and "), 45);
    couple.goesBy = joined(first.goesBy, second.goesBy, QStringLiteral(" and "), 45);
    if (first.lastName == second.lastName) {
        couple.formalName = couple.firstNames + blank + me.lastName;
        couple.informalName = couple.goesBy + blank + me.lastName;
    } else {
        // Each keeps the last name: "Robert and Susan Jones" would misname Robert.
        const QString both = QStringLiteral("%1 %2 and %3 %4");
        couple.formalName = both.arg(first.firstName, first.lastName, second.firstName, second.lastName);
        couple.informalName = both.arg(first.goesBy, first.lastName, second.goesBy, second.lastName);
    }
    return couple;
}

// A column text for each box of the run: a box without one would be read past the list.
static_assert(MergeFieldColumns.size() == std::tuple_size_v<decltype(PrintRunChoices::mergeFields)>);

void ExportMailMerge(PrintRunContext& run)
{
    const auto& ticked = run.choices().mergeFields;
    QStringList header;
    for (size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i])
            for (const QString& column : QString::fromLatin1(MergeFieldColumns[i]).split(QLatin1Char('\n')))
                header << CsvField(column);

    // The Address, City, State and Zip boxes, and the International Address box; the country
    // comes with the Zip.
    UnaddressedNames unaddressed(ticked[6] || ticked[7] || ticked[8] || ticked[9], ticked[13], ticked[9],
                                 QStringLiteral("\"Zip\" (with its column \"Country\")"));
    WriteExport(run, header.join(QLatin1Char(',')) + ExportFile::LineEnd, [&run, &ticked, &unaddressed] {
        const PersonRow* person =
            run.lookups().person(run.RowInt(QStringLiteral("Family ID Num")), run.RowInt(IndivIdField));
        const PersonRow none;
        const PersonRow& p = person ? *person : none;
        const CoupleMergeTexts names = CoupleMergeNames(run);
        // The address the run's labels go to: one abroad without its column is named, not
        // replaced by another the household has.
        run.BuildAddressLines();
        unaddressed.check(run, names.formalName);
        const auto& a = run.CurrentAddress;
        const QStringList values[] = {{names.title}, {names.firstNames}, {names.goesBy}, {p.name.middleName},
                                      {p.name.lastName}, {p.name.suffix}, {a.address1, a.address2}, {a.city},
                                      {a.state}, {a.zip, run.CurrentCountryLine().value_or(QString())}, {run.ShownHomePhone()},
                                      {qel::text::shortDateText(p.dates[0])}, {qel::text::shortDateText(p.dates[1])},
                                      {run.AddressAbroad()}};
        // The Address, City, State, Zip and International Address boxes.
        const auto isAddress = [](size_t box) { return (box >= 6 && box <= 9) || box == 13; };
        QStringList fields, address;
        for (size_t i = 0; i < ticked.size(); ++i)
            if (ticked[i])
                for (const QString& value : values[i]) {
                    fields << CsvField(value);
                    if (isAddress(i))
                        address << value;
                }
        return ExportEntry{fields.join(QLatin1Char(',')) + ExportFile::LineEnd, names.formalName, address};
    });
    unaddressed.tell(run);
}

} // namespace qel::printing
