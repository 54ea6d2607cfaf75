/*
 * Picks which of the family's addresses a statement is mailed to and copies it into the
 * fixed-width statement fields. FilledAddresses records which addresses are present, judged by
 * their first lines. AddressToPrint then chooses among them by StatementOrder, and the residence
 * is used when it chooses none.
 */
#include "contributions/giving/StatementAddress.h"

#include "members/envelopes/HouseholdAddress.h"

namespace qel::contributions {

tStatementAddress StatementAddressOf(const tFamilyAddresses& f)
{
    using qel::members::AddressKind;
    const auto filled = qel::members::FilledAddresses::Of(f.resAddress1, f.mailAddress1, f.altAddress1, f.IntlAddress);
    const auto block = [](const QString& a1, const QString& a2, const QString& city, const QString& state,
                          const QString& zip, const QString& country) {
        // The country line is empty when CountryLine gives nothing, and the International list
        // stays empty for a domestic address.
        return tStatementAddress{a1, a2, city, state, zip, qel::members::CountryLine(country).value_or(QString()), {}};
    };
    switch (qel::members::AddressToPrint(filled, qel::members::StatementOrder).value_or(AddressKind::Residence)) {
    case AddressKind::Mailing:
        return block(f.mailAddress1, f.mailAddress2, f.mailCity, f.mailState, f.mailZip, f.mailCountry);
    case AddressKind::Alternate:
        return block(f.altAddress1, f.altAddress2, f.altCity, f.altState, f.altZip, f.altCountry);
    case AddressKind::Abroad:
        // An address abroad fills only the International lines and leaves every domestic field
        // empty.
        return {{}, {}, {}, {}, {}, {}, qel::members::InternationalLines(f.IntlAddress)};
    case AddressKind::Residence:
        break;
    }
    return block(f.resAddress1, f.resAddress2, f.resCity, f.resState, f.resZip, f.resCountry);
}

} // namespace qel::contributions
