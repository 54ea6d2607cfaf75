/*
 * Builds the three learning mailings (address labels, envelopes and a name/address/phone list)
 * from the family and individual records. GetCorrectAddress reads a family's three address sets
 * and its international address in one query and picks one by the print-names priority.
 * addressBlock turns that address into label lines, wrapping international text with wrapToWidth.
 * Labels and envelopes build every block first, then hand them to the shared sheet printers with a
 * SheetLoop fed by MailingSettings' keepGoing and progress. The phone list instead queries phones
 * and address person by person as it prints, and breaks its own pages.
 */
#include "modules/learning/LearningMailings.h"

#include "modules/learning/LearningReports.h"
#include "core/settings/tEnvDef.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"
#include "members/envelopes/HouseholdAddress.h"
#include "printing/params/tPrintParms.h"
#include "printing/outputs/PrintRunContext.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace qel::modules {

using namespace qel::members;

using core::schema::FamilyIdField;
using core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::report::ReportCanvas;
using qel::report::Tab;
using qel::report::TabStop;
using namespace qel::printing;

namespace {

const QString IntlAddressField = QStringLiteral("IntlAddress");
const QString OtherPhoneLabelField = QStringLiteral("Other Phone Label");

// The six fields of one of a family's addresses: two lines, city, state, zip, delivery point.
using AddressFields = std::array<QString, 6>;
// The order inside each array matters: GetCorrectAddress reads index 0 as the first line and index
// 5 as the delivery point, and passes index 0 of each set to decide which addresses are filled.
const AddressFields ResidenceFields{QStringLiteral("resAddress1"), QStringLiteral("resAddress2"),
                                    QStringLiteral("resCity"),     QStringLiteral("resState"),
                                    QStringLiteral("resZip"),      QStringLiteral("resDPBC")};
const AddressFields MailingFields{QStringLiteral("mailAddress1"), QStringLiteral("mailAddress2"),
                                  QStringLiteral("mailCity"),     QStringLiteral("mailState"),
                                  QStringLiteral("mailZip"),      QStringLiteral("mailDPBC")};
const AddressFields AlternateFields{QStringLiteral("altAddress1"), QStringLiteral("altAddress2"),
                                    QStringLiteral("altCity"),     QStringLiteral("altState"),
                                    QStringLiteral("altZip"),      QStringLiteral("altDPBC")};

// Goes-by name, a blank, then last name, for example "Ann Lee"; an empty goesBy leaves a leading
// blank.
QString nameLine(const NameLearningRow& person) { return person.goesBy + QLatin1Char(' ') + person.lastName; }

// Parts are joined by blanks even when one is empty, so a missing state gives two blanks between
// city and zip.
QString cityStateZip(const LearningAddress& address)
{
    return address.city + QLatin1Char(' ') + address.state + QLatin1Char(' ') + address.zip;
}

// `text` broken into lines no wider than `width` in the canvas's font: at blanks, and inside a
// word longer than the width; its own line breaks stay.
QStringList wrapToWidth(ReportCanvas& canvas, const QString& text, double width)
{
    // CRLF is tried before a lone CR or LF, so a Windows break gives one paragraph and not an
    // empty one between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(breaks)) {
        QString line;
        // Empty parts are skipped, so runs of blanks collapse to one and a blank paragraph adds no
        // line.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // Greedy fit: a word joins the current line while the measured width stays within the
            // limit.
            if (canvas.textWidth(joined) <= width) {
                line = joined;
                continue;
            }
            // The full line is flushed, and the word that did not fit starts the next one.
            if (!line.isEmpty())
                lines << line;
            line.clear();
            // Character by character, so a word wider than the limit breaks inside itself. The
            // non-empty check keeps at least one character per line, so a limit narrower than one
            // character still moves forward one character a line.
            for (const QChar ch : word) {
                if (!line.isEmpty() && canvas.textWidth(line + ch) > width) {
                    lines << line;
                    line.clear();
                }
                line += ch;
            }
        }
        // The last, partly filled line of each paragraph.
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// The lines of a label or an envelope: the headline, the name, then the address. An
// international address is wrapped within the block's width, so it never runs over the next label.
QStringList addressBlock(ReportCanvas& canvas, const QString& headline, const QString& name,
                         const LearningAddress& address, double wrapWidth)
{
    QStringList lines;
    if (!headline.isEmpty())
        lines << headline;
    lines << name;
    // An international family gets its free text wrapped under the name; its street fields are
    // empty.
    if (!address.domestic) {
        lines << wrapToWidth(canvas, address.intlAddress, wrapWidth);
        return lines;
    }
    // The first line is added even when empty, so a family with no address gets a blank line after
    // the name.
    lines << address.address1;
    if (!address.address2.isEmpty())
        lines << address.address2;
    if (!address.city.isEmpty())
        lines << cityStateZip(address);
    return lines;
}

} // namespace

