/*
 * Builds one family's directory record from its people, then turns that record into the name lines
 * and dependant texts used by printed entries, files and name fields. GatherDirectoryFamily picks
 * a head and a spouse by family status and reads their fields, cut to fixed widths. It lists the
 * other people as dependants, applies the case mode and combines the titles; the two card
 * gatherers call it with fixed choices. NameFormOf chooses the line form from the head's and
 * spouse's names, and nameLine dispatches to person, couple or separate lines. A Marks mode
 * decides whether markers come out as superscript style codes, as plain text or not at all.
 */
#include "printing/outputs/DirectoryFamily.h"

#include "platform/report/StyleCodes.h"

#include <algorithm>

namespace qel::printing {

namespace StyleCodes = qel::report::StyleCodes;

namespace {

// The comparison is exact and case-sensitive. These three statuses are the first pick for the
// head, ahead of Partner and Independent Minor.
bool isHeadStatus(const QString& status)
{
    return status == QLatin1String("Husband") || status == QLatin1String("Single Adult")
           || status == QLatin1String("Single Parent");
}

QString firstNamePart(const DirectoryPerson& p, const DirectoryNameStyle& style, int width)
{
    QString first;
    // Middle name and suffix are added only in formal mode; informal mode with no "Goes By" gives
    // the bare first name. Example: formal, first "John", middle "Paul", suffix "Jr." gives "John
    // Paul, Jr.", while informal with "Goes By" "Jack" gives "Jack".
    if (style.formal || p.goesBy.isEmpty()) {
        // Someone without a "Goes By" keeps the first name rather than vanishing from the line.
        first = p.firstName;
        if (style.formal && style.middleName && !p.middleName.isEmpty())
            first += QLatin1Char(' ') + p.middleName;
        if (style.formal && style.suffix && !p.suffix.isEmpty())
            first += QStringLiteral(", ") + p.suffix;
    } else {
        first = p.goesBy;
    }
    // The cut comes after assembly, so a long middle name can push the suffix out; head and spouse
    // pass 40 and dependants pass 20.
    return first.left(width);
}

QString titleSeparator(std::optional<TitleSeparator> separator)
{
    // No separator means no combined title: GatherDirectoryFamily sets CombinedTitle only when
    // this result is non-empty.
    if (!separator)
        return {};
    switch (*separator) {
    case TitleSeparator::Ampersand: return QStringLiteral(" & ");
    case TitleSeparator::Slash: return QStringLiteral("/");
    case TitleSeparator::And: return QStringLiteral(" and ");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString coupleSeparatorPart(CoupleSeparator separator, const QString& spouseFirst)
{
    // Ampersand and any value not listed fall through to " & ". With spouse "Mary": Slash gives
    // "/Mary", Comma gives ", Mary", Brackets gives "(Mary)".
    switch (separator) {
    case CoupleSeparator::Slash: return QLatin1Char('/') + spouseFirst;
    case CoupleSeparator::Comma: return QStringLiteral(", ") + spouseFirst;
    case CoupleSeparator::And: return QStringLiteral(" and ") + spouseFirst;
    case CoupleSeparator::Brackets: return QLatin1Char('(') + spouseFirst + QLatin1Char(')');
    case CoupleSeparator::Ampersand: break;
    }
    return QStringLiteral(" & ") + spouseFirst;
}

QString superscript(const QString& marker)
{
    // An empty marker adds no style codes, so no empty superscript pair reaches the canvas.
    return marker.isEmpty() ? QString() : StyleCodes::superscriptOn() + marker + StyleCodes::superscriptOff();
}

// How a name line carries its markers and bold: as the canvas's style codes (printed), as plain
// text after the names (files), or not at all (the name texts).
enum class Marks { Styled, Plain, None };

QString mark(const QString& marker, Marks marks)
{
    // None returns empty, so the name texts carry no marker even when the family has one.
    switch (marks) {
    case Marks::Styled: return superscript(marker);
    case Marks::Plain: return marker;
    case Marks::None: break;
    }
    return {};
}

// The last name; inverted lines put it first ("Smith, "), in bold when asked for.
QString lastName(const QString& last, const DirectoryNameStyle& style, Marks marks)
{
    // Bold applies only to the inverted form and only with Styled marks. Example: "Smith" inverted
    // and bold gives boldOn + "Smith, " + boldOff.
    if (!style.invert)
        return last;
    const QString text = last + QStringLiteral(", ");
    return marks == Marks::Styled && style.lastNameBold ? StyleCodes::boldOn() + text + StyleCodes::boldOff() : text;
}

QString titled(const QString& title, const DirectoryNameStyle& style)
{
    // Gives the title with a trailing space, or nothing when titles are off or this person has
    // none.
    return style.useTitles && !title.isEmpty() ? title + QLatin1Char(' ') : QString();
}

// One person's line: the head form and the spouse form.
QString personLine(const QString& title, const QString& first, const QString& last, const QString& marker,
                   const DirectoryNameStyle& style, Marks marks)
{
    // Example: title "Dr.", first "John", last "Smith", marker "M", titles on, Plain marks.
    // Inverted gives "Smith, Dr. JohnM"; otherwise it gives "Dr. John SmithM", with the marker
    // directly after the name.
    if (style.invert)
        return lastName(last, style, marks) + titled(title, style) + first + mark(marker, marks);
    return titled(title, style) + first + QLatin1Char(' ') + lastName(last, style, marks) + mark(marker, marks);
}

QString coupleLine(const DirectoryFamily& f, const DirectoryNameStyle& style, Marks marks)
{
    // Only the combined title is used, never the single titles. Only the head's last name is
    // printed, because NameFormOf picks this form only when that name contains the spouse's.
    const QString title = style.useTitles && !f.CombinedTitle.isEmpty() ? f.CombinedTitle + QLatin1Char(' ') : QString();
    // Each marker follows its own first name. Example: "Mr. & Mrs.", "John", "Mary", "Smith" with
    // Ampersand gives "Mr. & Mrs. John & Mary Smith", or inverted "Smith, Mr. & Mrs. John & Mary".
    const QString names = f.HeadFirst + mark(f.HeadMarker, marks) + coupleSeparatorPart(style.coupleSeparator, f.SpouseFirst)
                          + mark(f.SpouseMarker, marks);
    if (style.invert)
        return lastName(f.HeadLast, style, marks) + title + names;
    return title + names + QLatin1Char(' ') + lastName(f.HeadLast, style, marks);
}

QString separateLine(const DirectoryFamily& f, const DirectoryNameStyle& style, Marks marks)
{
    // Two full person lines joined by "/" with no spaces, for example "John Smith/Mary Jones".
    return personLine(f.HeadTitle, f.HeadFirst, f.HeadLast, f.HeadMarker, style, marks) + QLatin1Char('/')
           + personLine(f.SpouseTitle, f.SpouseFirst, f.SpouseLast, f.SpouseMarker, style, marks);
}

// The name line in the form the family takes; empty when it has neither head nor spouse.
QString nameLine(const DirectoryFamily& f, const DirectoryNameStyle& style, Marks marks)
{
    // None gives an empty line here; DirectoryNameLine swaps in the problem text instead.
    switch (NameFormOf(f)) {
    case DirectoryNameForm::Head: return personLine(f.HeadTitle, f.HeadFirst, f.HeadLast, f.HeadMarker, style, marks);
    case DirectoryNameForm::Spouse:
        return personLine(f.SpouseTitle, f.SpouseFirst, f.SpouseLast, f.SpouseMarker, style, marks);
    case DirectoryNameForm::Couple: return coupleLine(f, style, marks);
    case DirectoryNameForm::Separate: return separateLine(f, style, marks);
    case DirectoryNameForm::None: break;
    }
    return {};
}

QString familyLastName(const DirectoryFamily& f)
{
    // The spouse's last name stands for the family only when the head has neither a first nor a
    // last name.
    return f.HeadFirst.isEmpty() && f.HeadLast.isEmpty() ? f.SpouseLast : f.HeadLast;
}

QString dependantName(const DirectoryFamily& f, const DirectoryDependant& d)
{
    // The comparison ignores case, so uppercasing by the case mode does not break the match.
    // Example: family "Smith", dependant "Ann SMITH" gives "Ann"; "Ann Jones" gives "Ann Jones";
    // an empty last name gives "Ann".
    if (d.last.isEmpty() || d.last.compare(familyLastName(f), Qt::CaseInsensitive) == 0)
        return d.first;
    return d.first + QLatin1Char(' ') + d.last;
}

} // namespace

DirectoryFamily GatherDirectoryFamily(const QList<DirectoryPerson>& people, const DirectoryNameStyle& style,
                                      const DirectoryChoices& choices, bool withPhones, AreaCodeMode areaCodes,
                                      const QString& defaultAreaCode, const GatherRules& rules)
{
    // Both point into `people` and are used only within this call. They stay null when no one
    // qualifies, and then that side's fields keep their defaults.
    const DirectoryPerson* head = nullptr;
    const DirectoryPerson* spouse = nullptr;
    // Returns the first qualifying person in list order, so the caller's rank order decides ties.
    // `skip` is compared by address, which keeps the head from also being taken as the spouse.
    const auto firstOf = [&](auto test, const DirectoryPerson* skip) -> const DirectoryPerson* {
        for (const DirectoryPerson& p : people)
            if ((rules.everyone || p.includeInDirectory) && &p != skip && test(p.familyStatus))
                return &p;
        return nullptr;
    };
    const auto partner = [](const QString& s) { return s == QLatin1String("Partner"); };
    head = firstOf(isHeadStatus, nullptr);
    if (!head)
        head = firstOf(partner, nullptr);
    if (!head)
        head = firstOf([](const QString& s) { return s == QLatin1String("Independent Minor"); }, nullptr);
    // A spouse is looked for even without a head. When the head is a Partner, skipping it makes
    // the next Partner the spouse.
    spouse = firstOf([](const QString& s) { return s == QLatin1String("Wife"); }, head);
    if (!spouse)
        spouse = firstOf(partner, head);

    DirectoryFamily f;
    // Each person's marker is the first five characters of the marker the choices give for their
    // membership status.
    const auto marker = [&](const DirectoryPerson& p) { return choices.markers.value(p.membershipStatus).left(5); };
    // The head fills slots 0 to 4 and the spouse fills 5 to 9; a phone type not chosen leaves its
    // slot empty. Stored phones keep no prefix and are cut to 20; others are split by
    // SplitOtherPhone at width 20.
    const auto readPhones = [&](const DirectoryPerson& p, int base) {
        if (!withPhones)
            return;
        for (int i = 0; i < 5; ++i) {
            if (!choices.phones[size_t(i)])
                continue;
            const QString phone = ShownPhone(p.phones[size_t(i)], p.confidential[size_t(i)], choices.overridePhones);
            const SplitPhone split = rules.phonesAsStored ? SplitPhone{{}, phone.left(20)}
                                                          : SplitOtherPhone(phone, 20, areaCodes, defaultAreaCode);
            f.Phones[size_t(base + i)] = split.number;
            f.PhonePrefixes[size_t(base + i)] = split.prefix;
        }
    };
    // The head's and the spouse's fields, in that order.
    const auto read = [&](const DirectoryPerson& p, QString& first, QString& last, QString& title, QString& email,
                          QString& occupation, QDate& birth, qint32& id, QString& mark, int phoneBase) {
        // Names, email and occupation are kept to 40 characters and the title to 20.
        first = firstNamePart(p, style, 40);
        last = p.lastName.left(40);
        title = p.title.left(20);
        email = p.email.left(40);
        occupation = p.occupation.left(40);
        birth = p.birth;
        id = p.id;
        mark = marker(p);
        readPhones(p, phoneBase);
    };
    if (head) {
        read(*head, f.HeadFirst, f.HeadLast, f.HeadTitle, f.HeadEMail, f.HeadOccupation, f.HeadBirth, f.HeadID,
             f.HeadMarker, 0);
        // Only the head's anniversary is kept.
        f.HeadAnniversary = head->anniversary;
    }
    if (spouse)
        read(*spouse, f.SpouseFirst, f.SpouseLast, f.SpouseTitle, f.SpouseEMail, f.SpouseOccupation, f.SpouseBirth,
             f.SpouseID, f.SpouseMarker, 5);
    // Skipping head and spouse by address leaves everyone else who qualifies, whatever their
    // status, in list order.
    for (const DirectoryPerson& p : people) {
        if ((!rules.everyone && !p.includeInDirectory) || &p == head || &p == spouse)
            continue;
        // Stops at MaxDependants (20); anyone after that is not listed.
        if (f.Dependants.size() == DirectoryFamily::MaxDependants)
            break;
        f.Dependants << DirectoryDependant{firstNamePart(p, style, 20), p.lastName.left(20), marker(p), p.email.left(40),
                                           p.birth, p.membershipStatus.left(30), p.familyStatus.left(30), p.id};
    }

    // Case is applied after reading, so the combined title below is built from titles that are
    // already uppercased. Emails, markers and occupations keep their case.
    if (style.caseMode == PrintCaseMode::LastNameUpper) {
        f.HeadLast = f.HeadLast.toUpper();
        f.SpouseLast = f.SpouseLast.toUpper();
        for (DirectoryDependant& d : f.Dependants)
            d.last = d.last.toUpper();
    } else if (style.caseMode == PrintCaseMode::FullNameUpper || style.caseMode == PrintCaseMode::NameAndAddressUpper) {
        for (QString* text : {&f.HeadFirst, &f.HeadLast, &f.HeadTitle, &f.SpouseFirst, &f.SpouseLast, &f.SpouseTitle})
            *text = text->toUpper();
        for (DirectoryDependant& d : f.Dependants) {
            d.first = d.first.toUpper();
            d.last = d.last.toUpper();
        }
    }
    // Needs both last names, titles turned on and both titles present. Example: "Mr." + " & " +
    // "Mrs." gives "Mr. & Mrs.", cut to 20 characters.
    if (!f.HeadLast.isEmpty() && !f.SpouseLast.isEmpty() && style.useTitles && !f.HeadTitle.isEmpty()
        && !f.SpouseTitle.isEmpty()) {
        const QString separator = titleSeparator(style.titleSeparator);
        if (!separator.isEmpty())
            f.CombinedTitle = (f.HeadTitle + separator + f.SpouseTitle).left(20);
    }
    return f;
}

DirectoryFamily GatherCardFamily(const QList<DirectoryPerson>& people, DirectoryNameStyle style, bool overridePhones)
{
    // The style is taken by value, so turning the suffix off here leaves the caller's style
    // unchanged.
    style.suffix = false;
    DirectoryChoices choices;
    choices.phones.fill(true);
    choices.overridePhones = overridePhones;
    // Phones are read with no area-code split. The rules {true, true} list everyone and keep the
    // phones as stored.
    return GatherDirectoryFamily(people, style, choices, true, AreaCodeMode::None, {}, {true, true});
}

DirectoryFamily GatherVisitCardFamily(const QList<DirectoryPerson>& people, DirectoryNameStyle style,
                                      const DirectoryChoices& directory)
{
    style.suffix = false;
    if (style.caseMode == PrintCaseMode::NameAndAddressUpper)
        style.caseMode = PrintCaseMode::AsIs;
    // Index 2 is the cell slot in the work, fax, cell, pager, other order of
    // DirectoryPerson::phones.
    constexpr size_t Cell = 2;
    DirectoryChoices choices;
    choices.phones.fill(false);
    // The cell phones are read only when the directory is Format B and has its cell phones chosen;
    // every other slot stays off.
    choices.phones[Cell] = directory.format == DirectoryFormat::B && directory.phones[Cell];
    choices.overridePhones = directory.overridePhones;
    return GatherDirectoryFamily(people, style, choices, true, AreaCodeMode::None, {}, {true, true});
}

QStringList JoinNamesByWidth(const QStringList& names, double width,
                             const std::function<double(const QString&)>& measure, int maxLines)
{
    QStringList lines;
    for (const QString& name : names) {
        // Example: names "Ann", "Bob", "Cy", where "Ann, Bob" fits and "Ann, Bob, Cy" does not,
        // give "Ann, Bob," and "Cy". A name wider than `width` still starts its own line whole.
        if (!lines.isEmpty()) {
            const QString longer = lines.last() + QStringLiteral(", ") + name;
            if (measure(longer) <= width) {
                lines.last() = longer;
                continue;
            }
            lines.last() += QLatin1Char(',');
        }
        // Once `maxLines` lines exist, a name that does not fit on the last line is not added.
        if (lines.size() < maxLines)
            lines << name;
    }
    return lines;
}

DirectoryNameForm NameFormOf(const DirectoryFamily& f)
{
    const bool head = !f.HeadFirst.isEmpty();
    const bool spouse = !f.SpouseFirst.isEmpty();
    // Only the first names decide whether there is a head or a spouse.
    if (head && !spouse)
        return DirectoryNameForm::Head;
    if (spouse && !head)
        return DirectoryNameForm::Spouse;
    if (!head)
        return DirectoryNameForm::None;
    // QString::contains finds an empty string everywhere, hence the emptiness check. The match is
    // a case-sensitive substring. Example: head "Smith-Jones" and spouse "Jones" gives Couple;
    // "Smith" and "Jones" gives Separate; an empty spouse last name gives Separate.
    return !f.SpouseLast.isEmpty() && f.HeadLast.contains(f.SpouseLast) ? DirectoryNameForm::Couple
                                                                        : DirectoryNameForm::Separate;
}

QString DirectoryNameLine(const DirectoryFamily& f, const DirectoryNameStyle& style, const QString& familyName)
{
    // A family with no head or spouse first name prints the problem text, so it still shows up in
    // the directory.
    if (NameFormOf(f) == DirectoryNameForm::None)
        return DirectoryProblemText(familyName);
    return nameLine(f, style, Marks::Styled);
}

QString DirectoryProblemText(const QString& familyName)
{
    return QStringLiteral(" *** ") + familyName + QStringLiteral(" *** (see end notes)");
}

QString ExportNameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    // Not cut to a length, unlike the other name texts.
    return nameLine(f, style, Marks::Plain);
}

QString ChurchDirectoryNameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    return nameLine(f, style, Marks::None).left(255);
}

QString HeadNameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    // These build their form whatever NameFormOf says. With no marker and None marks, the result
    // carries no marker or style codes.
    return personLine(f.HeadTitle, f.HeadFirst, f.HeadLast, {}, style, Marks::None).left(255);
}

QString SpouseNameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    return personLine(f.SpouseTitle, f.SpouseFirst, f.SpouseLast, {}, style, Marks::None).left(255);
}

QString CoupleNameText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    return coupleLine(f, style, Marks::None).left(255);
}

QString SeparateNamesText(const DirectoryFamily& f, const DirectoryNameStyle& style)
{
    return separateLine(f, style, Marks::None).left(255);
}

QString DependantsText(const DirectoryFamily& f)
{
    QStringList names;
    for (const DirectoryDependant& d : f.Dependants)
        names << dependantName(f, d);
    // The 255 cap applies to the joined text, so the last name in the list can be cut partway.
    return names.join(QStringLiteral(", ")).left(255);
}

QString DependantNameText(const DirectoryFamily& f, const DirectoryDependant& d)
{
    return dependantName(f, d);
}

QString DependantEntryText(const DirectoryFamily& f, const DirectoryDependant& d)
{
    // The same name as DependantNameText, followed by the marker in superscript codes.
    return dependantName(f, d) + superscript(d.marker);
}

QString DependantFileText(const DirectoryFamily& f, const DirectoryDependant& d)
{
    // The marker follows the name directly, with no space.
    return dependantName(f, d) + d.marker;
}

} // namespace qel::printing
