/*
 * Prints the officers' printouts. The first is a list of each filtered name with its address and
 * home phone, with the person's offices printed beside that block. The second is a rap sheet, one
 * page per person, with address, phones, picture, membership, talents, activities and current,
 * past and wanted offices. RapSheet holds the run, its canvas and a PersonDetailTables reader on
 * the run's connection; print walks the rows and calls sheet for each, and sheet sets its own tabs
 * and fonts section by section. Both printouts set run.CurrentIndivID to the person before the
 * office lists are drawn.
 */
#include "printing/outputs/OfficesReports.h"

#include "core/schema/CommonNames.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/outputs/VisitationReports.h"
#include "printing/text/PersonDetailTables.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "members/profile/ProfileLayout.h"
#include "platform/report/ReportCanvas.h"
#include "members/envelopes/HouseholdAddress.h"

using namespace qel::core;

namespace qel::printing {

using namespace qel::members;
using qel::core::schema::IndivIdField;
using qel::report::ReportCanvas;
using qel::report::TabStop;
using List = PersonLookups::DetailList;
using Offices = PersonLookups::OfficeList;

namespace {

// The right end of the wrapped child-item lists and of each section's rule.
constexpr double RightEdge = 8.0;
constexpr double LineGap = 0.035;     // below each address and phone line of the rap sheet
constexpr double BlockGap = 0.15;     // below the last line of a block
// The top passed to PrintCornerPicture for the person's picture.
constexpr double PictureTop = 0.6;

// --- Rap sheet ----------------------------------------------------------------------------------

class RapSheet {
public:
    explicit RapSheet(PrintRunContext& run) : run_(run), canvas_(run.canvas()), tables_(run.connection()) {}

    void print()
    {
        canvas_.setMargins(0.65, 0.5, 0.7, 0.5);
        run_.ResetNamesPrinted();
        bool first = true;
        for (run_.First(); run_.Continues(); run_.Next()) {
            run_.RowScanned();
            if (!run_.NamePassesFilters())
                continue;
            run_.CountName();
            PersonDetailRecord person;
            // Reads the person's detail record by individual and family number from the current
            // row.
            tables_.fill(person, run_.RowInt(IndivIdField),
                                   run_.RowInt(QStringLiteral("Family ID Num")));
            run_.BuildLabelNameLine();
            // Every sheet but the first starts a new page, so no blank page comes first.
            if (!first)
                canvas_.newPage();
            first = false;
            sheet(person);
        }
        // Restores the line height and the chosen font size after each sheet has switched to three
        // lines per inch and 14- and 10-point text.
        canvas_.useFontLineHeight();
        canvas_.setFontSize(run_.choices().fontSize);
        run_.ProgressToEnd();
    }

private:
    void gapLine(const QString& text, double gap = LineGap)
    {
        canvas_.println(text);
        canvas_.moveDown(gap);
    }

    void sheet(const PersonDetailRecord& p)
    {
        canvas_.setLinesPerInch(3);
        // Each sheet resets its tabs before every section, so no tab set carries over from the
        // previous sheet.
        canvas_.setTabs({{0.7, 3.0}, {0.9, 0.75}, {1.4, 1.0}});
        canvas_.home();
        canvas_.setFont(run_.choices().fontName, 14);
        canvas_.setBold(true);
        canvas_.println(QLatin1Char('\t') + run_.CurrentNameLine);
        canvas_.setFontSize(10);
        canvas_.println();
        // The residence; a household without one has its address abroad in its place.
        const QString city = p.resCity.isEmpty() ? QString() : CityStateZip(p.resCity, p.resState, p.resZip, QStringLiteral("  "));
        for (const QString& line : ResidenceOrAbroadLines(p.resAddress1, p.resAddress2, city, p.resCountry, p.intlAddress))
            gapLine(QStringLiteral("\t\t") + line);
        canvas_.setBold(false);
        const std::pair<const char*, QString> phones[] = {
            {"Home:", run_.ShownHomePhone()}, {"Work:", p.workPhone}, {"Cell:", p.cell}, {"Pager:", p.pager}};
        for (size_t i = 0; i < std::size(phones); ++i)
            gapLine(QStringLiteral("\t\t") + BoldLabel(QLatin1String(phones[i].first)) + QLatin1Char('\t') + phones[i].second,
                    i + 1 == std::size(phones) ? BlockGap : LineGap);

        // The picture is drawn in the corner. The x and line top are saved and restored so the
        // text resumes just below the phones.
        const double x = canvas_.x();
        const double top = canvas_.lineTop();
        PrintCornerPicture(canvas_, QString(Program().PicturesFolder), p.picFile, PictureTop);
        canvas_.setX(x);
        canvas_.setLineTop(top);

        canvas_.setTabs({{0.9, 0.75}, {2.2, 1.0}});
        gapLine(QLatin1Char('\t') + BoldLabel(QStringLiteral("Membership Status:")) + QLatin1Char('\t') + p.membershipStatus);
        gapLine(QLatin1Char('\t') + BoldLabel(QStringLiteral("SS Class/Div:")) + QLatin1Char('\t') + p.ssClass, BlockGap);

        canvas_.setTabs({{0.9, 0.75}, {1.6, 1.0}});
        // Set before the talents, activities and office sections, because section passes it to
        // officeTerms.
        run_.CurrentIndivID = p.personId;
        items(QStringLiteral("Talents:"), List::Talents);
        canvas_.println();
        items(QStringLiteral("Activities:"), List::Activities);

        canvas_.setTabs({{0.7, 1.75}, {2.6, 1.25}, {4.45, 1.25}, {6.35, 1.25}});
        section(QStringLiteral("\tCurrent Offices\tPosition\tTerm Start\tTerm End"), Offices::Current, true);
        canvas_.moveDown(0.075);
        section(QStringLiteral("\tPast Offices\tPosition\tTerm Start\tTerm End"), Offices::Past, true);
        canvas_.moveDown(0.075);
        section(QStringLiteral("\tInterested in...\tPosition"), Offices::Interested, false);
    }

