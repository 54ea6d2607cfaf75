/*
 * Turns a selection of organization records into printed sheets and a mail-merge file. ReadOrgRows
 * copies every record of an open dataset into OrgRow values. The label, postcard and envelope
 * printers turn each row into an address block through AddressLines and hand the blocks to the
 * shared address-sheet printers. The full-information list and the mail-merge text are laid out
 * here. The full-information list asks the SheetLoop before each organization and reports the
 * running count to it; the other printers pass the loop on unchanged.
 */
#include "members/organizations/OrgOutputs.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/Ansi.h"
#include "platform/text/CsvField.h"
#include "platform/text/SaveFile.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"

#include <QSaveFile>

#include <memory>

namespace qel::members {

using namespace qel::core;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// A date that is not set prints as an empty string, so its report column stays blank instead of
// showing an invalid date.
QString dateOrBlank(const std::optional<QDate>& date)
{
    return date ? qel::text::shortDateText(*date) : QString();
}

} // namespace

// With a contact the block has four lines, without one three. City, state and zip join with single
// spaces even when some are empty, so an empty state leaves two spaces between city and zip.
QStringList OrgRow::AddressLines() const
{
    QStringList lines{name};
    if (!contact.isEmpty())
        lines << contact;
    lines << address << city + QLatin1Char(' ') + state + QLatin1Char(' ') + zip;
    return lines;
}

