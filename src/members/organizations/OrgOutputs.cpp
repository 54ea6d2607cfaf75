#include "members/organizations/OrgOutputs.h"

#include "core/CoreRoutines.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/Ansi.h"
#include "platform/text/CsvField.h"
#include "platform/ui/Prompts.h"

#include <QSaveFile>

using namespace qel::core;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

QString dateText(const std::optional<QDate>& date)
{
    return date ? ShortDateText(*date) : QString();
}

// Prints `lines` from the line whose top is at `top`, each starting at `left`.
void printBlock(ReportCanvas& canvas, double left, double top, const QStringList& lines)
{
    canvas.setSectionLeft(left);
    canvas.setX(left);
    canvas.setLineTop(top);
    for (const QString& line : lines)
        canvas.println(line);
}

} // namespace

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

OrgLabelGeometry LabelGeometry(OrgLabelStock stock)
{
    switch (stock) {
    case OrgLabelStock::TwoUp: return {2, 10, 0.25, 4.15, 0.7, 1.0};
    case OrgLabelStock::ThreeUp: return {3, 10, 0.15, 2.75, 0.7, 1.0};
    case OrgLabelStock::DotMatrix: break;
    }
    return {1, 11, 0.25, 0.0, 0.2, 1.0};
}

void PrintOrgMailingLabels(ReportCanvas& canvas, const std::vector<OrgRow>& rows, OrgLabelStock stock,
                           double offsetLeft, double offsetTop, const OrgLoop& loop)
{
    canvas.setMargins(0, 0, 0.15, 0);
    const OrgLabelGeometry g = LabelGeometry(stock);
    const int perPage = g.columns * g.rows;
    int printed = 0;
    for (const OrgRow& row : rows) {
        if (!loop.keepGoing())
            break;
        const int slot = printed % perPage;
        if (printed > 0 && slot == 0)
            canvas.newPage();
        // Down a column first, then the next column.
        const int column = slot / g.rows;
        const int line = slot % g.rows;
        printBlock(canvas, column * g.columnStep + offsetLeft + g.firstX, line * g.rowStep + offsetTop + g.firstY,
                   row.AddressLines());
        loop.printed(++printed);
    }
}

void PrintOrgPostcards(ReportCanvas& canvas, const std::vector<OrgRow>& rows, bool response,
                       const ReturnAddress& returnAddress, const OrgLoop& loop)
{
    canvas.setMargins(0, 0, 0, 0);
    constexpr double firstTab = 1.5;
    constexpr double secondTab = 3.75;
    constexpr double upperTops[] = {1.75, 5.75};
    constexpr double lowerTops[] = {3.625, 7.625};
    const QStringList church(returnAddress.begin(), returnAddress.end());
    int printed = 0;
    for (const OrgRow& row : rows) {
        if (!loop.keepGoing())
            break;
        const int card = printed % 2;
        if (printed > 0 && card == 0)
            canvas.newPage();
        const QStringList organization = row.AddressLines();
        printBlock(canvas, firstTab, upperTops[card], response ? organization : church);
        printBlock(canvas, secondTab, lowerTops[card], response ? church : organization);
        loop.printed(++printed);
    }
}

void PrintOrgEnvelopes(ReportCanvas& canvas, const std::vector<OrgRow>& rows, const tEnvDef& layout,
                       const std::optional<ReturnAddress>& returnAddress,
                       const std::function<qel::ui::Answer(const OrgRow&)>& askEach, const OrgLoop& loop)
{
    int printed = 0;
    for (const OrgRow& row : rows) {
        if (!loop.keepGoing())
            break;
        if (askEach) {
            const qel::ui::Answer answer = askEach(row);
            if (answer == qel::ui::Answer::Cancel)
                break;
            if (answer != qel::ui::Answer::Yes)
                continue;
        }
        if (printed > 0)
            canvas.newPage();
        DrawEnvelope(canvas, layout, returnAddress, row.AddressLines());
        loop.printed(++printed);
    }
}

void PrintOrgFullInformation(ReportCanvas& canvas, const std::vector<OrgRow>& rows, const QDate& today,
                             const OrgLoop& loop)
{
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
    heading(QStringLiteral("\tOrganizations Full Information, ") + ShortDateText(today));
    int printed = 0;
    for (const OrgRow& row : rows) {
        if (!loop.keepGoing())
            break;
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
        canvas.println(tab + contact + tab + (row.fax.isEmpty() ? QString() : row.fax + QStringLiteral(" (fax)"))
                       + QStringLiteral("\tMemb Status\t") + row.membershipStatus);
        canvas.println(tab + row.address + tab + (row.getsNewsletter ? QStringLiteral("Gets Newsletter\t") : tab)
                       + QStringLiteral("Entry Date\t") + dateText(row.entryDate));
        canvas.println(tab + row.city + QLatin1Char(' ') + row.state + QLatin1Char(' ') + row.zip + tab
                       + (row.includeInDirectory ? QStringLiteral("Include in Directory\t") : tab)
                       + QStringLiteral("Renewal Date\t") + dateText(row.renewalDate));
        canvas.println(tab + row.email + tab + (row.emailOk ? QStringLiteral("OK to use E-Mail\t") : tab)
                       + QStringLiteral("DPBC\t") + row.dpbc);
        canvas.newLine();
        loop.printed(++printed);
    }
}

QByteArray OrgMailMergeBytes(const std::vector<OrgRow>& rows)
{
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
    if (file.write(bytes) != bytes.size() || !file.commit())
        return qel::report::OutputResult::failure(file.errorString());
    return qel::report::OutputResult::success();
}
