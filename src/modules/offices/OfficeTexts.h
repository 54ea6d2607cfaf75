#pragma once

// The texts the committee printouts put after a holder's name: the position in brackets and the
// end-of-term mark.

#include <QDate>
#include <QString>

namespace qel::modules {

// The dash of the end-of-term mark (the em dash; byte 0x97 in the text files' code page).
inline constexpr QChar TermDash{0x2014};

// " (Leader)", " (Ass't Leader)", ... for the fourteen positions that print one; empty otherwise.
QString PositionStr(const QString& position);

// With an end date: the dash and the last two digits of its year. Without one: the dash and
// "Pastor", "Ex-Officio" or "Emeritus" for those three positions; empty otherwise.
QString EndOfTerm(const QDate& termEnd, const QString& position);

// A holder's name: "Last, First" when inverted, else "First Last".
QString HolderName(const QString& first, const QString& last, bool invert);

} // namespace qel::modules
