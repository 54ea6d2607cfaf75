// Prints a name list of a data-file set to a PDF file or to the text dump the golden tests
// compare (page, kind, position to 0.001 inch, font, text).
//   printnames <data folder> [--form 4] [--layout list|file|mail|signin] [--columns N]
//              [--spouse] [--date YYYY-MM-DD] [--headline TEXT] [--pdf FILE] [--dump FILE] [--preview]
// Postcards (--form 1): [--stock 0|1|2] [--feed 0|1|2] [--response]; envelopes (--form 2) use the
// envelope layout of the program folder; both print the return address [--return "line|line|line"].
// Full information (--form 3): [--by-individual] [--all-options] (child lists and comments).
// Mailing labels (--form 0): [--label-type 0|1|2] (2-up, 3-up, the label printer) [--start N]
//              [--bulk] (presorted for bulk mail) [--label-size 0|1] (label printer stock).
// Rotary cards (--form 19): [--stock 0|1|2|3] [--copies N]; family visitation cards (--form 21):
//              [--index-card] [--feed 0|1|2] (2-up sheets otherwise).
// The church directory (--form 20): [--format 0|1|2|3|4|5|7|8] [--columns 1|2] [--landscape] [--letters]
//              [--bold] [--invert] [--pictures FOLDER] [--markers "Active Member=*,Visitor=v"]; page numbers flush right on odd pages, left on even.
// Offices (--form 8): [--rap-sheet]; visitation (--form 9): [--visitation 0|1|2|3] (cards, roster, log,
//              history) [--visited 0|1|2] (all, in the visitation file, not in it); comments (--form 10);
//              statistics (--form 11): [--family-data]; dates (--form 12): [--date-field 0-9]
//              [--date-format 0|1|2|3] [--mask-blank] [--by-date].
// The ZIP breakdown (--form 14) [--sort zip]; the attendance grid (--form 15) [--grid-dates
//              2009-03-01,2009-03-08,...] [--event Worship] [--all-names]; child registry pages
//              (--form 22); bar codes for attendance (--form 24) [--barcodes cards|labels|roll]
//              [--church-address] (the --return lines on each card) [--label-size 0|1].

#include "core/ProgramState.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/tEnvDef.h"
#include "platform/db/Connection.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportDump.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "printing/text/DateColumn.h"

