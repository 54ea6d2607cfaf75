// The head of a statement's first page, by envelope: the return address, the statement date and
// the boxed description of what the statement covers, then the addressee block placed to show in
// the envelope's window.

#include "contributions/giving/StatementAddress.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementFrame.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>
#include <array>
#include <span>

namespace qel::contributions {

using qel::report::Justify;
using qel::report::TabStop;

namespace {

// The drawing steps of a description. Center, Left and Right place text at the x given in `at`.
// Down moves down by `at`. AtY goes to the y in `at`, shifted by the page's margin offset. NewLine
// uses neither `at` nor the text.
enum class Step : quint8 { Center, Left, Right, NewLine, Down, AtY };

// One drawing step of a description; texts take %1 the prior period's start, %2 and %3 the
// current period's start and end, %4 the statement date.
struct DescriptionStep {
    Step step;
    double at;
    const char* text;
};

// The corners of the rectangle drawn round a description, in the canvas's units. Both y values are
// shifted by the same margin offset as an AtY step.
struct Box {
    double x1, y1, x2, y2;
};

// One kind of description: its drawing steps and the box drawn after them.
struct Description {
    std::span<const DescriptionStep> steps;
    Box box;
};

// Count is the number of kinds and sizes the two tables below. The order of the kinds must match
// the order of the rows in StandardDescriptions and WindowDescriptions.
enum class Kind { Detail, Summary, PeriodOnly, YearToDate, PledgeTwoLines, PledgeOneLine, Count };

// A kind's place in the tables of descriptions below.
constexpr std::size_t index(Kind kind)
{
    return static_cast<std::size_t>(kind);
}

// On a standard envelope every line is centred at 4.25. PrintReturnAddressForStatements has
// already printed the statement date, so these texts do not use %4.
constexpr DescriptionStep StandardDetail[] = {
    {Step::Center, 4.25, "Detailed record of donations received"}, {Step::NewLine, 0, nullptr},
    {Step::Center, 4.25, "between %2 and %3."}};
constexpr DescriptionStep StandardSummary[] = {
    {Step::Center, 4.25, "Summary record of donations received from %1 to %3."}, {Step::NewLine, 0, nullptr},
    {Step::Center, 4.25, "The Current column shows donations from %2 to %3."}};
constexpr DescriptionStep StandardPeriod[] = {{Step::Center, 4.25, "Record of donations received from %2 to %3."}};
constexpr DescriptionStep StandardYearToDate[] = {{Step::Center, 4.25, "Record of donations received from %1 to %3."}};
constexpr DescriptionStep StandardPledgeTwo[] = {
    {Step::Center, 4.25, "Record of donations toward pledges received from %1 to %3."}, {Step::NewLine, 0, nullptr},
    {Step::Center, 4.25, "The Current column shows donations from %2 to %3."}};
constexpr DescriptionStep StandardPledgeOne[] = {
    {Step::Center, 4.25, "Record of donations toward pledges received from %1 to %3."}};

// The window branch of PrintReturnAddressForStatements prints no statement date, so these steps
// carry it themselves. After canvas.home() they start at the top, beside the return address. The
// Period and YearToDate steps instead jump to a fixed y.
constexpr DescriptionStep WindowDetail[] = {
    {Step::Down, 0.15, nullptr}, {Step::Right, 7.53, "Statement Date : %4"}, {Step::NewLine, 0, nullptr},
    {Step::NewLine, 0, nullptr}, {Step::Right, 7.53, "Detailed record of donations received"},
    {Step::NewLine, 0, nullptr}, {Step::Right, 7.53, "between %2 and %3."}};
constexpr DescriptionStep WindowSummary[] = {
    {Step::Left, 4.93, "Statement Date : %4"}, {Step::Down, 0.3, nullptr},
    {Step::Left, 4.93, "Summary record of donations received"}, {Step::NewLine, 0, nullptr},
    {Step::Left, 4.93, "from %1 to %3."}, {Step::Down, 0.3, nullptr},
    {Step::Left, 4.93, "The Current column shows donations"}, {Step::NewLine, 0, nullptr},
    {Step::Left, 4.93, "from %2 to %3."}};
constexpr DescriptionStep WindowPeriod[] = {{Step::AtY, 1.92133, nullptr},
                                            {Step::Center, 4.25, "Record of donations received from %2 to %3."}};
constexpr DescriptionStep WindowYearToDate[] = {{Step::AtY, 1.92133, nullptr},
                                                {Step::Center, 4.25, "Record of donations received from %1 to %3."}};
constexpr DescriptionStep WindowPledgeTwo[] = {
    {Step::Center, 6.03, "Statement Date : %4"}, {Step::Down, 0.3, nullptr},
    {Step::Left, 4.53, "Record of donations received toward pledges"}, {Step::NewLine, 0, nullptr},
    {Step::Left, 4.53, "from %1 to %3."}, {Step::Down, 0.3, nullptr},
    {Step::Left, 4.53, "The Current column shows donations"}, {Step::NewLine, 0, nullptr},
    {Step::Left, 4.53, "from %2 to %3."}};
constexpr DescriptionStep WindowPledgeOne[] = {
    {Step::Down, 0.15, nullptr}, {Step::Center, 6.03, "Statement Date : %4"}, {Step::NewLine, 0, nullptr},
    {Step::NewLine, 0, nullptr}, {Step::Center, 6.03, "Record of donations received toward pledges"},
    {Step::NewLine, 0, nullptr}, {Step::Center, 6.03, "between %1 and %3."}};

const std::array<Description, index(Kind::Count)> StandardDescriptions = {{
    {StandardDetail, {2.85, 1.70, 5.64, 2.25}},
    {StandardSummary, {1.75, 1.70, 6.74, 2.25}},
    {StandardPeriod, {2.00, 1.70, 6.49, 2.06}},
    {StandardYearToDate, {2.00, 1.70, 6.49, 2.06}},
    {StandardPledgeTwo, {1.50, 1.70, 6.99, 2.25}},
    {StandardPledgeOne, {1.50, 1.70, 6.99, 2.06}},
}};
const std::array<Description, index(Kind::Count)> WindowDescriptions = {{
    {WindowDetail, {4.88, 0.80, 7.67, 1.78}},
    {WindowSummary, {4.78, 0.68, 7.67, 2.05}},
    {WindowPeriod, {2.00, 1.70, 6.49, 2.06}},
    {WindowYearToDate, {2.00, 1.70, 6.49, 2.06}},
    {WindowPledgeTwo, {4.38, 0.68, 7.67, 2.05}},
    {WindowPledgeOne, {4.38, 0.80, 7.67, 1.78}},
}};

// The lines of the longest domestic address (two street lines and the city line): the room a
// window envelope shows below the addressee's name.
constexpr int DomesticAddressLines = 3;

// Where the return address and the addressee block start, by envelope.
constexpr std::array<double, 3> AddressLeft = {0.4, 1.0, 0.5};

// With a pledge layout, only Pledge2 and Pledge4 take the two-line description; every other type
// takes the one-line one. Without a pledge layout, any type not listed falls to Detail.
Kind kindOf(StatementType statementType, bool pledgeLayout)
{
    if (pledgeLayout)
        return statementType == StatementType::Pledge2 || statementType == StatementType::Pledge4
                   ? Kind::PledgeTwoLines
                   : Kind::PledgeOneLine;
    switch (statementType) {
    case StatementType::Summary: return Kind::Summary;
    case StatementType::ReportPeriodOnly: return Kind::PeriodOnly;
    case StatementType::YearToDate: return Kind::YearToDate;
    default: return Kind::Detail;
    }
}

} // namespace

// The font size is saved here and restored at the end of PrintNameAndAddress. This must therefore
// run before PrintNameAndAddress for each statement, or the restore uses a stale size.
void StatementFrame::PrintReturnAddressForStatements(bool pledgeLayout)
{
    const StatementEnvelope envelope = choices.envelopeType;
    SetAddressTabs();
    savedFontSize_ = canvas.fontSize();
    // The first return-address line is printed at 14; each later line is printed at 12.
    canvas.setFontSize(14);
    canvas.home();
    canvas.setBold(true);
    const auto& lines = choices.returnAddress;
    // A standard envelope centres the lines, then the statement date, then leaves two blank lines
    // before the description. A window envelope prints the lines at the first tab stop and goes
    // home, so the description is drawn from the top of the page beside them.
    if (envelope == StatementEnvelope::Standard) {
        for (size_t line = 0; line < lines.size(); ++line) {
            canvas.printCenter(4.25, lines[line]);
            canvas.newLine();
            if (line == 0)
                canvas.setFontSize(12);
        }
        canvas.printCenter(4.25, QStringLiteral("Statement Date : ") + dates_.reportDate);
        canvas.newLine();
        canvas.newLine();
    } else {
        for (size_t line = 0; line < lines.size(); ++line) {
            canvas.println(QStringLiteral("\t") + lines[line]);
            if (line == 0)
                canvas.setFontSize(12);
        }
        canvas.home();
    }
    printDescription(pledgeLayout);
    canvas.setBold(false);
}

// The first stop's place depends on the envelope: 0.4, 1.0 or 0.5, indexed by the enum's value.
// The enum therefore needs exactly these three values in this order. The second stop is
// right-justified at 4.75 and follows the first.
void StatementFrame::SetAddressTabs()
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(AddressLeft[size_t(choices.envelopeType)], 3.0));
    canvas.addTab(TabStop::following(4.75, Justify::Right));
}