std::vector<OrgRow> ReadOrgRows(qel::db::Dataset& selection)
{
    std::vector<OrgRow> rows;
    const auto text = [&selection](const char* field) { return selection.fieldByName(QLatin1String(field)).asString(); };
    const auto flag = [&selection](const char* field) { return selection.fieldByName(QLatin1String(field)).asBoolean(); };
    const auto date = [&selection](const char* field) { return selection.fieldByName(QLatin1String(field)).asDate(); };
    // The count is taken once before the loop, so the loop runs that fixed number of steps from
    // the first record and does not test for the end of the dataset; an empty selection gives an
    // empty vector.
    const int count = selection.recordCount();
    selection.first();
    for (int i = 0; i < count; ++i, selection.next()) {
        OrgRow row;
        row.name = text("OrgName");
        row.type = text("OrgType");
        row.contact = text("OrgContact");
        row.address = text("OrgAddress");
        row.city = text("OrgCity");
        row.state = text("OrgState");
        row.zip = text("OrgZip");
        row.dpbc = text("OrgDPBC");
        row.phone = text("OrgPhone");
        row.fax = text("OrgFax");
        row.extension = text("OrgContactExtension");
        row.membershipStatus = text("OrgMembershipStatus");
        row.email = text("OrgEMail");
        row.getsNewsletter = flag("OrgGetsNewsletter");
        row.emailOk = flag("OrgEMailOK");
        row.includeInDirectory = flag("OrgIncludeInDir");
        row.entryDate = date("OrgEntryDate");
        row.renewalDate = date("OrgRenewalDate");
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// Gives one block per row, in the same order and at the same index, which PrintOrgEnvelopes relies
// on to map each question back to its row.
std::vector<QStringList> addressBlocks(const std::vector<OrgRow>& rows)
{
    std::vector<QStringList> blocks;
    blocks.reserve(rows.size());
    for (const OrgRow& row : rows)
        blocks.push_back(row.AddressLines());
    return blocks;
}

} // namespace

void PrintOrgMailingLabels(ReportCanvas& canvas, const std::vector<OrgRow>& rows, LabelStock stock,
                           double offsetLeft, double offsetTop, const SheetLoop& loop)
{
    PrintAddressLabels(canvas, addressBlocks(rows), stock, offsetLeft, offsetTop, loop);
}

void PrintOrgPostcards(ReportCanvas& canvas, const std::vector<OrgRow>& rows, bool response,
                       const ReturnAddress& returnAddress, const SheetLoop& loop)
{
    PrintAddressPostcards(canvas, addressBlocks(rows), response, returnAddress, loop);
}

void PrintOrgEnvelopes(ReportCanvas& canvas, const std::vector<OrgRow>& rows, const tEnvDef& layout,
                       const std::optional<ReturnAddress>& returnAddress,
                       const std::function<qel::ui::Answer(const OrgRow&)>& askEach, const SheetLoop& loop)
{
    // Stays empty when no askEach is given, so an empty question function is passed on.
    std::function<qel::ui::Answer(const QStringList&)> ask;
    if (askEach) {
        // The blocks follow the rows one for one; the question names the organization of its row.
        auto next = std::make_shared<size_t>(0);
        ask = [&rows, &askEach, next](const QStringList&) { return askEach(rows.at((*next)++)); };
    }
    PrintAddressEnvelopes(canvas, addressBlocks(rows), layout, returnAddress, ask, loop);
}

void PrintOrgFullInformation(ReportCanvas& canvas, const std::vector<OrgRow>& rows, const QDate& today,
                             const SheetLoop& loop)
{
    // Margins and four tab stops are set before the heading; every tab-led line below puts its
    // values at these stops.
    canvas.setMargins(0.5, 0.65, 0.65, 0.5);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.65, 3.15));
    canvas.addTab(TabStop::following(1.65));
    canvas.addTab(TabStop::following(1.1));
    canvas.addTab(TabStop::following(1.0));
    canvas.home();
    const auto heading = [&canvas](const QString& text) {
        canvas.setBold(true);
        canvas.println(text);
        canvas.setBold(false);
        canvas.newLine();
    };
    heading(QStringLiteral("\tOrganizations Full Information, ") + qel::text::shortDateText(today));
    int printed = 0;
    for (const OrgRow& row : rows) {
        if (!loop.keepGoing())
            break;
        // When fewer than five lines remain, a new page starts with a page-numbered heading before
        // this organization's lines.
        if (canvas.linesLeft() < 5) {
            canvas.newPage();
            canvas.home();
            heading(QStringLiteral("\tOrganizations, page %1").arg(canvas.pageNumber()));
        }
        const QString tab = QStringLiteral("\t");
        QString contact = row.contact.trimmed();
        if (!row.extension.isEmpty())
            contact += QStringLiteral(", ext ") + row.extension;
        canvas.println(tab + row.name + tab + row.phone + QStringLiteral("\tOrg Type\t") + row.type);
        // Each line keeps the same count of tabs: an empty fax leaves an empty text before its
        // tab, and a false flag is replaced by a single tab. Either way the label that follows
        // (Memb Status, Entry Date, Renewal Date, DPBC) stays in its column.
        canvas.println(tab + contact + tab + (row.fax.isEmpty() ? QString() : row.fax + QStringLiteral(" (fax)"))
                       + QStringLiteral("\tMemb Status\t") + row.membershipStatus);
        canvas.println(tab + row.address + tab + (row.getsNewsletter ? QStringLiteral("Gets Newsletter\t") : tab)
                       + QStringLiteral("Entry Date\t") + dateOrBlank(row.entryDate));
        canvas.println(tab + row.city + QLatin1Char(' ') + row.state + QLatin1Char(' ') + row.zip + tab
                       + (row.includeInDirectory ? QStringLiteral("Include in Directory\t") : tab)
                       + QStringLiteral("Renewal Date\t") + dateOrBlank(row.renewalDate));
        canvas.println(tab + row.email + tab + (row.emailOk ? QStringLiteral("OK to use E-Mail\t") : tab)
                       + QStringLiteral("DPBC\t") + row.dpbc);
        canvas.newLine();
        // Reports the running count after each organization, starting at 1.
        loop.printed(++printed);
    }
}

QByteArray OrgMailMergeBytes(const std::vector<OrgRow>& rows)
{
    // Each field goes through CsvField before the fields are joined with commas. The text becomes
    // bytes only once, after the last row, so an empty list gives the header line alone.
    QString text = QStringLiteral("Organization Name,Contact,Address,City,State,Zip\r\n");
    for (const OrgRow& row : rows) {
        using qel::text::CsvField;
        const QStringList fields{CsvField(row.name), CsvField(row.contact), CsvField(row.address),
                                 CsvField(row.city), CsvField(row.state),   CsvField(row.zip)};
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return qel::text::toAnsi(text);
}

qel::report::OutputResult WriteOrgMailMerge(const QString& path, const std::vector<OrgRow>& rows)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return qel::report::OutputResult::failure(file.errorString());
    const QByteArray bytes = OrgMailMergeBytes(rows);
    // A short write counts as a failure, just as a failed commit does. Returning before the commit
    // leaves any existing file at the path as it was.
    if (file.write(bytes) != bytes.size() || !qel::text::commitSaveFile(file))
        return qel::report::OutputResult::failure(file.errorString());
    return qel::report::OutputResult::success();
}

} // namespace qel::members
