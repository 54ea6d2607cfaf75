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
// would (the run's order): a household mailed abroad (MailedAbroad: its postcode is no ZIP, whatever
// its digits), which the presort cannot sort, or one with no address at all, is left out and named
// in the notes. Of each name only its ZIP, its row and whether its spouse shares its label are
// kept: the label is read again when it is printed.
struct BulkMailNames {
    BulkMailZips zips;
    std::vector<qint32> rows;
    std::vector<bool> withSpouse;
};

BulkMailNames scanBulkMailNames(PrintRunContext& run)
{
    run.OneEntryPerCouple = run.choices().oneEntryPerCouple || run.choices().includeSpouse;
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.ResetNamesPrinted();
    run.display().setStatusText(QStringLiteral("  Scanning file..."));
    BulkMailNames names;
    QSet<qint32> unsorted;
    qint32 row = 0;
    for (run.First(); run.Continues(); run.Next(), ++row) {
        run.RowScanned();
        if (!run.NamePassesFilters() || !run.PassesCoupleRule() || run.FamilyLabelTextPrinted())
            continue;
        run.BuildAddressLines();
        const bool abroad = run.MailedAbroad();
        if (abroad || run.CurrentAddress.address1.isEmpty()) {
            if (const qint32 family = run.RowInt(QStringLiteral("Family ID Num")); !unsorted.contains(family)) {
                unsorted.insert(family);
                run.LeaveOut(run.RowText(QStringLiteral("Family Name")),
                             abroad ? QStringLiteral("mailed abroad, which the presort cannot sort")
                                    : QStringLiteral("no address to presort"));
            }
            continue;
        }
        run.CountName();
        // The spouse flag is the couple rule's; the name line itself is built when the label prints.
        run.MarkLabelTextFamily();
        names.zips.add(run.CurrentAddress.zip.left(10));
        names.rows.push_back(row);
        names.withSpouse.push_back(run.SpouseInNameLine);
    }
    return names;
}

// The label's lines of the run's current name, as the mailing labels print them: the country last
// when it is not home.
QStringList labelLines(PrintRunContext& run, bool withSpouse)
{
    run.SpouseInNameLine = withSpouse;
    run.BuildAddressLines();
    run.BuildLabelNameLine();
    const FamilyAddressRow::Address& a = run.CurrentAddress;
    QStringList lines{run.CurrentNameLine.left(40), a.address1.left(40)};
    if (!a.address2.isEmpty())
        lines << a.address2.left(40);
    if (!a.city.isEmpty())
        lines << a.city.left(20) + QLatin1Char(' ') + a.state.left(4) + QLatin1Char(' ') + a.zip.left(10);
    if (const std::optional<QString> country = run.CurrentCountryLine(); country && !country->isEmpty())
        lines << *country;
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

    const BulkMailNames names = scanBulkMailNames(run);
    const PresortedLabels presorted = PresortBulkMail(names.zips, *table);
    // The names are read again in the order their labels print.
    std::vector<qint32> rows;
    rows.reserve(names.rows.size());
    for (const PresortLabel& label : presorted.labels)
        if (!label.isMarker())
            rows.push_back(names.rows[size_t(label.record)]);
    run.pnSQL().reorder(rows);
    run.First();
    run.NamesPrinted = 0;
    run.display().setProgressMaximum(int(names.zips.size()));
    run.display().setCountText(QStringLiteral("  0"));
    auto label = presorted.labels.begin();
    for (const PresortLabel::Pass pass : Passes) {
        if (!run.StillRunning())
            break;
        for (const QString& status : passStatuses(pass))
            run.display().setStatusText(status);
        for (; label != presorted.labels.end() && label->pass == pass && run.StillRunning(); ++label) {
            if (label->isMarker()) {
                const QStringList& marker = presorted.marker(*label);
                canvas.setBold(true);
                sheet.PrintLabel(canvas, marker, marker.first());
                canvas.setBold(false);
                continue;
            }
            run.CountName();
            if (run.NamesPrinted % 20 == 0)
                run.display().setProgress(run.NamesPrinted);
            const QStringList lines = labelLines(run, names.withSpouse[size_t(label->record)]);
            // The city line stays, and the country under it.
            sheet.PrintLabel(canvas, lines, lines.first(), run.CurrentCountryLine().value_or(QString()).isEmpty() ? 1 : 2);
            run.Next();
        }
    }
    PrintLabelTotals(run, sheet, 2);
    run.display().setProgress(int(names.zips.size()));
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
