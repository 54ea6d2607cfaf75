// Makes a data-file set from the data template and fills it with a made-up congregation.
//   sampledata <new data folder> [--families N] [--seed S] [--template QEL2009Data.Zip] [--year-of-gifts]

#include "sampledata/SampleCongregation.h"

#include "core/data/SetDatabase.h"
#include "core/schema/NewDataSet.h"
#include "platform/zip/ZipArchive.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

using namespace qel::core;

// Runs the whole job in order: parse the arguments, refuse a folder that already holds a set,
// unzip the template into it, then write the sample into the unzipped dictionary. It exits with 2
// for bad arguments, 1 for any other failure and 0 on success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes a sample data-file set."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The new data folder."));
    const QCommandLineOption familiesOption(QStringLiteral("families"), QStringLiteral("Number of families."),
                                            QStringLiteral("N"), QStringLiteral("500"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the made-up data."),
                                        QStringLiteral("S"), QStringLiteral("2009"));
    // The default template is looked for relative to the executable's own folder, under "../bin/"
    // with the template's file name, so it does not depend on the working directory.
    const QCommandLineOption templateOption(
        QStringLiteral("template"), QStringLiteral("The data template."), QStringLiteral("file"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/") + QLatin1String(DataTemplateFileName)));
    const QCommandLineOption yearOption(
        QStringLiteral("year-of-gifts"),
        QStringLiteral("A year of weekly or monthly gifts up to the sample's date, and the accounts list."));
    parser.addOptions({familiesOption, seedOption, templateOption, yearOption});
    parser.process(app);

    bool familiesOk = false;
    bool seedOk = false;
    // Text that is not a number, such as "--families abc", leaves familiesOk false and prints the
    // help. Only negative counts are refused, so "--families 0" is accepted.
    const int families = parser.value(familiesOption).toInt(&familiesOk);
    const uint seed = parser.value(seedOption).toUInt(&seedOk);
    if (parser.positionalArguments().size() != 1 || !familiesOk || families < 0 || !seedOk) {
        err << parser.helpText();
        return 2;
    }
    const QString folder = parser.positionalArguments().first();
    const QString dictionary = QDir(folder).filePath(QLatin1String(DataDictionaryFileName));
    // A set of either kind: a local file beside a server file would split the office's set in two.
    if (SetDatabase::SetInFolder(folder) != SetDatabase::FolderHolds::Nothing) {
        err << "There is a data-file set in " << folder << " already (\"" << DataDictionaryFileName << "\" or \""
            << SetDatabase::ServerFileName << "\"); choose an empty folder. The sample is a local set: to try the "
            << "program on a server, back it up and restore it into the server set.\n";
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    const auto unzipped = qel::zip::ZipArchive::extract(parser.value(templateOption), folder);
    // Three checks are needed: the extraction succeeded, no single item failed, and the dictionary
    // now exists. An archive that unzips cleanly but lacks the dictionary still stops here.
    if (!unzipped.ok() || unzipped.itemsFailed > 0 || !QFile::exists(dictionary)) {
        err << "The data template could not be unzipped: " << unzipped.error << "\n";
        return 1;
    }

    SampleCounts counts;
    QString error;
    // This stays false when the open fails, so the single check after the block covers both a
    // failed open and a failed write, with error set in either case.
    bool written = false;
    {
        // A named connection keeps clear of Qt's default connection. The handle lives only inside
        // the braces so that it is gone before removeDatabase is called, which Qt expects before
        // removing a connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sampledata"));
        db.setDatabaseName(dictionary);
        if (!db.open()) {
            error = QStringLiteral("cannot open %1").arg(dictionary);
        } else {
            SampleOptions options;
            // Gifts default to the half year of monthly gifts; the flag switches to the year of
            // weekly or monthly gifts.
            options.yearOfGifts = parser.isSet(yearOption);
            written = WriteSampleCongregation(db, families, seed, counts, error, options);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sampledata"));
    if (!written) {
        err << "The sample data could not be written: " << error << "\n";
        return 1;
    }

    // Every count comes from the writer, and a count of zero is printed as it stands.
    out << "Families " << counts.families << ", people " << counts.individuals << ", offices " << counts.offices
        << ", talents " << counts.talents << ", attendance rows " << counts.attendance << ", visits " << counts.visits
        << ", gifts " << counts.gifts << " with " << counts.splits << " splits, pledges " << counts.pledges
        << ", archived people " << counts.archived << ", address changes " << counts.addressChanges
        << ", prospect rows " << counts.prospects << ", school rows " << counts.schoolRows << ", learning rows "
        << counts.learning << "\n";
    // The timer covers the unzip and the write but not the argument parsing. The size uses integer
    // division, so a dictionary under 1024 bytes shows 0 KB.
    out << "Written in " << timer.elapsed() << " ms; " << QFileInfo(dictionary).size() / 1024 << " KB in " << dictionary
        << "\n";
    return 0;
}
