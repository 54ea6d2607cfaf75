/*
 * Turns a PrinterChoice into a configured QPrinter and prints a ReportDocument on it.
 * preparePrinter finds the named or default printer, sets full-page mode and the input bin, and
 * builds the paper and orientation override. printDocument then hands that printer and override to
 * PainterRenderer. Bin names map onto Qt's paper sources; on Unix other than macOS they are also
 * written as a driver option. Paper names are matched against the printer's own sizes first, then
 * through findPaperSize.
 */
#include "platform/report/PrinterOutput.h"

#include <QPageSize>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinterInfo>

#include <algorithm>

namespace qel::report {

namespace {

// Input bins Qt can address, by the names drivers and our settings use for them.
QPrinter::PaperSource paperSource(const QString& bin)
{
    // Case and surrounding spaces are ignored, so " Left " becomes "left" and selects Upper; any
    // unknown name falls to Auto.
    const QString name = bin.trimmed().toLower();
    if (name == QLatin1String("upper") || name == QLatin1String("left"))
        return QPrinter::Upper;
    if (name == QLatin1String("lower") || name == QLatin1String("right"))
        return QPrinter::Lower;
    if (name == QLatin1String("middle"))
        return QPrinter::Middle;
    if (name == QLatin1String("manual"))
        return QPrinter::Manual;
    if (name == QLatin1String("envelope"))
        return QPrinter::Envelope;
    if (name == QLatin1String("tractor"))
        return QPrinter::Tractor;
    return QPrinter::Auto;
}

std::optional<QPageSize> printerPaper(const QPrinterInfo& info, const QString& paperName)
{
    // An empty name leaves the pages' own paper in place.
    if (paperName.trimmed().isEmpty())
        return std::nullopt;
    for (const QPageSize& size : info.supportedPageSizes()) {
        // The first of the printer's sizes whose name matches without regard to case wins.
        if (size.name().compare(paperName.trimmed(), Qt::CaseInsensitive) == 0)
            return size;
    }
    // A paper that the printer does not list but findPaperSize knows becomes an exact custom size
    // in inches, and keeps the name it was given.
    if (const std::optional<PaperSize> ours = findPaperSize(paperName))
        return QPageSize(QSizeF(ours->width, ours->height), QPageSize::Inch, paperName, QPageSize::ExactMatch);
    return std::nullopt;
}

QPrinterInfo printerInfoFor(const QString& printerName)
{
    // The info is null when the named printer is not installed, or when there is no default
    // printer; preparePrinter reports either case.
    return printerName.trimmed().isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
}

bool isAutomaticBin(const QString& bin)
{
    const QString name = bin.trimmed();
    return name.isEmpty() || name.compare(QLatin1String("automatic"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

} // namespace

PageOverride overrideFor(const PrinterChoice& choice)
{
    PageOverride override;
    override.paper = printerPaper(printerInfoFor(choice.printerName), choice.paperName);
    override.orientation = choice.orientation;
    return override;
}

void selectBin(QPrinter& printer, const QString& binName)
{
    // Empty, "auto" and "automatic" also skip the driver option below, so the printer keeps its
    // own choice of bin.
    if (isAutomaticBin(binName)) {
        printer.setPaperSource(QPrinter::Auto);
        return;
    }
    printer.setPaperSource(paperSource(binName));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The CUPS print engine does not pass the paper source on; the bin goes to the driver as its
    // InputSlot option, under the name the driver gives it.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printEngine()) {
        constexpr auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        const QString slot = QStringLiteral("InputSlot");
        QStringList options = printer.printEngine()->property(cupsOptions).toStringList();
        // The options are name/value pairs. Every existing InputSlot pair is removed so that only
        // the one appended below is left. i moves on by two only when nothing was removed, because
        // a removal shifts the next pair into place.
        for (qsizetype i = 0; i + 1 < options.size();) {
            if (options[i] == slot)
                options.remove(i, 2);
            else
                i += 2;
        }
        // The trimmed bin name goes to the driver as given, not the mapped paper source.
        options << slot << binName.trimmed();
        printer.printEngine()->setProperty(cupsOptions, options);
    }
#endif
}

PreparedPrinter preparePrinter(const PrinterChoice& choice)
{
    PreparedPrinter result;
    const QPrinterInfo info = printerInfoFor(choice.printerName);
    if (info.isNull()) {
        result.error = choice.printerName.trimmed().isEmpty()
            ? QStringLiteral("No printers installed!")
            : QStringLiteral("The printer \"%1\" is not installed.").arg(choice.printerName);
        return result;
    }
    // Full-page mode puts the painter's origin at the paper's corner, which matches Primitive
    // positions measured from the page's top-left.
    result.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    result.printer->setFullPage(true);
    selectBin(*result.printer, choice.binName);
    result.override = overrideFor(choice);
    return result;
}

std::optional<PageRange> chosenPageRange(const QPrinter& printer)
{
    // Only an explicit page range with a positive first page counts. A last page below the first
    // is raised to it, so 5..3 becomes 5..5.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return std::nullopt;
    return PageRange{printer.fromPage(), std::max(printer.fromPage(), printer.toPage())};
}

OutputResult printDocument(const ReportDocument& document, const std::optional<PrinterChoice>& choice, const QString& jobName,
                           const std::optional<PageRange>& range, const PrintCopies& copies,
                           const PagePainted& pagePainted)
{
    // A given choice is used for this job only. selectPrinter is not called, so the session's
    // choice stays as it was.
    const PrinterChoice effective = choice ? *choice : currentPrinterChoice();
    PreparedPrinter prepared = preparePrinter(effective);
    if (!prepared.printer)
        return OutputResult::failure(prepared.error);
    prepared.printer->setDocName(jobName);
    return PainterRenderer(document).renderAll(*prepared.printer, prepared.override, range, copies, pagePainted);
}

} // namespace qel::report
