/*
 * Builds the one-line names of a person or a couple from stored name parts and a NameLineStyle.
 * Each small helper returns one piece (the title, the middle name or the suffix), or an empty
 * string when the style leaves it out or the part is blank; the casing helpers apply the chosen
 * upper-casing to the last name or to the whole line. PersonNameLine and CoupleNameLine join these
 * pieces in normal or inverted order, apply the whole-line case last, and cut the result to 255
 * characters.
 */
#include "printing/outputs/NameLines.h"

namespace qel::printing {

namespace {

QString titlePart(const PersonNameRecord& p, const NameLineStyle& s)
{
    return s.useTitles && !p.title.isEmpty() ? p.title + QLatin1Char(' ') : QString();
}

QString middlePart(const PersonNameRecord& p, const NameLineStyle& s)
{
    // The middle name keeps its trailing space so it can sit between the first and last names, and
    // the pair is cut to 20 characters together.
    return s.middleName && !p.middleName.isEmpty() ? (p.middleName + QLatin1Char(' ')).left(20) : QString();
}

QString suffixPart(const PersonNameRecord& p, const NameLineStyle& s)
{
    return s.suffix && !p.suffix.isEmpty() ? QLatin1Char(' ') + p.suffix : QString();
}

QString lastNameCased(const QString& last, const NameLineStyle& s)
{
    return s.caseMode == PrintCaseMode::LastNameUpper ? last.toUpper() : last;
}

QString wholeLineCased(const QString& line, const NameLineStyle& s)
{
    return s.caseMode == PrintCaseMode::FullNameUpper || s.caseMode == PrintCaseMode::NameAndAddressUpper
        ? line.toUpper()
        : line;
}

} // namespace

QString PersonNameLine(const PersonNameRecord& p, const NameLineStyle& s)
{
    const QString t = titlePart(p, s);
    QString line;
    if (s.formal) {
        const QString m = middlePart(p, s);
        // The suffix is joined to the last name before casing, so LastNameUpper turns "Smith" and
        // "Jr." into "SMITH JR." together.
        const QString lastWithSuffix = lastNameCased(p.lastName + suffixPart(p, s), s);
        // Example, formal with title "Mr.", first "John", no middle name, last "Smith": inverted
        // gives "Smith, Mr. John " (the trailing space comes from the joining space left before
        // the empty middle part), not inverted gives "Mr. John Smith".
        line = s.invert ? lastWithSuffix + QStringLiteral(", ") + t + p.firstName + QLatin1Char(' ') + m
                        : t + p.firstName + QLatin1Char(' ') + m + lastWithSuffix;
    } else {
        // Informal lines use goesBy in place of the first name and never add the middle name or
        // the suffix.
        const QString last = lastNameCased(p.lastName, s);
        line = s.invert ? last + QStringLiteral(", ") + t + p.goesBy : t + p.goesBy + QLatin1Char(' ') + last;
    }
    return wholeLineCased(line, s).left(255);
}

QString CoupleNameLine(const PersonNameRecord& a, const PersonNameRecord& b, const NameLineStyle& s)
{
    const auto given = [&](const PersonNameRecord& p) { return s.formal ? p.firstName : p.goesBy; };
    QString line;
    // Only an exact match of the last names shares one last name; "Smith" and "SMITH" count as
    // different names and take the slash form below.
    if (a.lastName == b.lastName) {
        // The couple title is used only when both people have a title, e.g. "Mr. & Mrs. ", and it
        // is cut to 20 characters with its trailing space.
        const QString coupleTitle = s.useTitles && !a.title.isEmpty() && !b.title.isEmpty()
            ? (a.title + QStringLiteral(" & ") + b.title + QLatin1Char(' ')).left(20)
            : QString();
        const bool titled = !coupleTitle.isEmpty();
        const QString last = lastNameCased(a.lastName, s);
        QString first;
        if (s.formal) {
            // With a couple title, only `a`'s given and middle names appear ("Mr. & Mrs. John
            // Smith"). Without one, both given names are joined: "John " + "" + "& " + "Mary" + "
            // " + "" gives "John & Mary ", and then + "Smith".
            first = titled ? coupleTitle + a.firstName + QLatin1Char(' ') + middlePart(a, s)
                           : a.firstName + QLatin1Char(' ') + middlePart(a, s) + QStringLiteral("& ") + b.firstName
                                 + QLatin1Char(' ') + middlePart(b, s);
            line = s.invert ? last + QStringLiteral(", ") + first : first + last;
        } else {
            first = titled ? coupleTitle + a.goesBy : a.goesBy + QStringLiteral(" & ") + b.goesBy;
            line = s.invert ? last + QStringLiteral(", ") + first : first + QLatin1Char(' ') + last;
        }
    } else {
        // Different last names name each person in full, joined by '/', with no titles and no
        // middle names; inverted, e.g. "Smith, John/Jones, Mary".
        const QString lastA = lastNameCased(a.lastName, s);
        const QString lastB = lastNameCased(b.lastName, s);
        line = s.invert ? lastA + QStringLiteral(", ") + given(a) + QLatin1Char('/') + lastB + QStringLiteral(", ")
                              + given(b)
                        : given(a) + QLatin1Char(' ') + lastA + QLatin1Char('/') + given(b) + QLatin1Char(' ') + lastB;
    }
    return wholeLineCased(line, s).left(255);
}

} // namespace qel::printing
