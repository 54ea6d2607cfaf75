#pragma once

#include "printing/params/PrintSeparators.h"
#include "printing/selection/SelectionOptions.h"
#include "printing/text/PersonRecords.h"
#include "printing/text/PrintedPhones.h"

#include "members/envelopes/EnvelopePrinting.h"

#include "core/settings/tEnvDef.h"
#include "platform/report/PageSetup.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qel::printing {

class tPrintParms;

// The choices of the print-names window that a run reads besides the selection: the name-line,
// headline and layout choices. Those the print-parameter record keeps are taken from it by
// FromPrintParms; the window sets the rest.

// The four layouts of "Individual Name Only" and "Family Name Only".
enum class NameOnlyLayout { List, FileLabels, MailLabels, SignInSheet };

// "Default address priority" keeps the output form's own choice.
enum class AddressPriorityChoice { Default = 0, Mailing = 1, Residence = 2, Alternate = 3 };
// Which address a name prints: its family's residence, mailing or alternate address first.
enum class AddressPriority { Residence = 0, Mailing = 1, Alternate = 2 };

// Where a couple line reads the family status of the household's other members: the person rows
// (members) or the prospect rows (InterestFile), which is where the interest file keeps it.
enum class FamilyStatusSource { Individuals, ProspectRows };

// The phone criterion: the area code and/or the exchange of the ticked phone kinds.
struct PhoneCriterion {
    std::optional<QString> areaCode;  // "Area code" ticked, with its edit text
    std::optional<QString> exchange;  // "Exchange" ticked, with its edit text
    enum Kind { Home, Work, Fax, Cell, Pager, Other };
    std::array<bool, 6> kinds{};     // "Home", "Work", "Fax", "Cell", "Pager", "Other"
    bool isOn() const { return areaCode.has_value() || exchange.has_value(); }
};

// The tests the selection statement cannot make; a criterion not given is not tested.
struct SecondaryCriteria {
    // Chosen offices, talents, activities, User 1 and User 2 items; a person passes with one of
    // them, matched whole.
    QStringList offices, talents, activities, user1Items, user2Items;
    std::optional<DateCriterion> date;
    std::optional<VisitsCriterion> visits;
    std::optional<AttendanceCriterion> attendance;
    PhoneCriterion phone;
};

// "Church Directory": the items of DirectoryFormatCombo.
enum class DirectoryFormat {
    A = 0, B = 1, BWithPictures = 2, C = 3, Pictorial = 4, PictorialWithPhone = 5, AsciiExport = 6,
    OneFamilyPerPage = 7, NamesOnly = 8
};

// Where the church directory prints a page's number: nowhere, flush left, centred or flush right.
enum class PageNumberPlace { None = 0, FlushLeft = 1, Centred = 2, FlushRight = 3 };

// The church directory's layout as the print-parameter record keeps it.
struct DirectoryChoices {
    DirectoryFormat format = DirectoryFormat::A;
    double tabSpaceA = 0.85, tabSpaceB = 0.25, tabSpaceC = 0.25;
    std::array<bool, 5> phones{true, false, false, false, false};  // work, fax, cell, pager, other
    bool homePhoneFirst = false;     // before the name (1) or after the address (0)
    bool dependantsOnOneLine = true; // "List dependents on a single line"
    bool includeEMail = false;       // "Include E-Mail address"
    bool overridePhones = false;     // "Override phone confidentiality"
    bool lastNameBold = false;       // "Print Last Name in Bold"
    CoupleSeparator coupleSeparator = CoupleSeparator::Ampersand;
    std::optional<TitleSeparator> titleSeparator = TitleSeparator::Ampersand;  // none: titles not combined
    int linesBetween = 1;
    QHash<QString, QString> markers; // membership status -> its marker
    double marginTop = 0.5, marginBottom = 0.5, marginLeft = 0.5, marginRight = 0.5;
    bool landscape = false;
    int columns = 1;                 // 1 or 2
    bool newPagePerLetter = false;
    PageNumberPlace oddPageNumber = PageNumberPlace::None;
    PageNumberPlace evenPageNumber = PageNumberPlace::None;
};

// "Mailing Labels": laser or inkjet sheets 2 or 3 across, or the label printer's roll.
enum class LabelType { TwoUp = 0, ThreeUp = 1, LabelPrinter = 2 };

