/*
 * Draws the list-like name printouts: phone lists with or without addresses, and name-only outputs
 * as column lists, file labels, 3-up mail labels or sign-in sheets, for individuals or for family
 * names. Each public entry point first sets the canvas frame. A shared loop (phoneListLoop or
 * namesLoop) then walks the run's rows, skips those that fail the filters, counts the name, builds
 * its text through PrintRunContext and hands that text to a drawing lambda. The label forms share
 * printLabels, which places each label at a SheetPosition that a form-specific rule advances. Both
 * loops end the run with EndOfRun.
 */
#include "printing/outputs/NameLists.h"

#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/BarCodeIdText.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/envelopes/AddressSheets.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

#include <QPointF>

#include <algorithm>

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {
using qel::core::schema::IndivIdField;
using qel::report::BoxLine;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// --- Name, address and phone blocks ------------------------------------------------------------

void setPhoneListFrame(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    // Sets one tab for the name block. The four tabs that follow hold the tab-separated parts of
    // the phone lines that BuildPhoneLines writes beside it.
    canvas.setMargins(0.5, 0.5, 0.75, canvas.rightMargin());
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.75, 3.1));
    for (double width : {0.7, 1.55, 0.65, 1.5})
        canvas.addTab(TabStop::following(width));
}

// The phone lists' common loop; `entry` draws one name. A list names every person with their
// own numbers: a household's label text names the household on labels and envelopes only.
template <typename Entry>
void phoneListLoop(PrintRunContext& run, bool withAddress, Entry entry)
{
    // The couple families are gathered before any row is walked, and only when one entry per
    // couple is chosen.
    run.OneEntryPerCouple = run.choices().oneEntryPerCouple;
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.PrintFirstHeadline();
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters() || !run.PassesCoupleRule())
            continue;
        // The person row is looked up by family and individual number; when none is found, empty
        // personal phones go in, and only the home phone shown for the row can print.
        const PersonRow* person =
            run.lookups().person(run.RowInt(QStringLiteral("Family ID Num")), run.RowInt(IndivIdField));
        const RowPhoneTexts phones =
            PhoneTextsForPrint(run.ShownHomePhone(), person ? run.ShownPhonesOf(person->name) : PersonPhoneTexts{},
                               run.choices().areaCodeMode, Program().GlobalPreferences.DefaultAreaCode());
        run.CountName();
        // Cleared before BuildNameLine so that no spouse name left from an earlier row reaches
        // BuildPhoneLines, whose spouse column needs a non-empty name.
        run.SpouseFirstName.clear();
        run.SpouseGoesBy.clear();
        run.BuildNameLine();
        if (withAddress)
            run.BuildAddressLines();
        entry(BuildPhoneLines(run, phones));
    }
    run.EndOfRun();
}

QString phoneAt(const QStringList& phones, int index)
{
    // Past the end of the phone lines this returns an empty text, so address lines without a phone
    // beside them still print.
    return index < phones.size() ? phones.at(index) : QString();
}

// --- Names in columns and on labels ------------------------------------------------------------

void setColumns(PrintRunContext& run, double tabAt)
{
    ReportCanvas& canvas = run.canvas();
    canvas.clearTabs();
    // Two columns use the tab at `tabAt`. Three columns ignore `tabAt`, putting the tab and the
    // section's left edge at 0.5 inch. Any other count prints one column.
    switch (run.choices().listColumns) {
    case 2:
        canvas.addTab(TabStop::at(tabAt, 2.25));
        canvas.setColumns(2, 0.5);
        break;
    case 3:
        canvas.addTab(TabStop::at(0.5, 2.25));
        canvas.setSectionLeft(0.5);
        canvas.setColumns(3, 0.4);
        break;
    default:
        canvas.addTab(TabStop::at(tabAt, 2.25));
        canvas.setColumns(1, 0);
        break;
    }
}

// How a person's entry is named: by the household's label text where the user wants it (one entry
// for the household), or always by the person's own name.
enum class PersonNaming { LabelText, OwnName };

