// Prints the contribution statements of a data-file set to a PDF file or to the text dump the
// golden tests compare (page, kind, position to 0.001 inch, font, text).
//   statements <data folder> [--type 0..4] [--date YYYY-MM-DD] [--from D] [--to D] [--prior D]
//              [--envelope 0|1|2] [--top-margin INCHES] [--number N] [--id-text TEXT] [--titles]
//              [--envelope-number] [--non-givers] [--message-before FILE | --message-after FILE]
//              [--givers 12,40] [--return "line|line|line|line"] [--pdf FILE] [--dump FILE]
// The period is the month of --date (today by default) and the prior period starts on 1 January
// of its year, unless --from, --to or --prior say otherwise. The accounts list is the set's.

#include "contributions/giving/ContribDates.h"
#include "contributions/statements/ContributionRun.h"
#include "contributions/statements/StatementChoices.h"
#include "core/picklists/PickListText.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportDump.h"

#include "StandardErrorPrompts.h"
#include "ToolStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

using namespace qel::core;
using namespace qel::contributions;

namespace {

// An option that is set but not in ISO form yields an invalid QDate rather than the fallback.
QDate dateOption(const QCommandLineParser& parser, const QCommandLineOption& option, const QDate& otherwise)
{
    return parser.isSet(option) ? QDate::fromString(parser.value(option), Qt::ISODate) : otherwise;
}

} // namespace