LearningAddress GetCorrectAddress(qel::db::Connection& connection, qint32 familyId, AddressPriority mode)
{
    // With no matching family row, the result stays the default: domestic with every field empty.
    LearningAddress address;
    Select select(connection, QStringLiteral("FamilyRecords"));
    select.column(IntlAddressField);
    for (const AddressFields& fields : {ResidenceFields, MailingFields, AlternateFields})
        for (const QString& field : fields)
            select.column(field);
    select.where(Filter::where(FamilyIdField, Op::Equal, familyId));
    Query row(connection);
    row.setSelect(select);
    row.open();
    if (row.isEmpty())
        return address;
    // Trimmed, so text of blanks only is passed on as empty.
    const QString intl = row.value(IntlAddressField).toString().trimmed();
    // Where the labels of Print Names send the household's mail, by the same priority.
    const auto kind = AddressToPrint(FilledAddresses::Of(row.value(ResidenceFields[0]).toString(),
                                                         row.value(MailingFields[0]).toString(),
                                                         row.value(AlternateFields[0]).toString(), intl),
                                     MailOrderOf(mode));
    // Only the first 255 characters of the international text are kept; the street fields stay
    // empty.
    if (kind == AddressKind::Abroad) {
        address.domestic = false;
        address.intlAddress = intl.left(255);
        return address;
    }
    // Each field is trimmed and cut to its width: 40 for either line, 20 city, 4 state, 10 zip, 4
    // delivery point. A 45-character street, for example, keeps its first 40.
    const auto text = [&row](const QString& field, int width) { return row.value(field).toString().trimmed().left(width); };
    // Any kind other than mailing or alternate reads the residence fields.
    const AddressFields& fields = kind == AddressKind::Mailing     ? MailingFields
                                  : kind == AddressKind::Alternate ? AlternateFields
                                                                   : ResidenceFields;
    address.address1 = text(fields[0], 40);
    address.address2 = text(fields[1], 40);
    address.city = text(fields[2], 20);
    address.state = text(fields[3], 4);
    address.zip = text(fields[4], 10);
    address.deliveryPoint = text(fields[5], 4);
    return address;
}

PrintNamesAddressing SavedPrintNamesAddressing(const QString& dataFolder)
{
    tPrintParms parms;
    // Defaults come first, so values the saved parameters lack keep their defaults.
    parms.SetDefaults();
    parms.Load(dataFolder, QString());
    // The saved priority is clamped to 0..3 before the cast; a saved 7, for example, becomes 3.
    const auto choice = AddressPriorityChoice(std::clamp<int>(parms.AddressPriority(), 0, 3));
    // All phones only when the saved phone set is 1.
    return {RunAddressPriority(OutputFormOf(parms.OutputForm()), choice), parms.PhoneSet() == 1};
}

