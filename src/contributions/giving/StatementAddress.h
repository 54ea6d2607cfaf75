#pragma once

// The address a statement is mailed to: the family's mailing address when it has one, else its
// residence, else its alternate address, each line cut to the statement's widths, with the
// country when it is not home; a family with none of them but an address abroad is mailed there.

#include "platform/text/LimitedText.h"

#include <QStringList>

namespace qel::contributions {

struct tFamilyAddresses {
    QString mailAddress1, mailAddress2, mailCity, mailState, mailZip;
    QString resAddress1, resAddress2, resCity, resState, resZip;
    QString altAddress1, altAddress2, altCity, altState, altZip;
    QString IntlAddress;
    QString mailCountry, resCountry, altCountry;
};

struct tStatementAddress {
    qel::text::LimitedText<40> Address1;
    qel::text::LimitedText<40> Address2;
    qel::text::LimitedText<20> City;
    qel::text::LimitedText<4> State;
    qel::text::LimitedText<10> Zip;
    // The last line of an address in another country (CountryLine); empty at home.
    qel::text::LimitedText<20> Country;
    // The lines of the address abroad, printed in place of the others; empty for a domestic one.
    QStringList International;
};

tStatementAddress StatementAddressOf(const tFamilyAddresses& family);

} // namespace qel::contributions