int main(int argc, char** argv)
{
    // Called before the QApplication is constructed.
    UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Prompts go to stderr instead of message boxes while noBoxes is in scope, and prompts
    // remembers warnings so the run can still fail at the end.
    StandardErrorPrompts prompts(err);
    const qel::ui::PromptsOverride noBoxes(prompts);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the contribution statements of a data-file set."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The data folder."));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("Statement type, 0 to 4."), QStringLiteral("N"),
                                  QStringLiteral("0"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The statement date."), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Current period start."), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Current period end."), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption prior(QStringLiteral("prior"), QStringLiteral("Prior period start."), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption envelope(QStringLiteral("envelope"), QStringLiteral("0 standard, 1 single, 2 double window."),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption topMargin(QStringLiteral("top-margin"),
                                       QStringLiteral("The page's top margin (the envelope's by default)."),
                                       QStringLiteral("inches"));
    const QCommandLineOption number(QStringLiteral("number"), QStringLiteral("Number the statements from N."),
                                    QStringLiteral("N"));
    const QCommandLineOption idText(QStringLiteral("id-text"), QStringLiteral("Text before the number."),
                                    QStringLiteral("text"), QStringLiteral("Statement #"));
    const QCommandLineOption titles(QStringLiteral("titles"), QStringLiteral("Use titles."));
    const QCommandLineOption envelopeNumber(QStringLiteral("envelope-number"), QStringLiteral("Print envelope numbers."));
    const QCommandLineOption nonGivers(QStringLiteral("non-givers"), QStringLiteral("Type 4: include non-givers."));
    const QCommandLineOption before(QStringLiteral("message-before"), QStringLiteral("A message file printed before the figures."),
                                    QStringLiteral("file"));
    const QCommandLineOption after(QStringLiteral("message-after"), QStringLiteral("A message file printed after the figures."),
                                   QStringLiteral("file"));
    const QCommandLineOption givers(QStringLiteral("givers"), QStringLiteral("Only these givers (Indiv ID Num, by commas)."),
                                    QStringLiteral("list"));
    const QCommandLineOption returnAddress(QStringLiteral("return"), QStringLiteral("The return address, lines split by |."),
                                           QStringLiteral("lines"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write a PDF file."), QStringLiteral("file"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Write the text dump."), QStringLiteral("file"));
    parser.addOptions({type, date, from, to, prior, envelope, topMargin, number, idText, titles, envelopeNumber, nonGivers, before,
                       after, givers, returnAddress, pdf, dump});
    parser.process(app);
    // Exactly one data folder and at least one of --pdf or --dump are needed, otherwise the help
    // text goes to stderr with exit code 2.
    if (parser.positionalArguments().size() != 1 || (!parser.isSet(pdf) && !parser.isSet(dump))) {
        err << parser.helpText();
        return 2;
    }

    qel::db::Connection connection;
    StatementRunChoices choices;
    // A failure to open the set is reported on err by the helper, so only the exit code is needed
    // here.
    if (!OpenToolDataSet(connection, parser.positionalArguments().first(), err))
        return 1;
    try {
        // The accounts come from the single PickLists row's memo, one account per line.
        choices.accounts = MemoToLines(
            connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\"")).toString());
    } catch (const std::exception& error) {
        err << "The accounts list could not be read: " << ToolErrorText(error) << "\n";
        return 1;
    }

    // toInt gives 0 for text that is not a number, and the clamp keeps any value inside 0 to 4, so
    // "--type 9" runs type 4.
    choices.statementType = StatementType(std::clamp(parser.value(type).toInt(), 0, int(StatementType::AllDonationsSummary)));
    // The report date must be set first, because the period defaults below are derived from it.
    choices.reportDate = dateOption(parser, date, QDate::currentDate());
    // With a report date in mid-March the period runs from the first to the last of March, and the
    // prior period starts on the first of January of that year.
    choices.periodStart = dateOption(parser, from, FirstOfThisMonth(choices.reportDate));
    choices.periodEnd = dateOption(parser, to, LastOfThisMonth(choices.reportDate));
    choices.priorStart = dateOption(parser, prior, FirstOfThisYear(choices.reportDate));
    // Out-of-range envelope numbers are clamped to 0..2 like the statement type.
    choices.envelopeType = StatementEnvelope(std::clamp(parser.value(envelope).toInt(), 0, 2));
    const EnvelopePlacement placement = PlacementOfEnvelope(choices.envelopeType);
    // --top-margin replaces only the envelope's top margin, while the name and address position
    // always comes from the envelope placement.
    choices.topMargin = parser.isSet(topMargin) ? parser.value(topMargin).toDouble() : placement.topMargin;
    choices.nameAddressTop = placement.nameAddressTop;
    choices.autoNumber = parser.isSet(number);
    // Without --number the starting number reads as 0, but autoNumber is then false.
    choices.startingNumber = parser.value(number).toInt();
    choices.idText = parser.value(idText);
    choices.useTitles = parser.isSet(titles);
    choices.printEnvelopeNumber = parser.isSet(envelopeNumber);
    choices.includeNonGivers = parser.isSet(nonGivers);
    // Both message options are handled in turn, so if both are given the --message-after file
    // replaces the place and the text set by --message-before.
    for (const auto& [option, place] : {std::pair{&before, StatementMessagePlace::Before},
                                        std::pair{&after, StatementMessagePlace::After}}) {
        if (!parser.isSet(*option))
            continue;
        QFile file(parser.value(*option));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "The message could not be read: " << file.errorString() << "\n";
            return 1;
        }
        choices.messagePlace = place;
        choices.message = QString::fromUtf8(file.readAll());
    }
    // Empty entries such as in "12,,40" are skipped, and an entry that is not a number becomes
    // giver 0.
    for (const QString& id : parser.value(givers).split(QLatin1Char(','), Qt::SkipEmptyParts))
        choices.pickedGivers << id.trimmed().toInt();
    // The return address has a fixed number of lines: "a|b" fills the first two and value() leaves
    // the rest empty, and any lines past the array's size are dropped.
    const QStringList lines = parser.value(returnAddress).split(QLatin1Char('|'));
    for (size_t line = 0; line < choices.returnAddress.size(); ++line)
        choices.returnAddress[line] = lines.value(qsizetype(line));

    // The prior-start check runs before any report is built, and its refusal goes through prompts
    // to stderr.
    if (const std::optional<QString> refusal = choices.priorStartRefusal()) {
        prompts.warning(QStringLiteral("Statements"), *refusal);
        return 1;
    }

    // The elapsed time covers the statement run only, not the opening of the set or the reading of
    // the accounts.
    QElapsedTimer timer;
    timer.start();
    qel::report::RunOptions options;
    // Without --pdf the report is only recorded in memory as a document for the dump.
    options.destination = parser.isSet(pdf) ? qel::report::Destination::PdfFile : qel::report::Destination::Document;
    options.filePath = parser.value(pdf);
    // The dump reads the recorded pages; a PDF file alone takes them as they are finished.
    options.streamPages = !parser.isSet(dump);
    options.title = QStringLiteral("Contributions Statements");
    qel::report::ReportRun report(options);
    StatementRunHooks hooks;
    hooks.information = [&prompts](const QString& text) { prompts.information(QStringLiteral("Statements"), text); };
    // The hooks route the run's information messages to the same stderr prompts.
    const StatementRunDelivery delivery = RunContributionStatements(connection, choices, report, hooks);
    // A failed report prints its message and exits 1 before any dump is written.
    if (delivery.report.outcome == qel::report::RunOutcome::Failed) {
        err << qel::ui::displayText(delivery.report.message) << "\n";
        return 1;
    }
    // A run that produced no statements exits 1 silently and writes no dump file.
    if (delivery.run.empty)
        return 1;
    if (parser.isSet(dump)) {
        QFile file(parser.value(dump));
        // The dump needs the recorded document, which a missing document, an unopenable file or a
        // write returning -1 all turn into exit code 1.
        if (!report.document() || !file.open(QIODevice::WriteOnly) ||
            file.write(qel::report::dumpDocument(*report.document()).toUtf8()) < 0) {
            err << "The dump could not be written: " << file.errorString() << "\n";
            return 1;
        }
    }
    // The summary goes to stdout even if warnings were raised, before the warning check below
    // decides the exit code.
    out << delivery.run.statements << " statements on " << delivery.report.pages << " pages in " << timer.elapsed()
        << " ms\n";
    // What was printed is written; a warning on the way (a statement without its address, say)
    // still fails the run.
    if (prompts.failed()) {
        err << "The run printed with the warnings above.\n";
        return 1;
    }
    return 0;
}