LearningPhones ProcessPhones(qel::db::Connection& connection, qint32 familyId, qint32 indivId, AreaCodeMode mode,
                             const QString& defaultAreaCode)
{
    // The home phone comes from the family record and the other phones from the individual's, by
    // two queries. A missing row leaves its phones empty.
    const QString homePhoneField = QStringLiteral("Home Phone");
    LearningPhones phones;
    Select familySelect(connection, QStringLiteral("FamilyRecords"));
    familySelect.column(homePhoneField).where(Filter::where(FamilyIdField, Op::Equal, familyId));
    Query family(connection);
    family.setSelect(familySelect);
    family.open();
    if (!family.isEmpty())
        phones.home = HomePhoneForPrint(family.value(homePhoneField).toString().trimmed(), mode, defaultAreaCode);
    // Each output string is paired with its column, so one list drives both the select and the
    // read-back.
    const std::pair<QString*, QString> longPhones[] = {{&phones.work, QStringLiteral("Work Phone")},
                                                       {&phones.fax, QStringLiteral("Fax")},
                                                       {&phones.cell, QStringLiteral("Cell")},
                                                       {&phones.pager, QStringLiteral("Pager")},
                                                       {&phones.other, QStringLiteral("Other Phone")}};
    Select personSelect(connection, QStringLiteral("Individuals"));
    for (const auto& [phone, field] : longPhones)
        personSelect.column(field);
    personSelect.column(OtherPhoneLabelField).where(Filter::where(IndivIdField, Op::Equal, indivId));
    Query person(connection);
    person.setSelect(personSelect);
    person.open();
    if (!person.isEmpty()) {
        for (const auto& [phone, field] : longPhones)
            *phone = PhoneForPrint(person.value(field).toString().trimmed(), mode, defaultAreaCode);
        phones.otherLabel = person.value(OtherPhoneLabelField).toString().trimmed();
    }
    return phones;
}

int LinesNeeded(bool allPhones, const LearningAddress& address)
{
    // Example: without all phones, with address1 "12 Elm" and no second line, this gives 3; an
    // international address has an empty address1 and gives 2.
    if (allPhones)
        return 6;
    if (!address.address2.isEmpty())
        return 4;
    return address.address1.isEmpty() ? 2 : 3;
}

void PrintLearningLabels(ReportCanvas& canvas, qel::db::Connection& connection, const QList<NameLearningRow>& people,
                         LabelStock stock, double offsetLeft, double offsetTop, const MailingSettings& settings)
{
    const LabelGeometry geometry = LabelGeometryOf(stock);
    // The text of a label begins past its first x; it stays within the step to the next column.
    const double wrapWidth = geometry.columnStep - geometry.firstX - 0.15;
    // Every block is built before printing, so all address queries run before the first label.
    std::vector<QStringList> blocks;
    blocks.reserve(size_t(people.size()));
    for (const NameLearningRow& person : people)
        blocks.push_back(addressBlock(canvas, settings.headline, nameLine(person),
                                      GetCorrectAddress(connection, person.familyId, settings.priority), wrapWidth));
    const int total = int(people.size());
    SheetLoop loop;
    loop.keepGoing = settings.keepGoing;
    // Progress when the printed count is a multiple of 10 or the last; 25 labels, for example,
    // report 10, 20 and 25.
    loop.printed = [&settings, total](int printed) {
        if (printed % 10 == 0 || printed == total)
            settings.progress(printed, total);
    };
    PrintAddressLabels(canvas, blocks, stock, offsetLeft, offsetTop, loop);
}

void PrintLearningEnvelopes(ReportCanvas& canvas, qel::db::Connection& connection, const QList<NameLearningRow>& people,
                            const qel::core::tEnvDef& layout, const std::optional<ReturnAddress>& returnAddress,
                            const std::function<qel::ui::Answer(const QString& name)>& askEach,
                            const MailingSettings& settings)
{
    // Within a business envelope (9.5 inches) even when the sheet is wider.
    constexpr double EnvelopeWidth = 9.5;
    // Example: on an 8.5-inch page with the delivery address at 4 inches, lines wrap at 4.25
    // inches. The result never drops below 1 inch.
    const double wrapWidth = std::max(1.0, std::min(canvas.pageWidth(), EnvelopeWidth) - layout.DeliveryLeft() - 0.25);
    std::vector<QStringList> blocks;
    QStringList names;
    for (const NameLearningRow& person : people) {
        // Names are kept parallel with blocks, so a question can fetch a person's name by
        // position.
        names << nameLine(person);
        blocks.push_back(addressBlock(canvas, settings.headline, names.back(),
                                      GetCorrectAddress(connection, person.familyId, settings.priority), wrapWidth));
    }
    const int total = int(people.size());
    std::function<qel::ui::Answer(const QStringList&)> ask;
    if (askEach) {
        // The shared counter advances on each call, so the nth question names the nth person in
        // the order the questions come. With no askEach, ask stays empty.
        auto next = std::make_shared<int>(0);
        ask = [&names, &askEach, next](const QStringList&) { return askEach(names.at((*next)++)); };
    }
    SheetLoop loop;
    loop.keepGoing = settings.keepGoing;
    // Progress every twentieth envelope and at the last.
    loop.printed = [&settings, total](int printed) {
        if (printed % 20 == 0 || printed == total)
            settings.progress(printed, total);
    };
    PrintAddressEnvelopes(canvas, blocks, layout, returnAddress, ask, loop);
}

