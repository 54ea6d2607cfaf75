#include "printing/outputs/BulkMailLabels.h"

#include "printing/outputs/MailingLabels.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/presort/AdcTable.h"
#include "printing/presort/BulkMailPresort.h"
#include "printing/text/PrintNamesCaption.h"

#include "platform/db/Query.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QSet>

using namespace qel::core;

namespace qel::printing {
using qel::report::ReportCanvas;

namespace {

// The names of the selection, each once: a couple named on one label is not printed again for
// the other spouse, nor a household named by its label text. Each goes to the address its label
// would (the run's order): a household mailed abroad, which the presort cannot sort, or one with
// no address at all, is left out and named in the notes.
std::vector<BulkMailRecord> scanBulkMailNames(PrintRunContext& run)
{
    run.OneEntryPerCouple = run.choices().oneEntryPerCouple || run.choices().includeSpouse;
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.ResetNamesPrinted();
    run.display().setStatusText(QStringLiteral("  Scanning file..."));
    std::vector<BulkMailRecord> records;
    QSet<qint32> unsorted;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters() || !run.PassesCoupleRule() || run.FamilyLabelTextPrinted())
            continue;
        run.BuildAddressLines();
        if (!run.DomesticAddress || run.CurrentAddress.address1.isEmpty()) {
            if (const qint32 family = run.RowInt(QStringLiteral("Family ID Num")); !unsorted.contains(family)) {
                unsorted.insert(family);
                run.canvas().leaveOut(run.RowText(QStringLiteral("Family Name"))
                                      + (run.DomesticAddress ? QStringLiteral(": no address to presort")
                                                             : QStringLiteral(": mailed abroad, which the presort cannot sort")));
            }
            continue;
        }
        run.CountName();
        run.BuildLabelNameLine();
        const FamilyAddressRow::Address& a = run.CurrentAddress;
        BulkMailRecord r;
        r.nameLine = run.CurrentNameLine.left(40);
        r.address1 = a.address1.left(40);
        r.address2 = a.address2.left(40);
        r.city = a.city.left(20);
        r.state = a.state.left(4);
        r.zip = a.zip.left(10);
        r.deliveryPoint = a.deliveryPoint.left(4);
        r.country = run.CurrentCountryLine().value_or(QString());
        records.push_back(r);
    }
    return records;
}

// The label's lines, as the mailing labels print them: the country last when it is not home.
QStringList recordLines(const BulkMailRecord& r)
{
    QStringList lines{r.nameLine, r.address1};
    if (!r.address2.isEmpty())
        lines << r.address2;
    if (!r.city.isEmpty())
        lines << r.city + QLatin1Char(' ') + r.state + QLatin1Char(' ') + r.zip;
    if (!r.country.isEmpty())
        lines << r.country;
    return lines;
}

// What the status panel shows as each pass begins; the "5" pass keeps the scan's text.
QStringList passStatuses(PresortLabel::Pass pass)
{
    switch (pass) {
    case PresortLabel::Pass::FiveDigit: return {};
    case PresortLabel::Pass::ThreeDigit: return {QStringLiteral("  Printing \"3\" Bundles")};
    case PresortLabel::Pass::Adc:
        return {QStringLiteral("  Prepping ADC Bundles"), QStringLiteral("  Sorting..."),
                QStringLiteral("  Printing ADC Bundles")};
    case PresortLabel::Pass::MixedAdc: return {QStringLiteral("  Sorting..."), QStringLiteral("  Printing Mixed ADC's")};
    case PresortLabel::Pass::Leftovers: return {QStringLiteral("  Printing Leftovers")};
    }
    return {};
}

constexpr PresortLabel::Pass Passes[] = {PresortLabel::Pass::FiveDigit, PresortLabel::Pass::ThreeDigit,
                                         PresortLabel::Pass::Adc, PresortLabel::Pass::MixedAdc,
                                         PresortLabel::Pass::Leftovers};

} // namespace

void PrintBulkMailLabels(PrintRunContext& run)
{
    QString why;
    const std::optional<AdcTable> table = AdcTable::Load(&why);
    if (!table) {
        qel::ui::prompts().error(PrintNamesCaption, why + QStringLiteral("\r\rNo labels were printed."));
        run.Refused = true;
        return;
    }
    // The workstation's label offsets serve the bulk labels too: they are the ones the labels
    // page sets and saves, and the same sheets go through the same printer.
    ReportCanvas& canvas = run.canvas();
    LabelSheet sheet = StartLabelSheets(run);

    std::vector<BulkMailRecord> records = scanBulkMailNames(run);
    const std::vector<PresortLabel> labels = PresortBulkMail(records, *table);
    run.NamesPrinted = 0;
    run.display().setProgressMaximum(int(records.size()));
    run.display().setCountText(QStringLiteral("  0"));
    auto label = labels.begin();
    for (const PresortLabel::Pass pass : Passes) {
        if (!run.StillRunning())
            break;
        for (const QString& status : passStatuses(pass))
            run.display().setStatusText(status);
        for (; label != labels.end() && label->pass == pass && run.StillRunning(); ++label) {
            if (label->isMarker()) {
                canvas.setBold(true);
                sheet.PrintLabel(canvas, label->marker, label->marker.first());
                canvas.setBold(false);
                continue;
            }
            run.CountName();
            if (run.NamesPrinted % 20 == 0)
                run.display().setProgress(run.NamesPrinted);
            const BulkMailRecord& record = records[size_t(label->record)];
            // The city line stays, and the country under it.
            sheet.PrintLabel(canvas, recordLines(record), record.nameLine, record.country.isEmpty() ? 1 : 2);
        }
    }
    PrintLabelTotals(run, sheet, 2);
    run.display().setProgress(int(records.size()));
    run.display().setStatusText(QStringLiteral("  Names Printed"));
    run.display().setCountText(QStringLiteral("  %1").arg(run.NamesPrinted));
}

bool BulkMailTableAccepted()
{
    const std::optional<AdcTable> table = AdcTable::Load();
    // A table that cannot be read is reported by the run itself.
    if (!table || !table->isShipped())
        return true;
    return qel::ui::prompts().confirm(
               PrintNamesCaption,
               QStringLiteral("The ZIP-to-ADC table \"%1\" is the partial one shipped with the program: it maps %2 of "
                              "the 1000 three-digit ZIP prefixes, so most names will be printed with the leftovers "
                              "until it is replaced with the Postal Service's current list.\r\rPrint the bulk-mail "
                              "labels anyway?")
                   .arg(QDir::toNativeSeparators(AdcTable::FilePath()), QString::number(table->prefixCount())),
               qel::ui::Buttons::YesNo, qel::ui::MessageKind::Warning)
        == qel::ui::Answer::Yes;
}

} // namespace qel::printing