// Walks the names (one per person, or one per family name) that pass the filters; `entry`
// draws one with its text.
template <typename Entry>
void namesLoop(PrintRunContext& run, bool families, Entry entry, PersonNaming naming = PersonNaming::LabelText)
{
    const bool labelText = naming == PersonNaming::LabelText;
    // A while loop with Next called in each branch, because the family branch moves past several
    // rows itself.
    run.First();
    while (run.Continues()) {
        run.RowScanned(families ? 40 : 50);
        // In label-text mode an individual list skips the later members of a household whose label
        // text was already printed. Family lists never apply this skip.
        if (!run.NamePassesFilters() || (!families && labelText && run.FamilyLabelTextPrinted())) {
            run.Next();
            continue;
        }
        run.CountName();
        if (!families) {
            if (labelText)
                run.BuildLabelNameLine();
            else
                run.BuildNameLine();
            entry(run.CurrentNameLine);
            run.Next();
            continue;
        }
        // One entry per family name: the rows of the same name that follow are passed over.
        const QString name = run.RowText(QStringLiteral("Family Name")).left(40);
        entry(name);
        // Leaves the cursor on the first row with another name; the outer loop tests that row
        // without calling Next again.
        for (run.Next(); run.Continues() && run.RowText(QStringLiteral("Family Name")).left(40) == name; run.Next())
            run.RowScanned(40);
    }
    run.EndOfRun();
}

void namesList(PrintRunContext& run, bool families)
{
    ReportCanvas& canvas = run.canvas();
    const double top = families ? 0.625 : 0.5;
    canvas.setMargins(top, 0.5, 0.625, canvas.rightMargin());
    setColumns(run, 0.625);
    run.PrintFirstHeadline();
    // Family lists start their section at 0.975 inch under a headline, or at 0.625 without one.
    // Individual lists start at the line after the headline.
    canvas.setSectionTop(families ? (run.headline.isEmpty() ? 0.625 : 0.975) : canvas.lineTop());
    canvas.setSectionBottom(10.5);
    namesLoop(run, families, [&](const QString& text) {
        canvas.println(QLatin1Char('\t') + text);
        run.CheckPageBreak();
    });
}

// Labels fill a sheet column by column; a new sheet is started only when another label comes.
struct SheetPosition {
    int column = 0;
    int row = 0;
    // Set once a sheet's last position is used, so the page is turned only when another label
    // comes and no blank page follows the last label.
    bool sheetFull = false;
};

// One name per label: `origin` places the label of a sheet position, `advance` moves to the next;
// `labelRight` is the labels' right edge from the origin.
template <typename Origin, typename Advance>
void printLabels(PrintRunContext& run, bool families, SheetPosition sheet, double labelRight, Origin origin, Advance advance)
{
    ReportCanvas& canvas = run.canvas();
    // Zero margins and a single 3.75-inch tab. Each label is placed by moving the canvas origin
    // rather than by tabs.
    canvas.setMargins(0, 0, 0.15, 0);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(canvas.sectionLeft(), 3.75));
    // Holds printed lines to `labelRight`, the labels' right edge measured from the origin.
    KeepLinesOnLabel(canvas, labelRight);
    run.ResetNamesPrinted();
    namesLoop(run, families, [&](const QString& text) {
        if (sheet.sheetFull) {
            canvas.newPage();
            sheet.sheetFull = false;
        }
        const QPointF at = origin(sheet);
        // This workstation's label offsets are added to every label's origin, shifting the whole
        // sheet by the same amount.
        canvas.setOrigin(at.x() + Program().GlobalLocalPreferences.LabelOffsetLeft(), at.y() + Program().GlobalLocalPreferences.LabelOffsetTop());
        canvas.home();
        canvas.printLeft(canvas.sectionLeft(), text);
        canvas.newLine();
        advance(sheet);
    });
    // Lifts the text limit once every label is drawn, so what the canvas prints next is not held
    // to a label's width.
    canvas.setTextLimit(std::nullopt);
}

// "Avery #6466": 2 columns of 15 labels of 3-7/16 x 2/3 inches, the first one 0.53 inch from
// the sheet's left edge.
void fileLabels(PrintRunContext& run, bool families)
{
    // 0.53 + 3.4375 = 3.9675 inches. Less the 0.85-inch origin of the first column, this leaves
    // 3.1175 inches as the right edge from the origin.
    constexpr double firstLabelRight = 0.53 + 3.4375;
    printLabels(
        run, families, SheetPosition{}, firstLabelRight - 0.85,
        [](const SheetPosition& s) { return QPointF(0.85 + 4.0 * s.column, 0.6 + 0.669 * s.row + 0.2); },
        [](SheetPosition& s) {
            // Fills a column down its 15 rows, then the second column; after the 30th label the
            // sheet is full.
            if (++s.row < 15)
                return;
            s.row = 0;
            if (++s.column == 2)
                s = SheetPosition{0, 0, true};
        });
}