void PrintNameAddressPhone(ReportCanvas& canvas, qel::db::Connection& connection, const QList<NameLearningRow>& people,
                           AreaCodeMode areaCodes, const QString& defaultAreaCode, bool allPhones,
                           const MailingSettings& settings)
{
    // One 3.1-inch column at 0.75 inch for name and address, then four tabs for label, phone,
    // label, phone.
    canvas.setMargins(0.5, 0.5, 0.75, canvas.rightMargin());
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.75, 3.1));
    for (double width : {0.7, 1.55, 0.65, 1.5})
        canvas.addTab(TabStop::following(width));
    canvas.home();
    int listPage = 1;
    const QString headline = settings.headline;
    // listPage starts at 1, so the first break prints "<headline> - Page 2". The first page's
    // headline is printed once below, without a page number.
    auto breakPage = [&] {
        canvas.newPage();
        canvas.setSectionTop(canvas.topMargin());
        canvas.setSectionBottom(10.5);
        canvas.setSectionLeft(canvas.leftMargin());
        ++listPage;
        canvas.setBold(true);
        canvas.setLineTop(canvas.topMargin());
        if (!headline.isEmpty()) {
            canvas.printLeft(canvas.leftMargin(), headline + QStringLiteral(" - Page ") + QString::number(listPage));
            canvas.setLineTop(canvas.topMargin() + 0.35);
        }
        canvas.setX(canvas.leftMargin());
        canvas.setBold(false);
    };
    if (!headline.isEmpty()) {
        canvas.setBold(true);
        canvas.println(Tab + headline);
        canvas.println(Tab);
        canvas.setBold(false);
    }
    const int total = int(people.size());
    int count = 0;
    for (const NameLearningRow& person : people) {
        // Checked before each person, so cancelling stops between entries, never inside one.
        if (!settings.keepGoing())
            break;
        // Progress on every fiftieth person.
        if (++count % 50 == 0)
            settings.progress(count, total);
        const LearningPhones phones = ProcessPhones(connection, person.familyId, person.indivId, areaCodes, defaultAreaCode);
        const LearningAddress address = GetCorrectAddress(connection, person.familyId, settings.priority);
        // An entry that would not fit on what is left of the page starts a new page.
        if (canvas.linesLeft() < LinesNeeded(allPhones, address))
            breakPage();
        // An international address prints its first line where a street would stand.
        const QString street = address.domestic ? address.address1 : address.intlAddress.section(QLatin1Char('\n'), 0, 0).trimmed();
        canvas.println(Tab + nameLine(person) + QStringLiteral("\tHome\t") + phones.home);
        canvas.println(Tab + street + QStringLiteral("\tWork\t") + phones.work);
        if (!address.address2.isEmpty()) {
            canvas.println(Tab + address.address2 + QStringLiteral("\tFax\t") + phones.fax);
            canvas.println(Tab + cityStateZip(address) + QStringLiteral("\tCell\t") + phones.cell);
        } else {
            // An international address leaves the city line blank.
            canvas.println(Tab + (address.domestic ? cityStateZip(address) : QString()) + QStringLiteral("\tFax\t") + phones.fax);
            canvas.println(QStringLiteral("\t\tCell\t") + phones.cell);
        }
        if (!phones.pager.isEmpty())
            canvas.println(QStringLiteral("\t\tPager\t") + phones.pager);
        if (!phones.other.isEmpty())
            canvas.println(QStringLiteral("\t\t") + phones.otherLabel + Tab + phones.other);
        canvas.println(Tab);
        // A page filled exactly by this entry breaks before the next.
        if (canvas.linesLeft() <= 0)
            breakPage();
    }
    // Reported even after a cancel, so the progress always ends at the total.
    settings.progress(total, total);
}

} // namespace qel::modules
