/*
 * Drives one print run of the print-names window: it walks the selection, keeps the progress bar
 * and name count, lays out headlines and page breaks, applies the secondary filters and the
 * one-entry-per-couple rule, and builds the current row's name line and address for the output
 * routines. Row values come from the selection through RowText and RowInt, whose column places are
 * cached while the selection keeps its field list. Household data comes from lookups_, which First
 * and Next tell which families to expect, in selection order. The name builders fill
 * CurrentNameLine and the Spouse fields. BuildAddressLines fills CurrentAddress or
 * IntlAddressText, which AddressLines and the helpers after it read, so it must run first for the
 * same row.
 */
#include "printing/outputs/PrintRunContext.h"

#include "core/schema/CommonNames.h"
#include "printing/outputs/SecondaryFilters.h"
#include "printing/params/OutputFormList.h"
#include "printing/text/PrintNamesCaption.h"
#include "printing/text/PrintedPhones.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Dataset.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"

using namespace qel::core;
using namespace qel::widgets;

namespace qel::printing {

using qel::core::schema::IndivIdField;

namespace {

constexpr double HeadlineDrop = 0.35;  // from the top margin to the first line under a headline
// The section bottom every new page is given by NewPageWithHeadline, in the canvas's units.
constexpr double PageSectionBottom = 10.5;
// The right edge an international address is word-wrapped to in PrintInternationalAddress.
constexpr double DateRightEdge = 8.0;

// Only NameAndAddressUpper uppercases addresses; FullNameUpper uppercases name lines only, which
// is why BuildLabelNameLine tests both modes.
bool upperAddress(PrintCaseMode mode) { return mode == PrintCaseMode::NameAndAddressUpper; }

} // namespace

// An explicit choice always beats the form: Envelopes with Residence prints to the residence,
// while Envelopes with Default falls through to the form switch and gets Mailing.
AddressPriority RunAddressPriority(std::optional<OutputForm> outputForm, AddressPriorityChoice choice)
{
    switch (choice) {
    case AddressPriorityChoice::Mailing: return AddressPriority::Mailing;
    case AddressPriorityChoice::Residence: return AddressPriority::Residence;
    case AddressPriorityChoice::Alternate: return AddressPriority::Alternate;
    case AddressPriorityChoice::Default: break;
    }
    // What addresses mail (labels, postcards, envelopes, the merge and ASCII files) and the dates
    // list go to the mailing address; every other output form to the residence, whatever the run
    // before chose.
    if (!outputForm)
        return AddressPriority::Residence;
    switch (*outputForm) {
    case OutputForm::MailingLabels:
    case OutputForm::Postcards:
    case OutputForm::Envelopes:
    case OutputForm::MailMerge:
    case OutputForm::ASCIIExport:
    case OutputForm::Dates: return AddressPriority::Mailing;
    default: return AddressPriority::Residence;
    }
}

// Residence breaks out of the switch to the final return, so it gets the residence mail order.
qel::members::AddressOrder MailOrderOf(AddressPriority priority)
{
    using qel::members::AddressKind;
    switch (priority) {
    case AddressPriority::Mailing: return qel::members::MailOrder(AddressKind::Mailing);
    case AddressPriority::Alternate: return qel::members::MailOrder(AddressKind::Alternate);
    case AddressPriority::Residence: break;
    }
    return qel::members::MailOrder(AddressKind::Residence);
}

// The headline is cut to 50 characters. SpouseInNameLine and FormalNames start from the window's
// choices, but routines may change them for this run only.
PrintRunContext::PrintRunContext(qel::db::Connection& connection, SelectionRows& pnSQL,
                                 qel::report::ReportCanvas& canvas, const PrintRunChoices& choices,
                                 PrintStatusDisplay& display, qel::report::ReportRun* report)
    : headline(choices.headline.left(50))
    , Caption(PrintNamesCaption)
    , SpouseInNameLine(choices.includeSpouse)
    , FormalNames(choices.formalNames)
    , connection_(connection)
    , query_(pnSQL)
    , canvas_(canvas)
    , choices_(choices)
    , display_(display)
    , report_(report)
    , lookups_(connection, choices.familyStatusSource)
{
}

// --- The loop ----------------------------------------------------------------------------------

void PrintRunContext::First()
{
    // Rewinds the selection and forgets the label-text families, so a second pass over the same
    // run starts fresh. NamesPrinted is left alone; ResetNamesPrinted clears it.
    query_.first();
    RecordsScanned = 0;
    labelTextFamilies_.clear();
    expectFamilies();
}

void PrintRunContext::Next()
{
    query_.next();
    // Past its first batch the selection has read the rest of its keys.
    if (query_.knownRecordCount() != familiesExpected_) {
        expectFamilies();
        showProgressEnd();
    }
}

void PrintRunContext::expectFamilies()
{
    // The families are looked up in the selection's order, a batch at a time.
    familiesExpected_ = query_.knownRecordCount();
    // Remembering the count lets Next detect when the selection has read more keys.
    lookups_.expectFamilies(query_.familiesInOrder());
}

void PrintRunContext::showProgressEnd()
{
    // The bar's end is set at most once, and only when the selection knows its whole order; until
    // then the bar keeps maximum 0, which shows it as busy.
    if (progressEndShown_ || !query_.wholeOrder())
        return;
    progressEndShown_ = true;
    display_.setProgressMaximum(query_.recordCount());
}

bool PrintRunContext::Continues()
{
    // StillRunning is tested first, so an abort ends the loop even with rows left.
    return StillRunning() && query_.isOpen() && !query_.eof();
}

bool PrintRunContext::StillRunning()
{
    // A report that stops going on latches PrintRunActive false; nothing here sets it back to
    // true.
    if (report_ && !report_->keepGoing())
        PrintRunActive = false;
    return PrintRunActive;
}

void PrintRunContext::RowScanned(int every)
{
    ++RecordsScanned;
    // `every` must not be zero. With 50 the bar moves at rows 50, 100, 150 and so on.
    if (RecordsScanned % every == 0)
        display_.setProgress(RecordsScanned);
}

void PrintRunContext::CountName()
{
    ++NamesPrinted;
    display_.setCountText(QStringLiteral("  %1").arg(NamesPrinted));
}

void PrintRunContext::EndOfRun()
{
    // An aborted run prints no totals line, but its bar is still taken to the end.
    if (PrintRunActive)
        PrintNamesTotal();
    ProgressToEnd();
}

void PrintRunContext::ProgressToEnd()
{
    showProgressEnd();
    display_.setProgress(query_.recordCount());
}

void PrintRunContext::Abort()
{
    // Clearing the flag makes the next Continues or StillRunning return false; the report, if any,
    // is told as well.
    PrintRunActive = false;
    if (report_)
        report_->abort();
}

// --- Status and page frame ---------------------------------------------------------------------

void PrintRunContext::ResetNamesPrinted()
{
    NamesPrinted = 0;
    RecordsScanned = 0;
    // Until the selection has counted its rows, the bar shows that the run is busy.
    progressEndShown_ = false;
    // Maximum 0 shows the bar as busy. The call after it sets the real end at once if the
    // selection already knows its whole order.
    display_.setProgressMaximum(0);
    showProgressEnd();
    display_.setProgress(0);
    display_.setStatusText(QStringLiteral("  Names Printed"));
    display_.setCountText(QStringLiteral("  0"));
}

void PrintRunContext::PrintFirstHeadline(double dateRightEdge)
{
    canvas_.setLineTop(canvas_.topMargin());
    // Without a headline, neither the headline nor the date is printed, and the first line stays
    // at the top margin. The first page carries no "Page n".
    if (!headline.isEmpty()) {
        canvas_.setBold(true);
        canvas_.printLeft(canvas_.sectionLeft(), headline);
        if (choices_.printDate)
            canvas_.printRight(dateRightEdge, choices_.datePrefix + qel::text::shortDateText(choices_.today));
        canvas_.setBold(false);
        canvas_.setLineTop(canvas_.topMargin() + HeadlineDrop);
    }
    canvas_.setX(canvas_.sectionLeft());
    ResetNamesPrinted();
}

void PrintRunContext::CheckPageBreakLines(int lines)
{
    // A page break happens only when fewer lines are left than asked for: with 2 lines left and 3
    // asked, a new page starts.
    if (canvas_.linesLeft() >= lines)
        return;
    NewPageWithHeadline();
}

void PrintRunContext::NewPageWithHeadline()
{
    canvas_.newPage();
    canvas_.setSectionTop(canvas_.topMargin());
    canvas_.setSectionLeft(canvas_.leftMargin());
    canvas_.setSectionBottom(PageSectionBottom);
    // PageNumber starts at 1 and is raised before printing, so the first break prints "Page 2".
    ++PageNumber;
    // Bold is switched on even without a headline and switched off at the end, so the canvas
    // always leaves in normal weight.
    canvas_.setBold(true);
    canvas_.setLineTop(canvas_.topMargin());
    if (!headline.isEmpty()) {
        canvas_.printLeft(canvas_.sectionLeft(), QStringLiteral("%1 - Page %2").arg(headline).arg(PageNumber));
        canvas_.setLineTop(canvas_.topMargin() + HeadlineDrop);
        // Later columns of the page start under the headline, not over it.
        canvas_.setSectionTop(canvas_.lineTop());
    }
    canvas_.setBold(false);
    canvas_.setX(canvas_.sectionLeft());
}

void PrintRunContext::PrintNamesTotal()
{
    if (!choices_.printTotals)
        return;
    // A blank line, then the total after a tab.
    canvas_.println();
    canvas_.println(QStringLiteral("\tNames Printed : %1").arg(NamesPrinted));
}

// --- Filters and couples -----------------------------------------------------------------------

bool PrintRunContext::NamePassesFilters()
{
    // The filters judge the current row by its family and individual ids.
    return PassesSecondaryFilters(choices_, lookups_, RowInt(QStringLiteral("Family ID Num")),
                                  RowInt(IndivIdField));
}

void PrintRunContext::CollectCoupleFamilies()
{
    // Only empties the held counts; coupleFamily fills them when the run reaches each household.
    coupleFamilies_.clear();
}

const PrintRunContext::CoupleFamily& PrintRunContext::coupleFamily(qint32 familyId)
{
    // Those behind the run are let go, as the lookups let theirs go; one met again is counted again.
    return coupleFamilies_.get(familyId, lookups_.familiesAhead(), [this](const QList<qint32>& batch) {
        // The batch callback reads the given households' rows from the selection and counts only
        // the names that pass the same filters as NamePassesFilters.
        for (const SelectionRows::KeyRow& row : query_.rowsOfFamilies(batch)) {
            if (!PassesSecondaryFilters(choices_, lookups_, row.family, row.key))
                continue;
            CoupleFamily& family = coupleFamilies_[row.family];
            ++family.passing;
            // firstPartner stays 0 until a passing partner is met, so the first partner in the
            // selection's row order names the couple.
            const QString status = row.status.toString().trimmed();
            if (status == FamilyStatus::Husband)
                family.husbandPasses = true;
            else if (status == FamilyStatus::Partner && family.firstPartner == 0)
                family.firstPartner = row.key;
        }
    });
}

bool PrintRunContext::PassesCoupleRule()
{
    // Reset to the window's choice on every row, so a couple line chosen for one row never carries
    // over to the next.
    SpouseInNameLine = choices_.includeSpouse;
    if (!OneEntryPerCouple)
        return true;
    const CoupleFamily* family = &coupleFamily(RowInt(QStringLiteral("Family ID Num")));
    // A household with fewer than two passing names is never merged. If only the wife passes, she
    // keeps her own entry.
    if (family->passing < 2)
        return true;
    const QString status = RowText(QStringLiteral("Family Status"));
    // A husband with two or more passing names in the household always prints, and his line names
    // his spouse.
    if (status == FamilyStatus::Husband) {
        SpouseInNameLine = true;
        return true;
    }
    // A wife is named on her husband's entry only when he is printed; of two partners the first
    // names the couple. Everyone else of the household keeps an entry.
    if (status == FamilyStatus::Wife)
        return !family->husbandPasses;
    if (status == FamilyStatus::Partner) {
        // A second passing partner is skipped, because the first partner's entry already names the
        // couple.
        if (family->firstPartner != RowInt(IndivIdField))
            return false;
        SpouseInNameLine = true;
    }
    return true;
}

// --- Names and addresses -----------------------------------------------------------------------

NameLineStyle PrintRunContext::nameStyle() const
{
    // Mixes this run's choices with two global preferences that decide whether formal names add
    // the middle name and the suffix.
    NameLineStyle style;
    style.formal = FormalNames;
    style.invert = choices_.invertName;
    style.useTitles = choices_.useTitles;
    style.middleName = Program().GlobalPreferences.FormalAddsMiddleName();
    style.suffix = Program().GlobalPreferences.FormalAddsSuffix();
    style.caseMode = choices_.caseMode;
    return style;
}

PersonNameRecord PrintRunContext::rowName() const
{
    // Each part is cut to a fixed length: title 10, suffix 6, the other texts 20. A missing column
    // gives an empty text or id 0.
    PersonNameRecord p;
    p.personId = RowInt(IndivIdField);
    p.familyId = RowInt(QStringLiteral("Family ID Num"));
    p.title = RowText(QStringLiteral("Title")).left(10);
    p.firstName = RowText(QStringLiteral("First Name")).left(20);
    p.middleName = RowText(QStringLiteral("Middle Name")).left(20);
    p.lastName = RowText(QStringLiteral("Last Name")).left(20);
    p.goesBy = RowText(QStringLiteral("Goes By")).left(20);
    p.suffix = RowText(QStringLiteral("Suffix")).left(6);
    p.familyStatus = RowText(QStringLiteral("Family Status")).left(20);
    return p;
}

bool PrintRunContext::FamilyLabelTextPrinted() const
{
    // True only for a row with label text whose family was marked earlier in this pass; First
    // clears the marks.
    return choices_.useLabelText && !RowText(QStringLiteral("Label Text")).isEmpty()
        && labelTextFamilies_.contains(RowInt(QStringLiteral("Family ID Num")));
}

bool PrintRunContext::MarkLabelTextFamily()
{
    // A row without label text, or a run not using it, marks nothing, so the household's next
    // member is still printed.
    if (!choices_.useLabelText || RowText(QStringLiteral("Label Text")).isEmpty())
        return false;
    labelTextFamilies_.insert(RowInt(QStringLiteral("Family ID Num")));
    return true;
}

void PrintRunContext::BuildLabelNameLine()
{
    // The spouse name fields are cleared so a previous row's spouse is not printed with a label
    // text or a single name.
    SpouseFirstName.clear();
    SpouseGoesBy.clear();
    if (MarkLabelTextFamily()) {
        const QString labelText = RowText(QStringLiteral("Label Text"));
        // Label text is uppercased under either upper mode and cut to 255 characters.
        const bool upper = choices_.caseMode == PrintCaseMode::FullNameUpper || upperAddress(choices_.caseMode);
        CurrentNameLine = (upper ? labelText.toUpper() : labelText).left(255);
        return;
    }
    BuildNameLine();
}

void PrintRunContext::BuildPersonNameLine()
{
    SpouseFirstName.clear();
    SpouseGoesBy.clear();
    CurrentNameLine = PersonNameLine(rowName(), nameStyle());
}

void PrintRunContext::BuildNameLine()
{
    CurrentNameLine.clear();
    const QString status = RowText(QStringLiteral("Family Status"));
    // Only the husband, wife and partner statuses get a couple line; any other member gets their
    // own name even when spouses are wanted.
    if (SpouseInNameLine
        && (status == FamilyStatus::Husband || status == FamilyStatus::Wife || status == FamilyStatus::Partner)) {
        BuildCoupleLine();
        return;
    }
    CurrentNameLine = PersonNameLine(rowName(), nameStyle());
}

void PrintRunContext::BuildCoupleLine()
{
    const PersonNameRecord self = rowName();
    const NameLineStyle style = nameStyle();
    // The stored record from the lookups is preferred to the row's own columns; the row is used
    // when the lookups have none.
    const PersonRow* stored = lookups_.person(self.familyId, self.personId);
    const PersonNameRecord me = stored ? stored->name : self;

    QString wanted;
    if (me.familyStatus == FamilyStatus::Husband)
        wanted = FamilyStatus::Wife;
    else if (me.familyStatus == FamilyStatus::Wife)
        wanted = FamilyStatus::Husband;
    else
        wanted = FamilyStatus::Partner;
    const PersonNameRecord* other = nullptr;
    for (const PersonRow& member : lookups_.familyMembers(self.familyId)) {
        // Excluding the person's own id keeps a partner from pairing with themselves, since both
        // hold the status being sought.
        if (member.name.familyStatus == wanted && member.name.personId != me.personId) {
            other = &member.name;
            break;
        }
    }
    // With no matching spouse in the household, the line names only this person.
    if (!other) {
        CurrentNameLine = PersonNameLine(me, style);
        return;
    }
    SpouseFirstName = other->firstName;
    SpouseGoesBy = other->goesBy;
    // The spouse's numbers follow the same confidentiality rule as every shown phone.
    const PersonPhoneTexts spousePhones = ShownPhonesOf(*other);
    SpouseWorkPhone = spousePhones.work;
    SpouseFax = spousePhones.fax;
    SpouseCell = spousePhones.cell;
    SpousePager = spousePhones.pager;
    SpouseOtherPhone = spousePhones.other;
    // A wife comes second behind her husband's title ("Mr. & Mrs."), first without titles.
    if (me.familyStatus == FamilyStatus::Wife && choices_.useTitles)
        CurrentNameLine = CoupleNameLine(*other, me, style);
    else
        CurrentNameLine = CoupleNameLine(me, *other, style);
}

void PrintRunContext::BuildAddressLines()
{
    // Uses the run's address priority turned into a mail order.
    BuildAddressLines(MailOrderOf(AddressPriorityMode));
}

void PrintRunContext::BuildAddressLines(const qel::members::AddressOrder& order)
{
    using qel::members::AddressKind;
    // All address state is reset first, so a row without a family record leaves an empty domestic
    // address.
    CurrentAddress = {};
    DomesticAddress = true;
    IntlAddressText.clear();
    const bool upper = upperAddress(choices_.caseMode);
    const QString intl = RowText(QStringLiteral("IntlAddress"));
    const FamilyAddressRow* family = lookups_.family(RowInt(QStringLiteral("Family ID Num")));
    // Without a family record, only the international text can count as a filled address.
    const auto filled = family ? qel::members::FilledAddresses::Of(family->residence.address1, family->mailing.address1,
                                                                   family->alternate.address1, intl)
                               : qel::members::FilledAddresses::Of({}, {}, {}, intl);
    const auto kind = qel::members::AddressToPrint(filled, order);
    // An address abroad replaces the whole block with the international text, uppercased in the
    // upper address mode and cut to 255 characters.
    if (kind == AddressKind::Abroad) {
        DomesticAddress = false;
        IntlAddressText = (upper ? intl.toUpper() : intl).left(255);
        return;
    }
    if (!family)
        return;
    // If no address kind is chosen, the residence is printed.
    switch (kind.value_or(AddressKind::Residence)) {
    case AddressKind::Mailing: CurrentAddress = family->mailing; break;
    case AddressKind::Alternate: CurrentAddress = family->alternate; break;
    default: CurrentAddress = family->residence; break;
    }
    if (upper) {
        for (QString* part : {&CurrentAddress.address1, &CurrentAddress.address2, &CurrentAddress.city,
                              &CurrentAddress.state, &CurrentAddress.zip, &CurrentAddress.mapCode,
                              &CurrentAddress.country})
            *part = part->toUpper();
    }
}

QString PrintRunContext::AddressAbroad() const
{
    // Export fields join the lines with CR LF; a domestic address gives an empty text.
    return DomesticAddress ? QString() : AddressLines().join(QStringLiteral("\r\n"));
}

QStringList PrintRunContext::AddressLines() const
{
    if (!DomesticAddress)
        return qel::members::InternationalLines(IntlAddressText);
    // Address 1 always comes first, even when it is empty.
    QStringList lines{CurrentAddress.address1};
    if (!CurrentAddress.address2.isEmpty())
        lines << CurrentAddress.address2;
    if (!CurrentAddress.city.isEmpty())
        lines << CurrentAddress.city + QLatin1Char(' ') + CurrentAddress.state + QLatin1Char(' ') + CurrentAddress.zip;
    if (const auto country = CurrentCountryLine())
        lines << *country;
    return lines;
}

std::optional<QString> PrintRunContext::CurrentCountryLine() const
{
    return DomesticAddress ? qel::members::CountryLine(CurrentAddress.country) : std::nullopt;
}

int PrintRunContext::AddressLinesKeptAtBottom() const
{
    // For a domestic address, the city line is kept, plus the country line when there is one: 2,
    // otherwise 1.
    if (DomesticAddress)
        return CurrentCountryLine() ? 2 : 1;
    // At least one line is always kept, even when no line abroad is counted as delivering.
    return std::max(1, qel::members::AbroadLinesThatDeliver(AddressLines()));
}

void PrintRunContext::LeaveOut(const QString& who, const QString& why)
{
    // The canvas gets a single "who: why" text.
    canvas_.leaveOut(who + QStringLiteral(": ") + why);
}

void PrintRunContext::PrintInternationalAddress()
{
    // Wraps from the current x position to the fixed right edge.
    qel::report::MemoBuffer memo(IntlAddressText, canvas_.x(), DateRightEdge);
    canvas_.printMemo(memo);
}

void PrintRunContext::PrintChildItemsMemo(const QString& prefix, PersonLookups::DetailList list, double left,
                                          double right)
{
    // Reset first, so a person without items reports 0 lines. CurrentIndivID must be set by the
    // caller before this call.
    ChildMemoLines = 0;
    const QStringList items = lookups_.detailItems(list, CurrentIndivID);
    if (items.isEmpty())
        return;
    qel::report::MemoBuffer memo(prefix + items.join(QStringLiteral(", ")), left, right);
    ChildMemoLines = canvas_.printMemo(memo);
}

bool PrintRunContext::DivertedToEMail()
{
    if (!choices_.addressEMail)
        return false;
    const QString address = RowText(QStringLiteral("EMail Address"));
    // A selection without an "EMail OK" column gives -1, and the name is then printed, not mailed.
    const int ok = query_.fieldIndex(QStringLiteral("EMail OK")).value_or(-1);
    if (address.isEmpty() || ok < 0 || !query_.value(ok).toBool())
        return false;
    // The address is added to the program-wide list; the caller skips printing this name.
    Program().EMailAddressList << address;
    return true;
}

std::optional<int> PrintRunContext::columnIndex(const QString& column) const
{
    // Asked for by name many times a row: the places are kept while the selection keeps its
    // columns (holding the list, a changed one is never at the same place).
    if (columnsOf_.constData() != query_.fields().constData()) {
        columnsOf_ = query_.fields();
        columnIndexes_.clear();
    }
    auto found = columnIndexes_.constFind(column);
    if (found == columnIndexes_.constEnd())
        found = columnIndexes_.insert(column, query_.fieldIndex(column));
    return *found;
}

QString PrintRunContext::RowText(const QString& column) const
{
    const auto field = columnIndex(column);
    // Text is trimmed at both ends; an unknown column gives an empty text.
    return field ? qel::db::columnText(query_, *field, qel::db::Trim::BothEnds) : QString();
}

qint32 PrintRunContext::RowInt(const QString& column) const
{
    const auto field = columnIndex(column);
    // The value is read as a 64-bit integer and narrowed to qint32; an unknown column gives 0.
    return field ? qint32(query_.value(*field).toLongLong()) : 0;
}

QString PrintRunContext::ShownHomePhone()
{
    const FamilyAddressRow* family = lookups_.family(RowInt(QStringLiteral("Family ID Num")));
    // A row whose family has no record shows no home phone.
    return family ? ShownPhone(family->homePhone, family->homePhoneConfidential, choices_.directory.overridePhones)
                  : QString();
}

PersonPhoneTexts PrintRunContext::ShownPhonesOf(const PersonNameRecord& person) const
{
    // Each of the person's numbers is shown or hidden by its own confidential mark, unless the run
    // overrides the marks.
    return ShownPersonPhones(person, choices_.directory.overridePhones);
}

} // namespace qel::printing