void StatementFrame::printDescription(bool pledgeLayout)
{
    const auto& descriptions =
        choices.envelopeType == StatementEnvelope::Standard ? StandardDescriptions : WindowDescriptions;
    const Description& description = descriptions[index(kindOf(headingType, pledgeLayout))];
    // The lines and boxes are laid out for the top margin the window sets for the envelope; the
    // text follows the page's top margin, so the fixed places move with it.
    const double below = choices.topMargin - PlacementOfEnvelope(choices.envelopeType).topMargin;
    for (const DescriptionStep& step : description.steps) {
        // Steps without text give an empty string, which the NewLine, Down and AtY cases ignore.
        // Each placeholder is replaced by the matching date text from dates_.
        const QString text = QString::fromLatin1(step.text)
                                 .replace(QLatin1String("%1"), dates_.priorStart)
                                 .replace(QLatin1String("%2"), dates_.periodStart)
                                 .replace(QLatin1String("%3"), dates_.periodEnd)
                                 .replace(QLatin1String("%4"), dates_.reportDate);
        switch (step.step) {
        case Step::Center: canvas.printCenter(step.at, text); break;
        case Step::Left: canvas.printLeft(step.at, text); break;
        case Step::Right: canvas.printRight(step.at, text); break;
        case Step::NewLine: canvas.newLine(); break;
        case Step::Down: canvas.moveDown(step.at); break;
        // Only AtY is absolute, so only it needs the offset. Down and NewLine move relative to
        // wherever the text already is.
        case Step::AtY: canvas.setY(step.at + below); break;
        }
    }
    const Box& box = description.box;
    canvas.drawRect(box.x1, box.y1 + below, box.x2, box.y2 + below);
}

