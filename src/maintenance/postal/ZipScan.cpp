/*
 * Walks every household's address blocks, trims each stored zip code at both ends, and offers any
 * code that is still not acceptable to the editor. A household's changed codes are written back in
 * one update by its family id. TrimmedZip and IsAcceptableZip decide which codes are offered.
 * ZipScan keeps the counts and the abort flag in ZipScanOutcome and reports progress as it goes.
 */
#include "maintenance/postal/ZipScan.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "maintenance/postal/AddressBlocks.h"
#include "platform/db/RowSet.h"

#include <algorithm>

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;

namespace {

constexpr int ZipScanProgressStep = 30;

bool isBlank(QChar c)
{
    // Any code unit up to the space character counts, so tabs, line ends and other control
    // characters are trimmed and rejected just like spaces.
    return c.unicode() <= ' ';
}

} // namespace

QString TrimmedZip(const QString& zip)
{
    qsizetype start = 0;
    qsizetype end = zip.size();
    while (start < end && isBlank(zip[start]))
        ++start;
    while (end > start && isBlank(zip[end - 1]))
        --end;
    return zip.mid(start, end - start);
}

bool IsAcceptableZip(const QString& zip)
{
    const QString trimmed = TrimmedZip(zip);
    const qsizetype length = trimmed.size();
    // For example " 12345-6789" trims to 10 characters and passes; "1234 " trims to 4 and fails;
    // "12 45" has five characters but a blank inside and fails.
    return (length == 0 || length == 5 || length == 10) && !std::any_of(trimmed.begin(), trimmed.end(), isBlank);
}

ZipScanOutcome ZipScan(qel::db::Connection& connection, const ZipEditor& editor, const ScanProgress& progress)
{
    const std::vector<HouseholdAddresses> households = ReadHouseholdAddresses(connection);
    const int total = int(households.size());
    ZipScanOutcome outcome;
    const qel::db::TableDef& table = *qel::core::schema::findTable(QStringLiteral("FamilyRecords"));
    for (const HouseholdAddresses& household : households) {
        if (outcome.aborted)
            break;
        // The count is raised before the test, so progress is reported after households 30, 60 and
        // so on. The call after the loop always reports the final count, including when the scan
        // was aborted.
        if (++outcome.households % ZipScanProgressStep == 0 && progress)
            progress(outcome.households, total);
        qel::db::Assignments changes;
        ZipAnswer::Button last = ZipAnswer::Button::Continue;
        for (size_t b = 0; b < AddressBlocks.size(); ++b) {
            const QString field = QString::fromLatin1(AddressBlocks[b].zip);
            const QString stored = household.blocks[b].zip;
            QString zip = stored.isEmpty() ? stored : TrimmedZip(stored);
            if (!IsAcceptableZip(zip)) {
                const ZipAnswer answer = editor(household.familyName, zip);
                last = answer.button;
                // Save stores the typed text upper-cased and cut to ZipWidth without testing it
                // again. Continue and Abort keep the trimmed code, and an Abort still lets the
                // household's later blocks be offered.
                if (answer.button == ZipAnswer::Button::Save)
                    zip = answer.typed.toUpper().left(ZipWidth);
            }
            // A code that only lost blanks at its ends differs from the stored one, so it is
            // written even when the editor was never asked: " 12345" is stored back as "12345".
            if (zip != stored)
                changes.append({field, zip});
        }
        if (!changes.isEmpty()) {
            qel::db::RowSet(connection, table, Filter::where(qel::core::schema::FamilyIdField, Op::Equal, household.familyId))
                .update(changes);
            ++outcome.written;
        }
        // Only the household's last editor answer counts: Abort on one block followed by Continue
        // on a later one does not stop the scan.
        outcome.aborted = last == ZipAnswer::Button::Abort;
    }
    if (progress)
        progress(outcome.households, total);
    return outcome;
}

} // namespace qel::maintenance
