#include "contributions/giving/StatementAddress.h"

#include "members/envelopes/HouseholdAddress.h"

namespace qel::contributions {

tStatementAddress StatementAddressOf(const tFamilyAddresses& f)
{
    if (!f.mailAddress1.isEmpty())
        return {f.mailAddress1, f.mailAddress2, f.mailCity, f.mailState, f.mailZip, {}};
    if (!f.resAddress1.isEmpty() || (f.altAddress1.isEmpty() && f.IntlAddress.isEmpty()))
        return {f.resAddress1, f.resAddress2, f.resCity, f.resState, f.resZip, {}};
    if (!f.altAddress1.isEmpty())
        return {f.altAddress1, f.altAddress2, f.altCity, f.altState, f.altZip, {}};
    return {{}, {}, {}, {}, {}, qel::members::InternationalLines(f.IntlAddress)};
}

} // namespace qel::contributions
