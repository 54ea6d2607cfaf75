/*
 * Holds the rules behind a member record's fields as functions without widget state: the gender a
 * title implies, how a phone field's area-code prefix is offered and withdrawn, the last name
 * taken from a family name, the presets and menu captions for each kind of member, which pick
 * boxes drop down on Enter and which use fixed lists, and the age and years-since hints for dates.
 * The current time comes in as `now`, so results depend only on the arguments and the preferences
 * given.
 */
#include "members/family/RecordFieldRules.h"

#include "core/PersonFieldLists.h"
#include "core/DateTexts.h"
#include "core/settings/TPreferences.h"

#include <array>

namespace qel::members {

using namespace qel::core;

namespace {

// Days from the date to now, with the fraction of today.
double daysSince(const QDate& date, const QDateTime& now)
{
    // Example: a date 10 days before today, at 06:00 now, gives 10 + 21,600,000 / 86,400,000 =
    // 10.25.
    return static_cast<double>(date.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

// A kind number indexes MemberKinds for MemberStatusOfKind, MemberMenuCaptionOfKind and
// PresetsForMember; the & in a caption marks the menu shortcut letter.
struct MemberKind {
    const char* caption;
    const char* status;
};

// The status of "&Other Dependant" is spelled as in the fixed family-status list, so that every
// test of the status finds it.
constexpr std::array<MemberKind, MemberKindCount> MemberKinds{{
    {"&Husband", "Husband"},
    {"&Wife", "Wife"},
    {"Single &Adult", "Single Adult"},
    {"Single &Parent", "Single Parent"},
    {"&Minor Child", "Minor Child"},
    {"Adult &Child", "Adult Child"},
    {"&Other Dependant", "Other Dependant"},
    {"&Independent Minor", "Independent Minor"},
    {"Par&tner", "Partner"},
    {"Orga&nization", "Organization"},
}};

const QString UnknownUndefined = QStringLiteral("Unknown/Undefined");

} // namespace

const QString FamilyNameAdviceMessage = QStringLiteral(
    "It is not recommended that you only enter a \"Last Name\"\rby itself for this field. Click Help to see a "
    "full description\ron the best way to use the Family Name field.");

std::optional<QString> GenderForTitle(const QString& title)
{
    QString bare = title;
    // Only the first dot is removed, so "Mrs." becomes "Mrs"; the comparisons are case-sensitive,
    // so "mr" gives no gender.
    if (const int dot = bare.indexOf(QLatin1Char('.')); dot >= 0)
        bare.remove(dot, 1);
    if (bare == QLatin1String("Mr"))
        return QStringLiteral("Male");
    if (bare == QLatin1String("Mrs") || bare == QLatin1String("Miss") || bare == QLatin1String("Ms"))
        return QStringLiteral("Female");
    return std::nullopt;
}

std::optional<QString> AreaCodePrefill(const QString& fieldText, const QString& areaCode)
{
    // The prefill is offered only to an empty field and only when an area code is set; area code
    // 555 gives "555-".
    if (!fieldText.isEmpty() || areaCode.isEmpty())
        return std::nullopt;
    return areaCode + QLatin1Char('-');
}

bool AreaCodeLeftAlone(const QString& fieldText, const QString& areaCode)
{
    // True when the field still holds just the prefill, that is nothing was typed after it.
    return fieldText == areaCode + QLatin1Char('-');
}

std::optional<QString> AreaCodeGivesWay(const QString& typed, const QString& areaCode, int width)
{
    const QString prefix = areaCode + QLatin1Char('-');
    // Text without the prefill, or an empty area code, leaves the typed text as it is.
    if (areaCode.isEmpty() || !typed.startsWith(prefix))
        return std::nullopt;
    const QString number = typed.mid(prefix.size());
    if (number.startsWith(QLatin1Char('+')))
        return number; // the international form
    // The digits of the number itself: an extension or a note after it counts for nothing.
    int digits = 0;
    // Counting stops at the first character that is neither a digit nor one of "-. ()", so
    // "555-1234 x12" counts seven digits.
    for (const QChar c : number) {
        if (c.isDigit())
            ++digits;
        else if (!QStringLiteral("-. ()").contains(c))
            break;
    }
    constexpr int LocalNumberDigits = 7;
    // Example, area code 555: "555-5551234567" counts ten digits, more than seven, so "5551234567"
    // replaces the text; "555-1234567" counts seven and keeps the prefix unless the text overruns
    // width and the number repeats the area code.
    if (digits > LocalNumberDigits || (typed.size() > width && number.startsWith(areaCode)))
        return number;
    return std::nullopt;
}

std::optional<QString> LastNameFromFamilyName(const QString& familyName)
{
    const int comma = familyName.indexOf(QLatin1Char(','));
    // A family name without a comma gives no last name; "Smith, John and Mary" gives "Smith".
    if (comma < 0)
        return std::nullopt;
    return familyName.left(comma);
}

bool FamilyNameNeedsAdvice(const QString& familyName)
{
    // Same comma test as LastNameFromFamilyName: advice is due exactly when no last name can be
    // taken.
    return !familyName.contains(QLatin1Char(','));
}

QString MemberStatusOfKind(int kind)
{
    // A kind outside 0 to MemberKindCount - 1 gives an empty string instead of indexing the array.
    return kind >= 0 && kind < MemberKindCount ? QString::fromLatin1(MemberKinds[kind].status) : QString();
}

QString MemberMenuCaptionOfKind(int kind)
{
    return kind >= 0 && kind < MemberKindCount ? QString::fromLatin1(MemberKinds[kind].caption) : QString();
}

MemberPresets PresetsForMember(const QString& status, int kind, const TPreferences& preferences)
{
    MemberPresets presets;
    // Only Husband and Wife set a gender; other statuses leave the field as MemberPresets starts
    // it.
    if (status == QLatin1String("Husband"))
        presets.gender = QStringLiteral("Male");
    else if (status == QLatin1String("Wife"))
        presets.gender = QStringLiteral("Female");
    if (status == QLatin1String("Husband") || status == QLatin1String("Wife"))
        presets.maritalStatus = QStringLiteral("Married");
    else if (QStringList{"Single Adult", "Single Parent", "Minor Child", "Adult Child", "Independent Minor"}.contains(status))
        presets.maritalStatus = QStringLiteral("Single");
    // Kinds 0 to 7 take the eight stored flags in order; the eighth is labelled "Partner" in the
    // preferences window but serves the Independent Minor. Partners always get it, organizations
    // keep the new person's default.
    if (kind >= 0 && kind <= 7)
        presets.getNewsletter = preferences.NewsletterByFamilyStatus(kind);
    else if (kind == 8)
        presets.getNewsletter = true;
    return presets;
}

bool DropsDownOnEnter(PickBox box, const QString& text, const TPreferences& preferences)
{
    // An empty box always drops down; otherwise a box drops down only while it holds a
    // placeholder, Unknown/Undefined or the preference's default for new records.
    if (text.isEmpty())
        return true;
    switch (box) {
    case PickBox::MembershipStatus:
        return text == UnknownUndefined || text == preferences.NewMembershipStatus();
    case PickBox::SS:
        return text == UnknownUndefined || text == preferences.NewSSDept();
    case PickBox::Affiliation:
        return text == UnknownUndefined || text == preferences.NewAffiliation();
    case PickBox::MaritalStatus:
        return text == UnknownUndefined || text == preferences.NewMaritalStatus();
    case PickBox::User4:
        return text == UnknownUndefined || text == preferences.NewUser4();
    case PickBox::JoiningMethod:
        // Joining Method drops down only when empty.
        return false;
    case PickBox::FamilyStatus:
        return text == UnknownUndefined;
    case PickBox::Gender:
        return text == QLatin1String("Unknown") || text == QLatin1String("Undefined") || text == preferences.NewGender();
    }
    return false;
}

std::optional<int> PickListOfBox(PickBox box)
{
    // The numbers select the user-defined pick list behind each box; Family Status and Gender have
    // fixed lists and give none.
    switch (box) {
    case PickBox::MembershipStatus: return 1;
    case PickBox::SS: return 2;
    case PickBox::Affiliation: return 8;
    case PickBox::MaritalStatus: return 9;
    case PickBox::User4: return 10;
    case PickBox::JoiningMethod: return 11;
    case PickBox::FamilyStatus:
    case PickBox::Gender: return std::nullopt;
    }
    return std::nullopt;
}

QString FixedListMessage(PickBox box)
{
    if (box == PickBox::FamilyStatus)
        return QStringLiteral("The Family Status pick list is not user-defined.");
    if (box == PickBox::Gender)
        return QStringLiteral("The Gender pick list is not user-defined.");
    return QString();
}

QStringList FixedListItems(PickBox box)
{
    if (box == PickBox::Gender)
        return GenderList;
    QStringList items = FamilyStatusList;
    // Independent Minor goes right after Other Dependant; were Other Dependant absent, indexOf
    // gives -1 and the item goes first.
    items.insert(items.indexOf(QStringLiteral("Other Dependant")) + 1, QStringLiteral("Independent Minor"));
    return items;
}

std::optional<QString> FixedListItem(const QStringList& items, const QString& typed)
{
    // Matching trims the text, tries an exact case-insensitive match, then the first item starting
    // with it, and returns the list's own spelling; empty text gives an empty string, not nullopt.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    for (const QString& item : items)
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return item;
    for (const QString& item : items)
        if (item.startsWith(text, Qt::CaseInsensitive))
            return item;
    return std::nullopt;
}

QString NotAFixedItemMessage(PickBox box, const QString& typed, const QStringList& items)
{
    const QString field = box == PickBox::Gender ? QStringLiteral("Gender") : QStringLiteral("Family Status");
    // The message lists every allowed item, comma-separated, after the rejected text.
    return QStringLiteral("\"%1\" is not a %2.\rChoose one of: %3.").arg(typed, field, items.join(QStringLiteral(", ")));
}

QString AgeText(const QDate& birth, const QDateTime& now)
{
    // An empty AgeInYears result gives no text at all rather than a bare "Age ".
    const QString years = AgeInYears(birth, now);
    return years.isEmpty() ? QString() : QStringLiteral("Age ") + years;
}

QString YearsSinceText(const QDate& date, const QDateTime& now)
{
    if (!date.isValid())
        return QString();
    // Years count 365.25 days, shown with one decimal: 3652.5 days gives "10.0".
    return QString::number(daysSince(date, now) / 365.25, 'f', 1);
}

QString DateHint(HintDate which, const QDate& date, const QString& userCaption, const QDateTime& now)
{
    // An invalid date gives an empty hint for every kind; user dates take userCaption, so
    // "Confirmation" with 2.5 years gives "2.5 years since Confirmation.".
    const QString y = YearsSinceText(date, now);
    if (y.isEmpty())
        return QString();
    switch (which) {
    case HintDate::Anniversary: return QStringLiteral("Married ") + y + QStringLiteral(" years.");
    case HintDate::Baptism: return QStringLiteral("Baptized ") + y + QStringLiteral(" years ago.");
    case HintDate::Joining: return QStringLiteral("Joined ") + y + QStringLiteral(" years ago.");
    case HintDate::UserDate1:
    case HintDate::UserDate2:
    case HintDate::UserDate3:
    case HintDate::UserDate4: return y + QStringLiteral(" years since ") + userCaption + QLatin1Char('.');
    case HintDate::LastVisit: return y + QStringLiteral(" years since last visit.");
    }
    return QString();
}

} // namespace qel::members