// The items of the feed combos of postcards and cards ("Center", "Left", "Right").
enum class CardFeed { Center = 0, Left = 1, Right = 2 };
// The tray's feed of a card feed.
qel::report::Feed TrayFeed(CardFeed feed);

// "Postcards": the stock and feed combos and the postcard page's choices.
enum class PostcardStock { FourBySix = 0, ThreeHalfByFiveHalf = 1, PreStamped = 2 };
struct PostcardChoices {
    PostcardStock stock = PostcardStock::FourBySix;
    CardFeed feed = CardFeed::Center;
    bool response = false;           // "Response postcard"
    bool returnAddress = true;       // "Print return address"
};

// "Full Information": the check boxes and radio buttons of its page.
struct FullInfoChoices {
    bool offices = false, talents = false, activities = false, user1 = false, user2 = false;
    bool personComments = false;     // "Comments for individuals"
    bool familyComments = false;     // "Comments for family"
    bool byFamily = true;            // "By Family", else "By Individuals"
    bool onePerPage = true;          // "One individual/family per page"
};

// "Visitation Reports": the report, and the names it takes by the visitation file.
enum class VisitationReport { Cards = 0, Roster = 1, Log = 2, History = 3 };
enum class VisitationNames { All = 0, InFile = 1, NotInFile = 2 };
// "Dates": how the list prints a date ("Day Only", "Month/Day", "Day/Month", "Full Date").
enum class DatesListFormat { DayOnly = 0, MonthDay = 1, DayMonth = 2, FullDate = 3 };

// "Offices Reports", "Visitation Reports", "Statistics" and "Dates": the choices of their pages.
struct OfficesVisitsChoices {
    bool officesRapSheet = false;    // the rap sheet, else "Offices, name, phone"
    VisitationReport visitationReport = VisitationReport::Cards;
    VisitationNames visitationNames = VisitationNames::All;
    bool rosterMapCodes = true;      // the roster's "Map" column: the map code, or left empty
    bool statisticsFamilyData = false;  // "Family data", else "Individuals data"
    DatesListFormat dateFormat = DatesListFormat::FullDate;
    bool maskBlankDates = false;     // "Mask out names with blank dates"
    bool sortByDate = false;         // the sort combo's "Date"
};

// "eDirectory Export": the lists that go along (offices, talents, activities, User 1, User 2)
// and "Mark non-members with *".
struct EDirChoices {
    std::array<bool, 5> lists{};
    bool markNonMembers = false;
};

// How the phone lists show a spouse's numbers beside a joined name line: print names heads the
// column by the spouse's first name and shows it with "Include Spouse"; the interest file heads it
// by the Goes By name and shows it whenever the spouse is joined (also by the couple rule).
enum class SpousePhones { FirstNameWithIncludeSpouse, GoesByWhenJoined };

// "Family Visitation Card": the sheet of two cards, or an index card fed on its own.
enum class VisitationCardStock { TwoUp = 0, IndexCard = 1 };

// The roll of the label printer the labels come from ("Automatic", "Left roll", "Right roll").
enum class LabelSource { Automatic = 0, LeftRoll = 1, RightRoll = 2 };

// "Rotary Cards": "Avery # 5385", "Rolodex # LCC-35", "2 1/6 x 4 dot matrix", "3 x 5 dot matrix".
enum class RotaryStock { Avery5385 = 0, RolodexLCC35 = 1, DotMatrixSmall = 2, DotMatrixLarge = 3 };

// The phones of the name lists: home, work and cell, or all six.
enum class PhoneSet { HomeWorkCell = 0, All = 1 };

// "Name & E-mail": every name, the names with an e-mail address, or those without one.
enum class EMailNames { All = 0, WithAddress = 1, WithoutAddress = 2 };

struct PrintRunChoices {
    QString headline;                // at most 50 characters
    bool printDate = true;           // "Print Today's Date"
    bool printTotals = true;         // "Print Totals"
    bool useTitles = false;
    bool invertName = false;
    bool includeSpouse = false;
    bool useLabelText = true;        // "Use Label field info if available"
    bool addressEMail = false;       // "Address e-mail if available"
    bool oneEntryPerCouple = true;   // "One label per husband/wife", "One listing per husband/wife"
    bool formalNames = true;         // "Print formal name"
    PrintCaseMode caseMode = PrintCaseMode::AsIs;
    AreaCodeMode areaCodeMode = AreaCodeMode::All;
    AddressPriorityChoice addressChoice = AddressPriorityChoice::Default;