#include "StandardErrorPrompts.h"
#include "ToolStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, or the platform has already been chosen.
    UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Messages go to standard error; no box waits for an answer.
    StandardErrorPrompts prompts(err);
    // From here on, every prompt the print code raises goes to the StandardErrorPrompts object, so
    // prompts.failed() later tells whether a warning or error was shown.
    const qel::ui::PromptsOverride noBoxes(prompts);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints a name list, a report or the church directory of a data-file set."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The data folder."));
    // The default "4" is used whenever --form is missing; the number is checked later by
    // OutputFormOf, not here.
    const QCommandLineOption form(QStringLiteral("form"),
                                  QStringLiteral("Output form: 0 to 7, 14, 15, 20, 22 or 24."),
                                  QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("list, file, mail or signin."),
                                    QStringLiteral("name"), QStringLiteral("list"));
    const QCommandLineOption columns(QStringLiteral("columns"), QStringLiteral("List columns, 1 to 3."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption spouse(QStringLiteral("spouse"), QStringLiteral("Include the spouse."));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The date the headline prints."),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption headline(QStringLiteral("headline"), QStringLiteral("The headline."),
                                      QStringLiteral("text"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write a PDF file."), QStringLiteral("file"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Write the text dump."), QStringLiteral("file"));
    const QCommandLineOption preview(QStringLiteral("preview"), QStringLiteral("Show the screen preview."));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("Directory format."), QStringLiteral("N"),
                                    QStringLiteral("1"));
    const QCommandLineOption landscape(QStringLiteral("landscape"), QStringLiteral("Directory in landscape."));
    const QCommandLineOption letters(QStringLiteral("letters"), QStringLiteral("Directory: a new page per letter."));
    const QCommandLineOption bold(QStringLiteral("bold"), QStringLiteral("Directory: last names in bold."));
    const QCommandLineOption invert(QStringLiteral("invert"), QStringLiteral("Invert the names."));
    const QCommandLineOption pictures(QStringLiteral("pictures"), QStringLiteral("The pictures folder."),
                                      QStringLiteral("folder"));
    const QCommandLineOption markers(QStringLiteral("markers"), QStringLiteral("Status markers: status=marker,..."),
                                     QStringLiteral("list"));
    const QCommandLineOption stock(QStringLiteral("stock"), QStringLiteral("Postcard stock."), QStringLiteral("N"),
                                   QStringLiteral("0"));
    const QCommandLineOption feed(QStringLiteral("feed"), QStringLiteral("Postcard feed."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption response(QStringLiteral("response"), QStringLiteral("Response postcards."));
    const QCommandLineOption byIndividual(QStringLiteral("by-individual"), QStringLiteral("Full information by individual."));
    const QCommandLineOption allOptions(QStringLiteral("all-options"),
                                        QStringLiteral("Full information with child lists and comments."));
    const QCommandLineOption returnAddress(QStringLiteral("return"), QStringLiteral("The return address, lines split by |."),
                                           QStringLiteral("lines"));
    const QCommandLineOption labelType(QStringLiteral("label-type"), QStringLiteral("Labels: 0 2-up, 1 3-up, 2 roll."),
                                       QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Labels: the starting label."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption bulk(QStringLiteral("bulk"), QStringLiteral("Labels: presorted for bulk mail."));
    const QCommandLineOption labelSize(QStringLiteral("label-size"), QStringLiteral("Roll labels: 0 small, 1 large."),
                                       QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption sort(QStringLiteral("sort"), QStringLiteral("Sort: name or zip."), QStringLiteral("order"),
                                  QStringLiteral("name"));
    const QCommandLineOption gridDates(QStringLiteral("grid-dates"), QStringLiteral("Attendance grid dates, by commas."),
                                       QStringLiteral("dates"));
    const QCommandLineOption event(QStringLiteral("event"), QStringLiteral("Attendance grid event."), QStringLiteral("name"));
    const QCommandLineOption allNames(QStringLiteral("all-names"), QStringLiteral("Attendance grid of every name."));
    const QCommandLineOption barCodes(QStringLiteral("barcodes"), QStringLiteral("Bar codes on cards, labels or roll."),
                                      QStringLiteral("stock"), QStringLiteral("cards"));
    const QCommandLineOption churchAddress(QStringLiteral("church-address"),
                                           QStringLiteral("Bar-code cards with the return address."));
    const QCommandLineOption rapSheet(QStringLiteral("rap-sheet"), QStringLiteral("Offices: the rap sheet."));
    const QCommandLineOption visitation(QStringLiteral("visitation"), QStringLiteral("Visitation report: 0 to 3."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption visited(QStringLiteral("visited"), QStringLiteral("Visitation names: 0 to 2."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption familyData(QStringLiteral("family-data"), QStringLiteral("Statistics of families."));
    const QCommandLineOption dateField(QStringLiteral("date-field"), QStringLiteral("Dates: the date, 0 to 9."),
                                       QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dateFormat(QStringLiteral("date-format"), QStringLiteral("Dates: 0 day, 1 month/day, 2 day/month, 3 full."),
                                        QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption maskBlank(QStringLiteral("mask-blank"), QStringLiteral("Dates: leave out blank dates."));
    const QCommandLineOption byDate(QStringLiteral("by-date"), QStringLiteral("Sort by date (visitation, dates)."));
    // All options must be added before process() is called; the order of the three addOptions
    // calls only sets the order in the help text.
    parser.addOptions({sort, gridDates, event, allNames, barCodes, churchAddress, rapSheet, visitation, visited,
                       familyData, dateField, dateFormat, maskBlank, byDate});
    const QCommandLineOption copies(QStringLiteral("copies"), QStringLiteral("Rotary cards per name."), QStringLiteral("N"),
                                    QStringLiteral("1"));
    const QCommandLineOption indexCard(QStringLiteral("index-card"), QStringLiteral("Visitation cards on 4 x 6 index cards."));
    parser.addOptions({copies, indexCard});
    parser.addOptions({form, layout, columns, spouse, date, headline, pdf, dump, preview, format, landscape, letters,
                       bold, invert, pictures, markers, stock, feed, response, byIndividual, allOptions, returnAddress,
                       labelType, start, bulk, labelSize});
    // process() handles --help itself and ends the program on an unknown option, so the code below
    // only sees options it declared.
    parser.process(app);
    // A run needs exactly one folder and at least one output; otherwise the help goes to standard
    // error and the exit code is 2, which sets usage errors apart from failed runs (1).
    if (parser.positionalArguments().size() != 1 || (!parser.isSet(pdf) && !parser.isSet(dump) && !parser.isSet(preview))) {
        err << parser.helpText();
        return 2;
    }

    qel::db::Connection connection;
    // The set is opened read-only; when it cannot be opened the reason has already been written to
    // err.
    if (!OpenToolDataSet(connection, parser.positionalArguments().first(), err))
        return 1;

    tPrintParms parms;
    // Defaults come first so that every setting below overrides a default and nothing is left
    // unset.
    parms.SetDefaults();
    parms.setDirectoryFormat(qint16(parser.value(format).toInt()));
    // The print settings only take 1 or 2 columns (any other value becomes 1), while the raw
    // --columns value goes to listColumns further down.
    parms.setColumns(parser.value(columns).toInt() == 2 ? 2 : 1);
    parms.setOrientation(parser.isSet(landscape) ? 1 : 0);
    parms.setNewPagePerLetter(parser.isSet(letters));
    parms.setLastNameBold(parser.isSet(bold));
    parms.setInvertName(parser.isSet(invert));
    parms.setOddPageNumber(3);
    parms.setEvenPageNumber(1);
    // Each "status=marker" pair adds the status to the program's pick list and gives the marker
    // the index of that new entry; for "Active Member=*,Visitor=v" the two statuses get the last
    // two indexes, in that order. A pair with no '=' adds the status with an empty marker.
    for (const QString& pair : parser.value(markers).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Program().MemStatPickList << pair.section(QLatin1Char('='), 0, 0);
        parms.setMemStatMarker(int(Program().MemStatPickList.size()) - 1, pair.section(QLatin1Char('='), 1));
    }
    if (parser.isSet(pictures))
        Program().PicturesFolder = parser.value(pictures);
    // --stock is read twice: unclamped as the postcard size, and clamped to 0..3 as the rotary
    // stock, so --stock 5 becomes rotary stock 3.
    parms.setPostcardSize(qint16(parser.value(stock).toInt()));
    parms.setPostcardFeed(qint16(parser.value(feed).toInt()));
    parms.setRotaryStock(quint8(std::clamp(parser.value(stock).toInt(), 0, 3)));
    parms.setPostcardStyle(parser.isSet(response) ? 1 : 0);
    parms.setEnvelopeReturnAddress(true);
    // Settings 7 and 8 are always set to opposite values by --by-individual, and settings 0 to 6
    // all follow --all-options together.
    parms.setFullInfoOption(7, parser.isSet(byIndividual));
    parms.setFullInfoOption(8, !parser.isSet(byIndividual));
    for (int option = 0; option < 7; ++option)
        parms.setFullInfoOption(option, parser.isSet(allOptions));
    // Each clamp pins an out-of-range value to the nearest end, so --visited 5 becomes 2; a
    // non-numeric value converts to 0.
    parms.setVisitationReport(quint8(std::clamp(parser.value(visitation).toInt(), 0, 3)));
    parms.setVisitationNames(quint8(std::clamp(parser.value(visited).toInt(), 0, 2)));
    parms.setDateFormat(quint8(std::clamp(parser.value(dateFormat).toInt(), 0, 3)));
    parms.setMaskBlankDates(parser.isSet(maskBlank));
    parms.setSortOrder(parser.isSet(byDate) ? 1 : 0);
    // An unknown form number gives an empty optional, and the run stops with exit code 1 before
    // anything is printed.
    const std::optional<OutputForm> chosenForm = OutputFormOf(parser.value(form).toInt());
    if (!chosenForm) {
        err << "There is no output form " << parser.value(form) << ".\n";
        return 1;
    }
    PrintRequest request;
    request.selection.outputForm = *chosenForm;
    // Full information by family is the default; --by-individual switches it off, matching
    // settings 7 and 8 above.
    request.selection.fullInfoByFamily = !parser.isSet(byIndividual);
    request.selection.statisticsFamilyData = parser.isSet(familyData);
    // --by-date picks date order here, but "--sort zip" below is applied later and wins over it.
    request.selection.sort = parser.isSet(byDate) ? SortChoice::Date : SortChoice::Alphabetical;
    // The --date-field index picks the Dates form's column, and the request's current column is
    // passed in as the third argument.
    request.selection.dateColumn =
        SelectedDateFieldName(OutputForm::Dates, parser.value(dateField).toInt(), request.selection.dateColumn);
    // The choices are built from the finished print settings, so every parms setter must run
    // before this line; the options set after it would be overwritten if they came first.
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.officesVisits.officesRapSheet = parser.isSet(rapSheet);
    request.choices.officesVisits.statisticsFamilyData = parser.isSet(familyData);
    // The program folder's layout when there is one; the tool writes no file but its output.
    Program().GlobalEnvDef.ReadEnvDef(Program().SystemDir);
    request.choices.envelopeLayout = Program().GlobalEnvDef;
    // The request always gets four return-address lines, with missing ones left empty: "A|B" gives
    // "A", "B", "", "". With no --return the value is empty, its split gives one empty string, and
    // all four lines are empty.
    const QStringList returnLines = parser.value(returnAddress).split(QLatin1Char('|'));
    for (int line = 0; line < 4; ++line)
        request.choices.returnAddress[size_t(line)] = returnLines.value(line);
    request.choices.listColumns = parser.value(columns).toInt();
    request.choices.includeSpouse = parser.isSet(spouse);
    request.choices.headline = parser.value(headline);
    if (parser.isSet(date))
        request.choices.today = QDate::fromString(parser.value(date), Qt::ISODate);
    // Any value below 1, including a non-numeric one (0), becomes one copy.
    request.choices.rotaryCopies = std::max(1, parser.value(copies).toInt());
    request.choices.visitationCardStock = parser.isSet(indexCard) ? VisitationCardStock::IndexCard : VisitationCardStock::TwoUp;
    // --feed is also shared: the postcard feed above takes it unclamped, and the visitation card
    // feed clamps it to 0..2.
    request.choices.visitationCardFeed = CardFeed(std::clamp(parser.value(feed).toInt(), 0, 2));
    request.choices.labelType = LabelType(std::clamp(parser.value(labelType).toInt(), 0, 2));
    request.choices.startingLabel = parser.value(start).toInt();
    request.choices.bulkMail = parser.isSet(bulk);
    // Only 0 selects the smaller roll label; the default 1 and any other number select the larger
    // one.
    request.choices.labelSize = parser.value(labelSize).toInt() == 0 ? qel::members::AddressLabelSize::ThreeQuarterByTwo
                                                                 : qel::members::AddressLabelSize::OneEighthByThreeHalf;
    if (parser.value(sort) == QLatin1String("zip"))
        request.selection.sort = SortChoice::ZipCode;
    // Each date is trimmed before parsing, so "a, b" works; an unparseable entry still adds an
    // invalid date to the list.
    for (const QString& day : parser.value(gridDates).split(QLatin1Char(','), Qt::SkipEmptyParts))
        request.choices.attendanceGridDates << QDate::fromString(day.trimmed(), Qt::ISODate);
    request.choices.attendanceEvent = parser.value(event);
    request.choices.attendanceAllNames = parser.isSet(allNames);
    // "labels" and "roll" each set one flag and anything else (the default "cards") sets neither;
    // the two flags can never be true together.
    request.choices.barCodeOnLabels = parser.value(barCodes) == QLatin1String("labels");
    request.choices.barCodeLabelPrinter = parser.value(barCodes) == QLatin1String("roll");
    request.choices.barCodeChurchAddress = parser.isSet(churchAddress);
    const QString layoutName = parser.value(layout);
    // An unknown --layout name falls through to the plain list.
    request.choices.nameOnlyLayout = layoutName == QLatin1String("file")     ? NameOnlyLayout::FileLabels
                                     : layoutName == QLatin1String("mail")   ? NameOnlyLayout::MailLabels
                                     : layoutName == QLatin1String("signin") ? NameOnlyLayout::SignInSheet
                                                                             : NameOnlyLayout::List;

    PrintStatusDisplay display;
    // The driver reads from the open connection and reports progress to the display; hooks set
    // below change what it does with the finished document.
    PrintRunDriver driver(connection, display);
    // A PDF file alone goes the way the window's "PDF file" goes: each page to the file as it is
    // finished. The dump and the preview read the pages recorded whole.
    const bool pdfAlone = !parser.isSet(dump) && !parser.isSet(preview);
    // With only --pdf, the driver's own PDF path asks for a file to save, and the prompt service
    // answers with the --pdf path.
    if (pdfAlone) {
        request.destination = PrintDestination::Pdf;
        prompts.setSaveFile(parser.value(pdf));
    } else {
        // Otherwise the driver keeps the whole document so that this function can write the PDF
        // and the dump from it after the run.
        driver.hooks.keepDocument = true;
    }
    if (!parser.isSet(preview))
        driver.hooks.preview = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
    const PrintOutcome outcome = driver.BeginPrinting(request);
    // A run counts as printed only when it was delivered and, outside the PDF-alone path, also
    // left a document behind; the first word of the message depends on whether a warning or error
    // was shown on the way.
    if (outcome.kind != PrintOutcome::Kind::Delivered || (!pdfAlone && !driver.lastDocument())) {
        err << (prompts.failed() ? "The run failed. " : "Nothing was printed. ") << qel::ui::displayText(outcome.message) << "\n";
        return 1;
    }
    if (!pdfAlone) {
        const auto& document = *driver.lastDocument();
        if (parser.isSet(pdf)) {
            // The same recorded document can go to both the PDF and the dump, so one run can write
            // both files from identical pages.
            const auto written = qel::report::writePdf(document, parser.value(pdf), QStringLiteral("Print Names"));
            if (!written.ok()) {
                err << qel::ui::displayText(written.message()) << "\n";
                return 1;
            }
        }
        if (parser.isSet(dump)) {
            QFile file(parser.value(dump));
            // Opening or writing the dump can fail; both cases report the file's error string and
            // exit with 1.
            if (!file.open(QIODevice::WriteOnly) || file.write(qel::report::dumpDocument(document).toUtf8()) < 0) {
                err << "The dump could not be written: " << file.errorString() << "\n";
                return 1;
            }
        }
    }
    // The count line goes to standard output even when warnings follow, so a caller can still read
    // the totals of a run that exits with 1.
    out << outcome.names << " names on " << outcome.pages << " pages\n";
    // What was printed is written; a warning on the way (a label cut, say) still fails the run.
    if (prompts.failed()) {
        err << "The run printed with the warnings above.\n";
        return 1;
    }
    return 0;
}
