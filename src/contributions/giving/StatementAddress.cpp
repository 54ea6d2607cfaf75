#include "contributions/giving/StatementAddress.h"

namespace qel::contributions {

tStatementAddress StatementAddressOf(const tFamilyAddresses& f)
{
    if (!f.mailAddress1.isEmpty())
        return {f.mailAddress1, f.mailAddress2, f.mailCity, f.mailState, f.mailZip};
    return {f.resAddress1, f.resAddress2, f.resCity, f.resState, f.resZip};
}

} // namespace qel::contributions
