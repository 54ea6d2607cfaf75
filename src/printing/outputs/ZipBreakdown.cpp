/*
 * Counts the selected names by the first five characters of their residence ZIP and prints one
 * "key - count" line for each run of equal keys, in three columns under the first headline.
 * ZipGroups holds the open run: add returns the line of a run it closes, and finish returns the
 * line of the last. Each line is printed as it comes, with a page-break check after it.
 */
#include "printing/outputs/ZipBreakdown.h"

#include "printing/outputs/PrintRunContext.h"

#include "members/envelopes/HouseholdAddress.h"
#include "platform/report/ReportCanvas.h"

namespace qel::printing {

namespace {

// Five spaces stand for an empty ZIP. They pass the length test and, being non-empty, are never
// taken for a missing key_.
const QString BlankKey = QStringLiteral("     ");

// A residence abroad has a postcode, however US-like ("10115", "06720"), and no ZIP: it takes
// part in no group, as a postcode of another shape does not.
bool residenceAbroad(PrintRunContext& run)
{
    // A family that cannot be found counts as at home, so its ZIP is grouped.
    const FamilyAddressRow* family = run.lookups().family(run.RowInt(QStringLiteral("Family ID Num")));
    return family && qel::members::CountryLine(family->residence.country).has_value();
}

} // namespace

std::optional<QString> ZipGroups::add(const QString& given)
{
    // A ZIP longer than 10 characters is cut to 10, so "12345-67890" counts as "12345-6789". A
    // length other than 5 or 10 is skipped and leaves the open group as it was.
    const QString zip = given.isEmpty() ? BlankKey : given.left(10);
    if (zip.size() != 5 && zip.size() != 10)
        return std::nullopt;
    const QString key = zip.left(5);
    // An empty key_ means no group is open, which is the case at construction and after finish.
    if (key_.isEmpty())
        key_ = key;
    if (key == key_) {
        ++count_;
        return std::nullopt;
    }
    // A new key closes the open group: "44101", "44101-2222", "44102" returns "44101 - 2" on the
    // third call. A key seen again later starts a group of its own.
    const std::optional<QString> ended = line();
    key_ = key;
    count_ = 1;
    return ended;
}

std::optional<QString> ZipGroups::finish()
{
    const std::optional<QString> last = line();
    key_.clear();
    count_ = 0;
    return last;
}

std::optional<QString> ZipGroups::line() const
{
    if (count_ <= 0)
        return std::nullopt;
    return (key_ == BlankKey ? QStringLiteral("Blank") : key_) + QStringLiteral(" - ") + QString::number(count_);
}

void PrintZipBreakdown(PrintRunContext& run)
{
    qel::report::ReportCanvas& canvas = run.canvas();
    canvas.clearTabs();
    canvas.setMargins(0.625, 0.5, 0.625, 0.5);
    canvas.setSectionLeft(0.625);
    canvas.setSectionRight(8.0);
    canvas.setColumns(3, 0.65);
    run.PrintFirstHeadline();
    canvas.setX(canvas.leftMargin());
    canvas.setSectionTop(canvas.lineTop());

    const auto printLine = [&](const std::optional<QString>& line) {
        if (!line)
            return;
        canvas.println(*line);
        run.CheckPageBreak();
    };
    ZipGroups groups;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        run.CountName();
        if (!residenceAbroad(run))
            printLine(groups.add(run.RowText(QStringLiteral("resZip"))));
    }
    // An aborted run ends where it stopped.
    if (run.PrintRunActive)
        printLine(groups.finish());
    canvas.setColumns(1, 0);
    run.ProgressToEnd();
}

} // namespace qel::printing
