#pragma once

// The address a statement is mailed to: the family's mailing address when it has one, else its
// residence, each line cut to the statement's widths.

#include "platform/text/LimitedText.h"

namespace qel::contributions {

struct tFamilyAddresses {
    QString mailAddress1, mailAddress2, mailCity, mailState, mailZip;
    QString resAddress1, resAddress2, resCity, resState, resZip;
};

struct tStatementAddress {
    qel::text::LimitedText<40> Address1;
    qel::text::LimitedText<40> Address2;
    qel::text::LimitedText<20> City;
    qel::text::LimitedText<4> State;
    qel::text::LimitedText<10> Zip;
};

tStatementAddress StatementAddressOf(const tFamilyAddresses& family);

// The city line of a statement, "City, ST  Zip", each separator only between parts there are;
// empty for an address without city, state and zip, whose line is left out.
QString StatementCityLine(const QString& city, const QString& state, const QString& zip);

} // namespace qel::contributions
