#pragma once

#include "printing/outputs/PrintRunChoices.h"
#include "printing/text/PersonRecords.h"
#include "printing/text/PrintedPhones.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qel::printing {

// What one church-directory entry prints of a family, and the texts made of it. The entry
// routines, the directory file and the electronic directory share these.

// A person of the family as the directory reads them.
struct DirectoryPerson {
    qint32 id = -1;
    QString title, firstName, middleName, lastName, goesBy, suffix;
    QString email, occupation, familyStatus, membershipStatus;
    QDate birth, anniversary;
    bool includeInDirectory = true;
    std::array<QString, 5> phones;      // work, fax, cell, pager, other
    std::array<bool, 5> confidential{}; // of each of those
    QString otherPhoneLabel;
    int rankOrder = 0;
    friend bool operator==(const DirectoryPerson&, const DirectoryPerson&) = default;
};

struct DirectoryDependant {
    QString first, last, marker, email;
    QDate birth;
    QString membershipStatus, familyStatus;
    qint32 id = -1;
};

struct DirectoryFamily {
    static constexpr int MaxDependants = 20;

    QString HeadFirst, HeadLast, SpouseFirst, SpouseLast;
    QString HeadEMail, SpouseEMail, HeadOccupation, SpouseOccupation;
    QString HeadTitle, SpouseTitle, CombinedTitle;
    QString HeadMarker, SpouseMarker;
    qint32 HeadID = -1, SpouseID = -1;
    QDate HeadAnniversary, HeadBirth, SpouseBirth;
    // Work, fax, cell, pager and other number of the head (0 to 4) and the spouse (5 to 9), as
    // SplitOtherPhone leaves them, with their prefixes.
    std::array<QString, 10> Phones;
    std::array<QString, 10> PhonePrefixes;
    QString HomeAreaPrefix, HomeNumber;
    QList<DirectoryDependant> Dependants;
};

// How the names of a run are read and joined.
struct DirectoryNameStyle {
    bool formal = true;
    bool middleName = false;  // preference: the formal name adds the middle name
    bool suffix = false;      // preference: the formal name adds the suffix
    PrintCaseMode caseMode = PrintCaseMode::AsIs;
    bool useTitles = false;
    bool invert = false;
    bool lastNameBold = false;
    CoupleSeparator coupleSeparator = CoupleSeparator::Ampersand;
    std::optional<TitleSeparator> titleSeparator = TitleSeparator::Ampersand;  // none: titles not combined
};

// Fills the record from the family's people in rank order; only those marked for the directory
// take part. The head is the first husband, single adult or single parent, else the first
// partner, else the first independent minor; the spouse the first wife, else the next partner.
// Everyone else marked for the directory is listed as a dependant, whatever their status, so that
// no one is left out (the first 20). Phones are read when `withPhones` (Format B and the
// one-family page), those marked confidential only when `overridePhones`.
// Where a gathering departs from the directory's: the cards list everyone, and take the phones
// as stored, without splitting off an area code.
struct GatherRules {
    bool everyone = false;        // "Include in Directory" is not consulted
    bool phonesAsStored = false;
};
DirectoryFamily GatherDirectoryFamily(const QList<DirectoryPerson>& people, const DirectoryNameStyle& style,
                                      const DirectoryChoices& choices, bool withPhones, AreaCodeMode areaCodes,
                                      const QString& defaultAreaCode, const GatherRules& rules = {});

// The rotary card's family: everyone, no suffix, no markers, and all five phones of head and
// spouse as stored; a confidential one only when `overridePhones`.
DirectoryFamily GatherCardFamily(const QList<DirectoryPerson>& people, DirectoryNameStyle style, bool overridePhones);
// The visitation card's family: everyone, no suffix, no markers; the cell numbers of head and
// spouse only in Format B with cells listed, and a confidential one only when overridden.
// "Name & Address in Upper Case" leaves the names as entered.
DirectoryFamily GatherVisitCardFamily(const QList<DirectoryPerson>& people, DirectoryNameStyle style,
                                      const DirectoryChoices& choices);

// Names joined with ", " on shared lines while a line's `measure` stays within `width`; a name is
// never split, and a line that is continued on the next ends with ",". At most `maxLines`.
QStringList JoinNamesByWidth(const QStringList& names, double width,
                             const std::function<double(const QString&)>& measure,
                             int maxLines = DirectoryFamily::MaxDependants);

// Which name line an entry prints.
enum class DirectoryNameForm { Head, Spouse, Couple, Separate, None };
DirectoryNameForm NameFormOf(const DirectoryFamily& family);

// The name line with its style codes: bold last names when asked, markers in superscript. A
// family without head and spouse gets " *** <family name> *** (see end notes)".
QString DirectoryNameLine(const DirectoryFamily& family, const DirectoryNameStyle& style, const QString& familyName);
// " *** <family name> *** (see end notes)".
QString DirectoryProblemText(const QString& familyName);
// The name line of the files: markers as plain text after the names, no bold; empty for a
// family without head and spouse.
QString ExportNameText(const DirectoryFamily& family, const DirectoryNameStyle& style);
// The name line without markers and styles in the family's form (head, spouse, couple or
// separate); empty for a family without head and spouse.
QString ChurchDirectoryNameText(const DirectoryFamily& family, const DirectoryNameStyle& style);
// The same texts of each form.
QString HeadNameText(const DirectoryFamily& family, const DirectoryNameStyle& style);
QString SpouseNameText(const DirectoryFamily& family, const DirectoryNameStyle& style);
QString CoupleNameText(const DirectoryFamily& family, const DirectoryNameStyle& style);
QString SeparateNamesText(const DirectoryFamily& family, const DirectoryNameStyle& style);
// The dependants joined with ", ", each with its last name when that is not the family's.
QString DependantsText(const DirectoryFamily& family);
// One dependant's name: first name, the last name when not the family's.
QString DependantNameText(const DirectoryFamily& family, const DirectoryDependant& dependant);
// One dependant as printed: first name, the last name when not the family's, the marker in
// superscript.
QString DependantEntryText(const DirectoryFamily& family, const DirectoryDependant& dependant);
// The same with the marker as plain text, for the files.
QString DependantFileText(const DirectoryFamily& family, const DirectoryDependant& dependant);

} // namespace qel::printing