// 3 columns of 10 from the starting label; the label printer's roll takes 11 in one column.
void mailLabels(PrintRunContext& run, bool families)
{
    // The starting label is clamped to 1..30 and counted down the columns: label 14 gives start
    // 13, so column 1, row 3.
    const int start = std::clamp(run.choices().startingLabel, 1, 30) - 1;
    // The label printer's roll never moves to another column. Its rows run to 11 and then turn the
    // page.
    const bool columnsAdvance = run.choices().labelType != LabelType::LabelPrinter;
    constexpr LabelGeometry threeUp = LabelGeometryOf(LabelStock::ThreeUp);
    printLabels(
        run, families, SheetPosition{start / 10, start % 10, false}, threeUp.labelRight(0) - threeUp.firstX,
        [](const SheetPosition& s) { return QPointF(0.15 + 2.75 * s.column, 0.5 + 1.0 * s.row + 0.15); },
        [columnsAdvance](SheetPosition& s) {
            ++s.row;
            if (s.row == 10 && columnsAdvance) {
                s.row = 0;
                if (++s.column == 3)
                    s = SheetPosition{0, 0, true};
            } else if (s.row == 11) {
                s = SheetPosition{0, 0, true};
            }
        });
}

void signInSheet(PrintRunContext& run, bool families)
{
    ReportCanvas& canvas = run.canvas();
    // Bar codes print only on the individual sheet, and only when chosen.
    const bool barCodes = !families && run.choices().printBarCodes;
    canvas.setLinesPerInch(2);
    canvas.setMargins(0.625, 0.5, 0.625, canvas.rightMargin());
    canvas.setSectionTop(0.625);
    canvas.setSectionBottom(10.5);
    canvas.clearTabs();
    // Both cells are boxed. A bar code shifts the name cell from 0.625 to 2.125 inches and narrows
    // the signing cell from 4.0 to 3.5, keeping the right edge at 6.125.
    canvas.addTab(TabStop::at(barCodes ? 2.125 : 0.625, 2.25).withBox(BoxLine::All));
    canvas.addTab(TabStop::following(barCodes ? 3.5 : 4.0).withBox(BoxLine::All));
    run.PrintFirstHeadline();
    // Under a headline an empty line follows before the first name; without one, the first name
    // starts at the section top.
    if (!run.headline.isEmpty())
        canvas.println();
    else
        canvas.home();
    const auto line = [&](const QString& text) {
        // A new page reprints the headline, resets the section top and again leaves an empty line
        // under the headline before the next name.
        if (canvas.linesLeft() < 1) {
            run.NewPageWithHeadline();
            canvas.setSectionTop(0.625);
            if (!run.headline.isEmpty())
                canvas.println();
        }
        if (barCodes) {
            const QString data = BarCodeIdText(run.RowInt(IndivIdField), 4);
            // The bar code is drawn at the current x, a quarter inch above y, before the name line
            // is printed.
            canvas.printBarcode(canvas.x(), canvas.y() - 0.25, data, qel::report::BarcodeStyle{});
        }
        // The name goes in the first box with a two-space indent. The second box stays empty for
        // the signature.
        canvas.println(QStringLiteral("\t  ") + text + QLatin1Char('\t'));
    };
    // Everyone signs in on a line, and beside a bar code, of their own.
    namesLoop(run, families, line, PersonNaming::OwnName);
    // Returns to the font's own line height after the two lines per inch set above.
    canvas.useFontLineHeight();
}

} // namespace

// Builds six lines for the full phone set or three otherwise, then adds the spouse column when a
// spouse name is known and either the spouse's phones go by the goes-by name or "include spouse"
// is chosen. The first line carries the "<name>'s Phones" heading, because the home phone is
// shared. Each later line gets the spouse's number of the same kind: Work, Fax, Cell, Pager and
// Other for the full set; Work and Cell for the short one.
QStringList BuildPhoneLines(const PrintRunContext& run, const RowPhoneTexts& phones)
{
    QStringList lines;
    const bool byGoesBy = run.choices().spousePhones == SpousePhones::GoesByWhenJoined;
    const QString& spouseName = byGoesBy ? run.SpouseGoesBy : run.SpouseFirstName;
    const bool spouse = (byGoesBy || run.choices().includeSpouse) && !spouseName.isEmpty();
    QStringList spouseTexts;
    if (run.choices().phoneSet == PhoneSet::All) {
        lines << QStringLiteral("Home\t") + phones.home << QStringLiteral("Work\t") + phones.work
              << QStringLiteral("Fax\t") + phones.fax << QStringLiteral("Cell\t") + phones.cell
              << QStringLiteral("Pager\t") + phones.pager
              << run.RowText(QStringLiteral("Other Phone Label")) + QLatin1Char('\t') + phones.other;
        spouseTexts << run.SpouseWorkPhone << run.SpouseFax << run.SpouseCell << run.SpousePager
                    << run.SpouseOtherPhone;
    } else {
        lines << QStringLiteral("Home\t") + phones.home << QStringLiteral("Work\t") + phones.work
              << QStringLiteral("Cell\t") + phones.cell;
        spouseTexts << run.SpouseWorkPhone << run.SpouseCell;
    }
    if (spouse) {
        // The spouse's numbers by the rule of the person's beside them.
        const QString defaultAreaCode = Program().GlobalPreferences.DefaultAreaCode();
        lines[0] += QLatin1Char('\t') + spouseName + QStringLiteral("'s Phones");
        for (int i = 0; i < spouseTexts.size(); ++i)
            lines[i + 1] += QLatin1Char('\t') + PhoneForPrint(spouseTexts.at(i), run.choices().areaCodeMode, defaultAreaCode);
    }
    // The cut comes after the spouse column is added, so a long line loses its spouse part first.
    for (QString& line : lines)
        line = line.left(50);
    return lines;
}

