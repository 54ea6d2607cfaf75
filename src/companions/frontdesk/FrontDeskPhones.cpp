/*
 * Gives a table calculated text fields that the window shows in place of the stored phone numbers.
 * Each stored number gets a copy named "Shown " plus its field name, which is empty while the
 * number's confidential flag is set. The family table also gets a plain copy of its home number
 * for the program's own use. Both adders assign the table's one onCalcFields handler, so
 * AddAddressLogPhone must run after AddShownPhones, and it wraps the handler it finds.
 */
#include "companions/frontdesk/FrontDeskPhones.h"

#include "platform/db/Table.h"

namespace qel::companions {

QString ShownPhone(const QVariant& number, const QVariant& confidential)
{
    // A set flag hides the number. A null or false flag shows it, e.g. "555-0100" with flag false
    // gives "555-0100".
    return confidential.toBool() ? QString() : number.toString();
}

QString ShownPhoneField(const char* number)
{
    return QStringLiteral("Shown ") + QLatin1String(number);
}

template <std::size_t N>
void AddShownPhones(qel::db::Table& table, const std::array<PhoneFieldNames, N>& phones)
{
    for (const PhoneFieldNames& phone : phones) {
        // The copy is as wide as the stored field it mirrors, so any stored value fits in it.
        const qel::db::FieldDef& stored = table.definition().fields.at(table.requireField(QLatin1String(phone.number)));
        table.addCalculatedField({ShownPhoneField(phone.number), qel::db::FieldType::Text, stored.width});
    }
    // The lambda captures its own copy of the name array and replaces any handler set before it.
    table.events().onCalcFields = [phones](qel::db::CalcRow& row) {
        for (const PhoneFieldNames& phone : phones)
            row.setValue(ShownPhoneField(phone.number),
                         ShownPhone(row.value(QLatin1String(phone.number)), row.value(QLatin1String(phone.confidential))));
    };
}

QString AddressLogPhoneName()
{
    return QStringLiteral("Logged Home Phone");
}

void AddAddressLogPhone(qel::db::Table& families)
{
    const char* const number = FamilyPhoneFields[0].number;
    const qel::db::FieldDef& stored = families.definition().fields.at(families.requireField(QLatin1String(number)));
    families.addCalculatedField({AddressLogPhoneName(), qel::db::FieldType::Text, stored.width});
    // The handler already installed (the shown copies) is captured and run first. Called before
    // AddShownPhones, this handler would itself be replaced by that one.
    families.events().onCalcFields = [shown = families.events().onCalcFields, number](qel::db::CalcRow& row) {
        if (shown)
            shown(row);
        row.setValue(AddressLogPhoneName(), row.value(QLatin1String(number)));
    };
}

// Explicit instantiations for the two family phones and the five member phones. Another array size
// needs its own line here.
template void AddShownPhones(qel::db::Table&, const std::array<PhoneFieldNames, 2>&);
template void AddShownPhones(qel::db::Table&, const std::array<PhoneFieldNames, 5>&);

} // namespace qel::companions