// GiverName sets StatementName first, and LoadStatementAddress fills the Contributions() fields
// read below. If the household is not found, a note is added, named by the giver or by "giver N"
// when the name is empty.
void StatementFrame::PrintNameAndAddress(qint32 indivID, qint32 familyID)
{
    // A giver or family that is not found leaves empty values, never the previous giver's.
    GiverName(indivID);
    if (!LoadStatementAddress(records_, familyID))
        canvas.noteName(QStringLiteral("Printed without an address (the household record is missing)"),
                        StatementName.isEmpty() ? QStringLiteral("giver %1").arg(indivID) : StatementName);

    canvas.setY(choices.nameAddressTop);
    canvas.print(QStringLiteral("\t") + StatementName);
    // Numbering runs only while StatementNumber is positive. Each printed number advances it by
    // one, and a value of zero prints none.
    if (choices.autoNumber && StatementNumber > 0) {
        canvas.printRight(7.7, choices.idText + QString::number(StatementNumber));
        ++StatementNumber;
    }
    canvas.newLine();
    if (choices.printEnvelopeNumber && Contributions().StatementEnvNum > 0)
        canvas.println(QStringLiteral("\tEnvelope# ") + QString::number(Contributions().StatementEnvNum));
    // International lines, when present, replace the domestic block. In the domestic block, the
    // first street line is always added, even when empty. The second street line and the city line
    // are added only when they are not empty. The count passed on is 1, or 2 when a country line
    // ends the block. Example: street, city and country make three lines with a count of 2.
    QStringList address = Contributions().StatementInternational;
    int delivering = qel::members::AbroadLinesThatDeliver(address);
    if (address.isEmpty()) {
        address << Contributions().StatementAddress1.str();
        if (!Contributions().StatementAddress2.str().isEmpty())
            address << Contributions().StatementAddress2.str();
        if (const QString city = qel::members::CityStateZip(Contributions().StatementCity.str(),
                                                            Contributions().StatementState.str(),
                                                            Contributions().StatementZip.str(), QStringLiteral("  "));
            !city.isEmpty())
            address << city;
        delivering = 1;
        if (!Contributions().StatementCountry.str().isEmpty()) {
            address << Contributions().StatementCountry.str();
            delivering = 2;
        }
    }
    // The tab puts each line at the first tab stop, aligned with the name above.
    for (QString& line : address)
        line.prepend(QLatin1Char('\t'));
    // A window envelope shows the block down to where a domestic address of three lines ends: a
    // longer address is set closer, and smaller when it must, to end there too.
    qel::members::PrintLabelLines(canvas, address, canvas.lineTop() + DomesticAddressLines * canvas.lineHeight(),
                                  QStringLiteral("The statement of %1").arg(StatementName), delivering);
    canvas.newLine();
    canvas.newLine();
    // This restores the size saved by PrintReturnAddressForStatements, so the body of the
    // statement uses the chosen font again.
    canvas.setFont(choices.fontName, savedFontSize_);
}

// StatementAddressee fills the name for this giver, using titles when the choices ask for them.
// The name is stored in StatementName for the header and the notes, and also returned.
QString StatementFrame::GiverName(qint32 indivID)
{
    QString name;
    StatementAddressee(records_, indivID, choices.useTitles, name);
    StatementName = name;
    return name;
}

} // namespace qel::contributions
