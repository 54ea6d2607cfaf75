#pragma once

#include "printing/params/OutputFormList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qel::printing {

// What the Print Names window chose for one run, as plain values: the run driver and the window
// fill it, the selection statement is built from it.

enum class FirstStep { AllNames, Individuals, IterativeReport, QuickListCategory, FieldBased };
enum class SortChoice { Alphabetical = 0, Date = 1, ZipCode = 2 };

// The column an iterative report runs over.
enum class IterativeField {
    MembershipStatus, SSDept, Office, Talent, Activity, User1, User2, User4, MaritalStatus, FamilyStatus
};

// The headline of each section of an iterative report: the run's headline as defined, the
// headline and the item, or the item alone.
enum class IterativeHeadline { AsDefined = 0, HeadlineAndItem = 1, ItemAlone = 2 };

enum class DirectoryChoice { IndividualsMarked, IndividualsNotMarked, FamiliesMarked, FamiliesNotMarked };

// The date field of the dates criterion, in the order of DateCriterionFields.
enum class DateField {
    Birth = 0, Anniversary = 1, Baptism = 2, Joining = 3, LastVisit = 4,
    UserDate1 = 5, UserDate2 = 6, UserDate3 = 7, UserDate4 = 8, LastUpdate = 9
};

// The dates criterion, as the dates selection or a month preset leaves it. The statement does not
// test it: the output routines test each name (see DatePassesCriterion).
struct DateCriterion {
    enum class Kind { Months = 0, DateRange = 2, AgeRange = 3, YearRange = 4, Blank = 5 };
    DateField field = DateField::Birth;
    Kind kind = Kind::Months;
    int monthFrom = 1, monthTo = 12;  // a range from November to February wraps the year end
    QDate from, to;             // date range
    int numberFrom = 0, numberTo = 0;  // age range or year range

    bool operator==(const DateCriterion&) const = default;
};

// The captions of the date fields of a criterion, by number.
inline constexpr std::array<const char*, 10> DateCriterionFields{
    "Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};

// The visits criterion: a visit by the visitor (any when empty) within the dates (any when no from).
struct VisitsCriterion {
    QString visitor;
    QDate from, to;
};

// The attendance criterion.
struct AttendanceCriterion {
    enum class Kind { OnDate = 0, EventOnDate = 1, PresentCount = 2, AbsenceCount = 3 };
    enum class CountMode { Exactly = 0, AtLeast = 1, AtMost = 2 };  // "Exactly", "or more", "or fewer"
    Kind kind = Kind::OnDate;
    QDate from, to;
    QString event;
    CountMode countMode = CountMode::Exactly;
    int count = 0;
};

// The field-based criteria; an empty optional or list is a criterion not chosen. Texts are taken
// as typed: the window turns them into capitals.
struct SelectionCriteria {
    bool newsletterList = false;
    std::optional<bool> memberHouseholds;      // true "Members", false "Non-members"
    std::optional<QString> city;               // compared without regard to case
    std::optional<QString> state;
    std::optional<QString> zipStart;           // the ZIP begins with it
    std::optional<QString> mapCoordinate;
    bool blankAddress = false;                 // people whose family has no residence address
    std::optional<bool> emailOk;
    QStringList membershipStatuses;
    QStringList ssClasses;
    // Detail-list criteria: no statement condition; the output routines test each row's detail
    // items against these lists (see DetailItemsMatch).
    QStringList offices, talents, activities, user1Items, user2Items;
    std::optional<QString> affiliation;
    std::optional<DirectoryChoice> directory;
    std::optional<bool> regularAttender;
    std::optional<QString> joiningMethod;
    std::optional<QString> joiningSpecificsContains;
    std::optional<QString> user3Contains;
    std::optional<QString> occupationContains;
    std::optional<QString> maritalStatus;
    QStringList familyStatuses;
    std::optional<QString> gender;
    std::optional<QString> user4;
    std::optional<bool> retired;
    std::optional<int> ageFrom, ageTo;         // both or neither
    std::optional<DateCriterion> date;         // "Dates"

    bool childFilterNeeded() const
    {
        return !offices.isEmpty() || !talents.isEmpty() || !activities.isEmpty() || !user1Items.isEmpty()
               || !user2Items.isEmpty();
    }
};

struct SelectionOptions {
    OutputForm outputForm = OutputForm::MailingLabels;
    SortChoice sort = SortChoice::Alphabetical;
    bool formalName = true;                   // "Print formal name" / "Print informal name"
    bool fullInfoByFamily = false;            // "Full Information" printed by family
    bool statisticsFamilyData = false;        // "Statistics": "Family data" / "Individuals data"
    QString dateColumn = QStringLiteral("Birth"); // see SelectedDateFieldName
    bool includeNoAddress = false;

    FirstStep firstStep = FirstStep::AllNames;
    QList<qint64> chosenIndividualIds;        // "Individuals"; none chosen selects everyone
    QString quickListCategory;                // "Quick List category"
    IterativeField iterativeField = IterativeField::MembershipStatus;
    QString iterativeItem;                    // the item of this pass of an iterative report
    std::optional<QString> iterativeAffiliation;
    SelectionCriteria criteria;               // "Field-based selections"
};

// Person numbers typed or listed as text; what is not a whole number is left out.
QList<qint64> ParseIndividualIds(const QStringList& texts);

// The bounds of birth dates of the people aged `from` to `to` on `today`, both inclusive: the
// earliest is the day after the `to + 1`th birthday's eve, the latest today `from` years ago (the
// person whose birthday is today is in).
struct BirthDateBounds {
    QDate earliest;
    QDate latest;
};
BirthDateBounds AgeGroupBirthDates(const QDate& today, int from, int to);

// Whether one of a person's detail items is one of the chosen items, whole and without regard to
// case ("Elder" does not match "der").
bool DetailItemsMatch(const QStringList& personItems, const QStringList& chosenItems);

class tPrintParms;
// Takes the choices the print-parameter record keeps: output form, sort, the no-address choice
// and the date column of the dates form.
void ApplyPrintParms(SelectionOptions& options, const tPrintParms& parms);

} // namespace qel::printing
