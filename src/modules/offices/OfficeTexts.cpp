/*
 * Builds the texts that go beside a holder's name on the committee printouts. PositionStr looks a
 * position up in a fixed table of fourteen and returns its bracketed suffix. EndOfTerm gives the
 * year mark of a term, or a word for positions without an end date, and HolderName orders the
 * first and last name.
 */
#include "modules/offices/OfficeTexts.h"

#include <array>
#include <utility>

namespace qel::modules {

namespace {

// Entries match the position exactly and case-sensitively; the fourteen names are all different.
constexpr std::array<std::pair<const char*, const char*>, 14> PositionSuffixes{{
    {"Leader", " (Leader)"},
    {"Co-Leader", " (Co-Leader)"},
    {"Head", " (Head)"},
    {"Co-Head", " (Co-Head)"},
    {"Chair", " (Chair)"},
    {"Co-Chair", " (Co-Chair)"},
    {"Assistant", " (Assistant)"},
    {"Associate", " (Associate)"},
    {"Ex-Officio", " (Ex-Officio)"},
    {"Emeritus", " (Emeritus)"},
    {"Assistant Leader", " (Ass't Leader)"},
    {"Associate Leader", " (Assoc Leader)"},
    {"Associate Head", " (Assoc Head)"},
    {"Pastoral Sponsor", " (Pastoral Sponsor)"},
}};

} // namespace

QString PositionStr(const QString& position)
{
    for (const auto& [name, suffix] : PositionSuffixes)
        if (position == QLatin1String(name))
            return QString::fromLatin1(suffix);
    return {};
}

// A term ending on 2025-06-30 gives the dash + "25". A valid date whose year is not four digits
// long gives an empty text.
QString EndOfTerm(const QDate& termEnd, const QString& position)
{
    if (termEnd.isValid()) {
        const QString year = QString::number(termEnd.year());
        return year.size() == 4 ? TermDash + year.mid(2) : QString();
    }
    if (position == QLatin1String("Pastoral Sponsor"))
        return TermDash + QStringLiteral("Pastor");
    if (position == QLatin1String("Ex-Officio") || position == QLatin1String("Emeritus"))
        return TermDash + position;
    return {};
}

// For example, ("Ann", "Lee", true) gives "Lee, Ann" and ("Ann", "Lee", false) gives "Ann Lee".
QString HolderName(const QString& first, const QString& last, bool invert)
{
    return invert ? last + QStringLiteral(", ") + first : first + QLatin1Char(' ') + last;
}

} // namespace qel::modules
