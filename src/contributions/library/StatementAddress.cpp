/*
 * Chooses the address a statement goes to and formats its city line. The mailing address is used
 * whenever its first line is filled; otherwise the residence is used, with no further fallback.
 */
#include "contributions/library/StatementAddress.h"

#include <QStringList>

namespace qel::contributions {

tStatementAddress StatementAddressOf(const tFamilyAddresses& f)
{
    if (!f.mailAddress1.isEmpty())
        return {f.mailAddress1, f.mailAddress2, f.mailCity, f.mailState, f.mailZip};
    return {f.resAddress1, f.resAddress2, f.resCity, f.resState, f.resZip};
}

QString StatementCityLine(const QString& city, const QString& state, const QString& zip)
{
    // The parts that hold something, joined by `separator`.
    const auto joined = [](std::initializer_list<QString> parts, const QString& separator) {
        QStringList present;
        for (const QString& part : parts)
            if (!part.trimmed().isEmpty())
                present << part;
        return present.join(separator);
    };
    // The result is the city, then ", ", then the state and zip joined by two blanks:
    // "Springfield, IL  62701". A part that is blank is dropped along with its separator, so a zip
    // alone gives "62701".
    return joined({city, joined({state, zip}, QStringLiteral("  "))}, QStringLiteral(", "));
}

} // namespace qel::contributions