    // The bold label, then the items wrapped beside it; the line ends either way.
    void items(const QString& label, List list)
    {
        canvas_.print(QLatin1Char('\t') + BoldLabel(label));
        run_.PrintChildItemsMemo(QString(), list, 1.6, RightEdge);
        // A list that printed no lines has not ended the label's line, so the line is ended here.
        if (run_.ChildMemoLines == 0)
            canvas_.newLine();
    }

    void section(const QString& heading, Offices list, bool withTerms)
    {
        // A heading never stands alone at the foot of a page.
        if (canvas_.linesLeft() < 3) {
            canvas_.newPage();
            canvas_.home();
        }
        canvas_.drawLine(0.7, canvas_.lineTop(), RightEdge, canvas_.lineTop());
        canvas_.moveDown(0.25);
        canvas_.setBold(true);
        canvas_.setFontSize(12);
        canvas_.println(heading);
        canvas_.setFontSize(10);
        canvas_.setBold(false);
        canvas_.moveDown(0.1);
        QList<PersonLookups::OfficeTerm> rows = run_.lookups().officeTerms(list, run_.CurrentIndivID);
        // An empty office list still gets one empty row, so its heading never stands without a
        // line under it.
        if (rows.isEmpty())
            rows << PersonLookups::OfficeTerm{};
        for (const PersonLookups::OfficeTerm& row : rows) {
            if (canvas_.linesLeft() < 1) {
                canvas_.newPage();
                canvas_.home();
            }
            QString line = QLatin1Char('\t') + row.office + QLatin1Char('\t') + row.position;
            if (withTerms)
                line += QLatin1Char('\t') + DateTextOrEmpty(row.termStart) + QLatin1Char('\t') + DateTextOrEmpty(row.termEnd);
            canvas_.println(line);
        }
    }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    PersonDetailTables tables_;
};

} // namespace

// Prints each filtered name with its address and home phone in the left block, then goes back to
// the block's top to print the person's offices in the column at 3.75 inches.
void PrintOfficesNamePhone(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    canvas.setMargins(0.5, 0.5, 0.625, canvas.rightMargin());
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.625, 4.0));
    canvas.addTab(TabStop::at(0.875, 3.75));
    canvas.addTab(TabStop::following(1.75));
    canvas.addTab(TabStop::following(1.75));
    run.PrintFirstHeadline();
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        run.CountName();
        run.BuildLabelNameLine();
        const QString homePhone = HomePhoneForPrint(run.ShownHomePhone(), run.choices().areaCodeMode,
                                                    Program().GlobalPreferences.DefaultAreaCode());
        run.BuildAddressLines();

        const double top = canvas.lineTop();
        canvas.println(QLatin1Char('\t') + run.CurrentNameLine);
        QStringList address;
        if (run.DomesticAddress) {
            const FamilyAddressRow::Address& a = run.CurrentAddress;
            address << a.address1;
            if (!a.address2.isEmpty())
                address << a.address2;
            if (const QString city = qel::members::CityStateZip(a.city, a.state, a.zip, QStringLiteral("  ")); !city.isEmpty())
                address << city;
            if (const auto country = run.CurrentCountryLine())
                address << *country;
        } else {
            address = run.AddressLines();
        }
        for (const QString& line : address)
            canvas.println(QStringLiteral("\t\t") + line);
        canvas.println(QStringLiteral("\t\t") + homePhone);
        canvas.println();
        // Address lines plus the name line, the phone line and the empty line: for example, 3
        // address lines give 6.
        const int blockLines = int(address.size()) + 3;
        const double below = canvas.lineTop();

        run.CurrentIndivID = run.RowInt(IndivIdField);
        canvas.setLineTop(top);
        run.PrintChildItemsMemo(QString(), List::Offices, 3.75, RightEdge);
        // A list longer than the block ends with an empty line; a shorter one leaves the block's.
        if (run.ChildMemoLines < blockLines)
            canvas.setLineTop(below);
        else
            canvas.println();
        // Four lines must remain before the next name, or the page is turned.
        run.CheckPageBreakLines(4);
    }
    run.EndOfRun();
}

void PrintOfficesRapSheet(PrintRunContext& run)
{
    // The RapSheet lives only for this call, and its detail reader with it.
    RapSheet(run).print();
}

} // namespace qel::printing
