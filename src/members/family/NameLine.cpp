/*
 * Builds the member list's one-line name, e.g. last name Smith, first name John, Goes By John and
 * suffix Jr. give "Smith, John, Jr.".
 */
#include "members/family/NameLine.h"

namespace qel::members {

QString NameLine(const PersonNameParts& person)
{
    QString line = person.lastName + QStringLiteral(", ");
    if (!person.title.isEmpty())
        line += person.title + QLatin1Char(' ');
    line += person.firstName;
    if (!person.middleName.isEmpty())
        line += QLatin1Char(' ') + person.middleName;
    // An empty Goes By would only show "()".
    if (!person.goesBy.isEmpty() && person.goesBy != person.firstName)
        line += QStringLiteral(" (") + person.goesBy + QLatin1Char(')');
    if (!person.suffix.isEmpty())
        line += QStringLiteral(", ") + person.suffix;
    // The cut comes after the suffix is added, so a long name loses its suffix first.
    return line.left(NameLineWidth);
}

} // namespace qel::members