    // Name lists.
    PhoneSet phoneSet = PhoneSet::HomeWorkCell;
    bool includeEMail = false;       // "Include e-mail address"
    SpousePhones spousePhones = SpousePhones::FirstNameWithIncludeSpouse;
    int listColumns = 1;             // 1 to 3
    NameOnlyLayout nameOnlyLayout = NameOnlyLayout::List;
    bool printBarCodes = false;      // sign-in sheet of individuals
    int startingLabel = 1;           // 1 to 30
    LabelType labelType = LabelType::ThreeUp;
    bool bulkMail = false;           // "Bulk mail preparation": labels presorted for a bulk mailing

    // Label printer ("Dymo mailing labels", bar codes on return-address labels).
    members::AddressLabelSize labelSize = members::AddressLabelSize::OneEighthByThreeHalf;
    LabelSource labelSource = LabelSource::Automatic;
    bool barCodeLabelPrinter = false;  // "Dymo return address labels" of the bar-code page

    // The dates of the attendance grid: its columns, and the dates the absence count of the
    // attendance criterion looks at.
    QList<QDate> attendanceGridDates;
    // The attendance grid: the event of the window's event combo, and every name ("All Names")
    // or only those with rows in the attendance file ("Names in Attendance File").
    QString attendanceEvent;
    bool attendanceAllNames = false;
    // "Bar Codes for Attendance": 3-up labels ("Laser/Inkjet 3-up labels") instead of business
    // cards, and the cards with the return address ("Include Church Address").
    bool barCodeOnLabels = false;
    bool barCodeChurchAddress = false;
    int rotaryCopies = 1;            // "Rotary Cards": cards per name
    RotaryStock rotaryStock = RotaryStock::Avery5385;
    bool directoryWithPictures = false;  // "Church Directory", "Format B with pictures"
    DirectoryChoices directory;
    EDirChoices eDir;

    // What the orientation of other output forms depends on.
    VisitationCardStock visitationCardStock = VisitationCardStock::TwoUp;
    CardFeed visitationCardFeed = CardFeed::Center;

    // Postcards and envelopes: the return address of the run (the window's return-address list)
    // and the envelope layout (its orientation turns the envelopes' pages).
    PostcardChoices postcards;
    bool envelopeReturnAddress = false;  // "Print return address" of the envelope page
    bool envelopeSingleFeed = false;     // "Single Feed": a question before each envelope
    std::array<QString, 4> returnAddress;
    qel::core::tEnvDef envelopeLayout;

    FullInfoChoices fullInfo;

    // Offices, visitation, statistics and dates reports.
    OfficesVisitsChoices officesVisits;

    // "ASCII Export": the ticked fields (0 to 54), each value on a line of its own ("CR/LF") or
    // the values of a name on one line ("Comma"), after a line of captions when asked for.
    QList<int> asciiFields;
    bool asciiLinePerValue = false;
    bool asciiHeader = true;         // "Include fields header line"
    // "Mail-merge": the ticked columns, in the order of tPrintParms::MergeField.
    std::array<bool, 14> mergeFields{};
    EMailNames eMailNames = EMailNames::All;

    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    QDate today = QDate::currentDate();  // the date the headline prints
    QString datePrefix;              // before that date ("Printed: " in the interest file)
    FamilyStatusSource familyStatusSource = FamilyStatusSource::Individuals;

    SecondaryCriteria criteria;

    // The choices the record keeps: titles, inverted names, spouse, label text, e-mail, dates and
    // totals, case, area codes, address priority, couples, phones, label type, postcards,
    // envelopes, full information and the font.
    static PrintRunChoices FromPrintParms(const tPrintParms& parms);
};

// The directory layout of the record, with the phones a run of its format lists.
DirectoryChoices DirectoryChoicesFrom(const tPrintParms& parms);

// The phones of head and spouse a directory run lists, by directory format: the record's choice,
// with work and cell added for the one-family-per-page format. The record itself is left as it is,
// so that a run of that format does not change the choice of later runs.
std::array<bool, 5> DirectoryPhonesOfRun(const tPrintParms& parms, DirectoryFormat directoryFormat);

} // namespace qel::printing