// Prints each name's block: the name, then the address (domestic address lines with the city line
// and any country, or the lines of an address abroad), then the e-mail line or an empty one. The
// block is padded to six lines, so the full set's six phone lines all fit beside it. For example,
// the name, two address lines and the e-mail make four lines, which two padding lines bring to
// six.
void PrintNameAddressPhone(PrintRunContext& run)
{
    setPhoneListFrame(run);
    ReportCanvas& canvas = run.canvas();
    phoneListLoop(run, true, [&](const QStringList& phones) {
        QStringList lines{QLatin1Char('\t') + run.CurrentNameLine};
        if (run.DomesticAddress) {
            const auto& a = run.CurrentAddress;
            lines << QLatin1Char('\t') + a.address1;
            if (!a.address2.isEmpty())
                lines << QLatin1Char('\t') + a.address2;
            lines << QLatin1Char('\t') + a.city + QLatin1Char(' ') + a.state + QLatin1Char(' ') + a.zip;
            if (const auto country = run.CurrentCountryLine())
                lines << QLatin1Char('\t') + *country;
        } else {
            // An address abroad prints its own lines where the address goes.
            for (const QString& line : run.AddressLines())
                lines << QLatin1Char('\t') + line;
        }
        lines << (run.choices().includeEMail ? QLatin1Char('\t') + run.RowText(QStringLiteral("EMail Address"))
                                             : QStringLiteral("\t"));
        while (lines.size() < 6)
            lines << QStringLiteral("\t");
        // The whole block, with the empty line after it, stays on one page.
        run.CheckPageBreakLines(int(lines.size()) + 1);
        // Each block line carries the phone line of the same index; lines with no phone line get
        // an empty text from phoneAt.
        for (int i = 0; i < lines.size(); ++i)
            canvas.println(lines.at(i) + QLatin1Char('\t') + phoneAt(phones, i));
        canvas.println(QStringLiteral("\t"));
        run.CheckPageBreak();
    });
}

// Prints the name with the first phone line, then the e-mail (indented four spaces) or an empty
// cell with the second phone line, then the remaining phone lines alone in the phone columns, and
// finally an empty line.
void PrintNamePhone(PrintRunContext& run)
{
    setPhoneListFrame(run);
    ReportCanvas& canvas = run.canvas();
    phoneListLoop(run, false, [&](const QStringList& phones) {
        // The name's lines and the empty line after them stay on one page.
        run.CheckPageBreakLines(int(std::max<qsizetype>(phones.size(), 2)) + 1);
        canvas.println(QLatin1Char('\t') + run.CurrentNameLine + QLatin1Char('\t') + phoneAt(phones, 0));
        const QString email = run.choices().includeEMail
            ? QStringLiteral("\t    ") + run.RowText(QStringLiteral("EMail Address"))
            : QStringLiteral("\t");
        canvas.println(email + QLatin1Char('\t') + phoneAt(phones, 1));
        for (int i = 2; i < phones.size(); ++i)
            canvas.println(QStringLiteral("\t\t") + phones.at(i));
        canvas.println(QStringLiteral("\t"));
    });
}

// The individual and family forms differ only in the `families` flag they pass on.
void PrintIndividualNamesList(PrintRunContext& run) { namesList(run, false); }
void PrintIndividualFileLabels(PrintRunContext& run) { fileLabels(run, false); }
void PrintIndividualMailLabels(PrintRunContext& run) { mailLabels(run, false); }
void PrintIndividualSignInSheet(PrintRunContext& run) { signInSheet(run, false); }

void PrintFamilyNamesList(PrintRunContext& run) { namesList(run, true); }
void PrintFamilyFileLabels(PrintRunContext& run) { fileLabels(run, true); }
void PrintFamilyMailLabels(PrintRunContext& run) { mailLabels(run, true); }
void PrintFamilySignInSheet(PrintRunContext& run) { signInSheet(run, true); }

} // namespace qel::printing
