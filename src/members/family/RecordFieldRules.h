#pragma once

// The field rules of a family's person and family pages that need no window, which the records
// window, the quick name entry and the interest file share: what a title says about the gender,
// the area-code prefix of the phone boxes, the last name a family name gives, the presets of a new
// member, when a pick-list box opens its list, and the age and year hints of the dates.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {
class TPreferences;
}

namespace qel::members {

// "Gender" implied by a title as typed: its first "." is dropped and the rest compared exactly
// ("Mr" Male; "Mrs", "Miss", "Ms" Female); nothing for any other title.
std::optional<QString> GenderForTitle(const QString& title);

// What an empty phone box receives on entering: the area code and "-"; nothing when the box is not
// empty or no area code is set.
std::optional<QString> AreaCodePrefill(const QString& fieldText, const QString& areaCode);
// Whether a phone box is emptied on leaving: it holds exactly the area code and "-".
bool AreaCodeLeftAlone(const QString& fieldText, const QString& areaCode);
// A phone box still holding the prefix it was given, about to hold `typed` (the prefix and what
// follows): when what follows is a whole number of its own (one in the international form "+...",
// one of more than the seven digits of a local number before any extension or note, or one that
// begins with the area code and does not fit the box of `width` after the prefix), the prefix
// gives way and the box holds what was typed. Nothing while the prefix stays.
std::optional<QString> AreaCodeGivesWay(const QString& typed, const QString& areaCode, int width);

// The last name a family name of the form "Smith, John and Mary" gives ("Smith", untrimmed);
// nothing without a comma.
std::optional<QString> LastNameFromFamilyName(const QString& familyName);
// Leaving the family-name box without a comma in it draws the advice message.
bool FamilyNameNeedsAdvice(const QString& familyName);
extern const QString FamilyNameAdviceMessage;
inline constexpr int FamilyNameAdviceHelpContext = 30;

// The family-status items of the add-member menu, in the order of their kinds 0 to 9.
inline constexpr int MemberKindCount = 10;
QString MemberStatusOfKind(int kind);
// The menu item's caption ("&Husband", ...).
QString MemberMenuCaptionOfKind(int kind);

// Values a new member of a family status starts with; empty ones keep the person's defaults.
struct MemberPresets {
    std::optional<QString> gender;
    std::optional<QString> maritalStatus;
    std::optional<bool> getNewsletter;
};
MemberPresets PresetsForMember(const QString& status, int kind, const qel::core::TPreferences& preferences);

// The pick-list drop-downs of the person page.
enum class PickBox { MembershipStatus, SS, Affiliation, MaritalStatus, User4, JoiningMethod, FamilyStatus, Gender };
// Whether entering the box drops its list down, given the box's text.
bool DropsDownOnEnter(PickBox box, const QString& text, const qel::core::TPreferences& preferences);
// The list of the pick-list editor the box's double-click opens; nothing for the two fixed lists.
std::optional<int> PickListOfBox(PickBox box);
// The message a double-click on a fixed list shows.
QString FixedListMessage(PickBox box);
// The items of a person page's Family Status or Gender drop-down: the fixed list, Family Status
// with the Independent Minor after the Other Dependant.
QStringList FixedListItems(PickBox box);
// Family Status and Gender take only their fixed items: the item a typed text stands for (the item
// itself in any capitals, else the first item it begins), an empty text for an empty one, nothing
// for any other text. The couple rules of the printouts read these fields.
std::optional<QString> FixedListItem(const QStringList& items, const QString& typed);
QString NotAFixedItemMessage(PickBox box, const QString& typed, const QStringList& items);

// Whole years of age as "Age 10"; empty without a birth date.
QString AgeText(const QDate& birth, const QDateTime& now = QDateTime::currentDateTime());
// Years since the date, one decimal ("12.3"); empty without a date.
QString YearsSinceText(const QDate& date, const QDateTime& now = QDateTime::currentDateTime());

// The dates of the person page that carry a hint.
enum class HintDate { Anniversary, Baptism, Joining, UserDate1, UserDate2, UserDate3, UserDate4, LastVisit };
// The hint of a date picker; empty without a date. `userCaption` names a user date.
QString DateHint(HintDate which, const QDate& date, const QString& userCaption = QString(),
                 const QDateTime& now = QDateTime::currentDateTime());

} // namespace qel::members
