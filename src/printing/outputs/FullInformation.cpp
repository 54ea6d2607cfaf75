/*
 * Prints the "Full information" report, by family or by individual, as tabbed lines and memo
 * paragraphs on the run's canvas. FullInfo sets the margins and the first headline, then hands
 * control to FullInfoFrame::walk, which calls entry for each selected row. Each entry reads the
 * row's family number and gets that household from HouseholdRows, which loads family and member
 * records in batches rather than one query per entry. An entry prints a family block, then person
 * blocks (all members by family, only the row's person by individual), then the family comments
 * when allowed. Tab stops are cleared and set again by each block before it prints, so no block
 * relies on the stops another left behind.
 */
#include "printing/outputs/FullInformation.h"

#include "core/ProgramState.h"
#include "printing/outputs/FullInfoFrame.h"

#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PrintedPhones.h"

#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Connection.h"
#include "platform/db/HeldRows.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "core/DateTexts.h"
#include "members/envelopes/HouseholdAddress.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace qel::core;

namespace qel::printing {
using qel::core::schema::IndivIdField;
using qel::report::MemoBuffer;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// Right edge of every memo this report prints; the left edges differ (1.7 for the detail lists,
// 0.65 for comments).
constexpr double MemoRight = 8.0;

// A null value yields an empty string, and so does a name the record lacks, since Qt returns an
// invalid QVariant for it; callers treat empty as "not filled".
QString text(const QSqlRecord& row, const char* field)
{
    return row.value(QLatin1String(field)).toString().trimmed();
}

// A number of the household or the person as the run may show it (its confidentiality field
// beside it).
QString shownPhone(const QSqlRecord& row, const char* field, const char* confidential, bool overridePhones)
{
    // Any nonzero confidentiality value counts as confidential; ShownPhone and the run's override
    // decide what is printed then.
    return ShownPhone(text(row, field), row.value(QLatin1String(confidential)).toInt() != 0, overridePhones);
}

// Every cell is preceded by a tab, so an empty first cell only skips a stop. Example: {"", "Home
// Phone", "555-0100"} gives "\t\tHome Phone\t555-0100".
QString tabbed(std::initializer_list<QString> cells)
{
    QString line;
    for (const QString& cell : cells)
        line += QLatin1Char('\t') + cell;
    return line;
}

// Three stops at fixed places, then three more, each following the previous one with the given
// width.
void setFamilyStops(ReportCanvas& canvas)
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.5, 2.75));
    canvas.addTab(TabStop::at(0.65, 3.05));
    canvas.addTab(TabStop::at(4.15, 1.2));
    for (double width : {1.35, 0.65, 1.0})
        canvas.addTab(TabStop::following(width));
}

// The person stops; the date lines have their fifth stop further left.
void setPersonStops(ReportCanvas& canvas, bool dates)
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.5, 1.75));
    canvas.addTab(TabStop::at(0.65, 0.75));
    canvas.addTab(TabStop::at(1.45, 1.0));
    canvas.addTab(TabStop::at(3.1, 0.35));
    // The fifth stop holds the second value of each row. With dates true it sits at 4.1 instead of
    // 3.65, and it carries the User Date values.
    canvas.addTab(dates ? TabStop::at(4.1, 0.75) : TabStop::at(3.65, 0.75));
    canvas.addTab(TabStop::at(4.95, 0.85));
    canvas.addTab(TabStop::at(5.8, 1.5));
}

// The columns of a catalogued table but its pictures, which a printout of text has no use for
// and which may be large.
qel::db::Select withoutPictures(const qel::db::Connection& connection, const QString& table)
{
    qel::db::Select select(connection, table);
    // Only non-binary columns are selected. A table whose fields are all binary would yield a
    // Select with no columns.
    for (const qel::db::FieldDef& field : select.fromTable().fields)
        if (field.type != qel::db::FieldType::Binary)
            select.column(field.name);
    return select;
}

// A household as an entry prints it: the family's record and its people's in their order in the
// household.
struct HouseholdRecords {
    // Empty when the batch read found no family row for the number. entry then skips the family
    // block and the family comments, but still prints the people.
    std::optional<QSqlRecord> family;
    // Appended by read in Family Rank Order, then by person number, so members of equal rank keep
    // a fixed order.
    QList<QSqlRecord> people;
};

// The households the run reaches, each read with a batch of the households the run looks up after
// it rather than by a statement an entry; those behind the run are let go.
class HouseholdRows {
public:
    explicit HouseholdRows(PrintRunContext& run) : run_(run) {}

    // held_ gets the numbers of the families the run looks up next and read as its loader for a
    // batch.
    const HouseholdRecords& of(qint32 familyId)
    {
        return held_.get(familyId, run_.lookups().familiesAhead(), [this](const QList<qint32>& batch) { read(batch); });
    }

private:
    void read(const QList<qint32>& batch)
    {
        // Each read ends before the next begins (a server connection streams one result at a time).
        {
            qel::db::Select households = withoutPictures(run_.connection(), QStringLiteral("FamilyRecords"));
            QSqlQuery rows = qel::db::RowsByKey::where(households, schema::FamilyIdField, batch).exec();
            while (rows.next())
                held_[rows.value(schema::FamilyIdField).toInt()].family = rows.record();
        }
        qel::db::Select members = withoutPictures(run_.connection(), QStringLiteral("Individuals"));
        QSqlQuery rows = qel::db::RowsByKey::where(members, schema::FamilyIdField, batch)
                             .orderBy(QStringLiteral("Family Rank Order"))
                             .orderBy(schema::IndivIdField)
                             .exec();
        while (rows.next())
            held_[rows.value(schema::FamilyIdField).toInt()].people << rows.record();
    }

    PrintRunContext& run_;
    // Whole records, which may be long (comments): one batch is held, not the lookups' four.
    qel::db::HeldRows<HouseholdRecords, 1> held_;
};

class FullInfo {
public:
    FullInfo(PrintRunContext& run, bool byFamily)
        : run_(run), canvas_(run.canvas()), byFamily_(byFamily),
          frame_(run, FullInfoFrame::Layout{byFamily, run.choices().fullInfo.onePerPage, 1, 1})
    {
    }

    void print()
    {
        // Only the first three margins are set; the right margin is passed back unchanged.
        canvas_.setMargins(0.5, 0.65, 0.5, canvas_.rightMargin());
        run_.PrintFirstHeadline();
        frame_.walk([this] { entry(); });
    }

private:
    void entry()
    {
        const FullInfoChoices& options = run_.choices().fullInfo;
        // The family number comes from the run's current row; the household records are then
        // looked up by it, not read from the row.
        const qint32 familyId = run_.RowInt(QStringLiteral("Family ID Num"));
        // Set before anything is printed, because personBlock and the second half of familyBlock
        // replace these stops.
        setFamilyStops(canvas_);
        const HouseholdRecords& household = households_.of(familyId);
        const QSqlRecord* family = household.family ? &*household.family : nullptr;
        QList<QSqlRecord> people;
        QString heading;
        if (byFamily_) {
            heading = run_.RowText(QStringLiteral("Family Name"));
            people = household.people;
        } else {
            // By individual, only members whose number matches the row's are kept. If none
            // matches, the heading stays empty and no person block follows, but the family block
            // is still printed.
            const qint32 personId = run_.RowInt(schema::IndivIdField);
            for (const QSqlRecord& person : household.people)
                if (person.value(schema::IndivIdField).toInt() == personId)
                    people << person;
            if (!people.isEmpty())
                heading = FullInfoFormalName(people.first());
        }
        // Without a family record there is no family block, and the people's blocks print with no
        // heading above them.
        if (family)
            familyBlock(heading, *family);
        for (const QSqlRecord& person : people)
            personBlock(person);
        // Family comments need all four conditions: the by-family mode, a family record, the run's
        // option, and the group's right to read them.
        if (byFamily_ && family && options.familyComments && frame_.familyCommentsReadable())
            comments(text(*family, "Family Comments"));
    }

    void line(const QString& text) { frame_.line(text); }

    void familyBlock(const QString& heading, const QSqlRecord& family)
    {
        canvas_.setBold(true);
        canvas_.print(QLatin1Char('\t') + heading);
        canvas_.setBold(false);
        const bool overridePhones = run_.choices().directory.overridePhones;
        QString rest = tabbed({QString(), QStringLiteral("Home Phone"),
                               shownPhone(family, "Home Phone", "Home Phone Confidential", overridePhones)});
        // The map reference is added only when resMap is filled.
        if (!text(family, "resMap").isEmpty())
            rest += QStringLiteral("\tMap: ") + text(family, "resMap");
        line(rest);

        QStringList address;
        if (!text(family, "Label Text").isEmpty())
            address << text(family, "Label Text") + QStringLiteral(" (Label)");
        // The residence; a family without one shows the address it has abroad in its place.
        using qel::members::AddressKind;
        // Only the residence's first line and the address abroad are passed. AddressToPrint, in
        // VisitOrder, chooses which of the two is printed.
        const auto filled =
            qel::members::FilledAddresses::Of(text(family, "resAddress1"), {}, {}, text(family, "IntlAddress"));
        const auto shown = qel::members::AddressToPrint(filled, qel::members::VisitOrder);
        if (shown == AddressKind::Abroad) {
            address << qel::members::InternationalLines(text(family, "IntlAddress"));
        } else {
            address << text(family, "resAddress1");
            if (!text(family, "resAddress2").isEmpty())
                address << text(family, "resAddress2");
            // City, state and zip are joined with single spaces even when some are empty.
            address << text(family, "resCity") + QLatin1Char(' ') + text(family, "resState") + QLatin1Char(' ')
                           + text(family, "resZip");
            if (const auto country = qel::members::CountryLine(text(family, "resCountry")))
                address << *country;
        }
        const QString pairs[4][2] = {
            {QStringLiteral("Alt Phone"),
             shownPhone(family, "alt Home Phone", "alt Home Phone Confidential", overridePhones)},
            {QStringLiteral("Addrs Format"), text(family, "Address Format")},
            {QStringLiteral("Inc in Ch Dir"), FullInfoYesNo(family, QStringLiteral("Include Family in Directory"))},
            {QStringLiteral("Address for Dir"), text(family, "Address for Directory")},
        };
        // The number of rows is the larger of 4 and the address line count. QStringList::value
        // returns empty past the end, and the pairs fill only the first four rows. Example: 2
        // address lines give 4 rows, the last two holding only pairs; 6 lines give 6 rows, the
        // last two holding only address.
        for (int i = 0; i < std::max(4, int(address.size())); ++i)
            line(tabbed({QString(), address.value(i), i < 4 ? pairs[i][0] : QString(), i < 4 ? pairs[i][1] : QString()}));
        line(QString());

        canvas_.clearTabs();
        // Two stops for the caption-and-text lines below: a caption at 0.65, then a 6.0-wide text
        // column.
        canvas_.addTab(TabStop::at(0.65, 0.85));
        canvas_.addTab(TabStop::following(6.0));
        const bool mail = otherAddress(family, "mail", QStringLiteral("Mail Addrs:"));
        const bool alt = otherAddress(family, "alt", QStringLiteral("Alt Addrs:"));
        // The address abroad of a family that shows its residence above.
        const bool abroad = shown == AddressKind::Residence && filled.abroad;
        // Printed only when the residence was shown above and an address abroad is filled, so the
        // address abroad never appears twice.
        if (abroad)
            line(tabbed({QStringLiteral("Intl Addrs:"),
                         qel::members::InternationalLines(text(family, "IntlAddress")).join(QStringLiteral(", ")) + QLatin1Char('.')}));
        // The empty line follows only when at least one of these lines was printed.
        if (mail || alt || abroad)
            line(QString());
    }

    bool otherAddress(const QSqlRecord& family, const char* kind, const QString& caption)
    {
        // Field names are the kind prefix plus a suffix, e.g. "mailAddress1" or "altCity".
        const auto field = [&](const char* name) { return family.value(QLatin1String(kind) + QLatin1String(name)).toString().trimmed(); };
        // Without a first address line, nothing is printed and false is returned, whatever the
        // other fields hold.
        if (field("Address1").isEmpty())
            return false;
        QStringList parts{field("Address1")};
        for (const QString& part : {field("Address2"), qel::members::CityStateZip(field("City"), field("State"), field("Zip")),
                                    qel::members::CountryLine(field("Country")).value_or(QString())})
            if (!part.isEmpty())
                parts << part;
        // Empty parts are dropped; the rest are joined by ", " and end in ". ", followed by the
        // map reference when one is filled.
        QString address = parts.join(QStringLiteral(", ")) + QStringLiteral(". ");
        if (!field("Map").isEmpty())
            address += QStringLiteral("Map: ") + field("Map");
        line(tabbed({caption, address}));
        return true;
    }

    void personBlock(const QSqlRecord& p)
    {
        const FullInfoChoices& options = run_.choices().fullInfo;
        const auto caption = [](int field) { return Program().GlobalPreferences.UserFieldCaptions(field); };
        const auto date = [&p](const char* field) { return FullInfoDate(p, QLatin1String(field)); };
        const auto yesNo = [&p](const char* field) { return FullInfoYesNo(p, QLatin1String(field)); };
        const auto phone = [&](size_t at) {
            // Indices 0 to 4 are the work, fax, cell, pager and other numbers, in the order of the
            // rows below.
            return shownPhone(p, MemberPhoneFields[at].number, MemberPhoneFields[at].confidential,
                              run_.choices().directory.overridePhones);
        };
        setPersonStops(canvas_, false);
        canvas_.setUnderline(true);
        // By family the underlined title is the person's formal name; by individual it is a fixed
        // caption, the name being the entry's heading.
        canvas_.print(QLatin1Char('\t') + (byFamily_ ? FullInfoFormalName(p) : QStringLiteral("Personal & Church-related Info")));
        canvas_.setUnderline(false);
        line(tabbed({QString(), QString(), QStringLiteral("Age"), FullInfoAge(p, run_.choices().today),
                     QStringLiteral("Mem Stat"), text(p, "Membership Status")}));
        const auto row = [&](const QString& a, const QString& av, const QString& b, const QString& bv,
                             const QString& c, const QString& cv) { line(tabbed({QString(), a, av, b, bv, c, cv})); };
        row(QStringLiteral("Goes By"), text(p, "Goes By"), QStringLiteral("Sex"), text(p, "Gender"),
            QStringLiteral("E-Mail"), text(p, "EMail Address"));
        row(QStringLiteral("Work"), phone(0), QStringLiteral("Mar"), text(p, "Marital Status"),
            QStringLiteral("QComm"), text(p, "Quick Comments"));
        row(QStringLiteral("Fax"), phone(1), QStringLiteral("Fam"), text(p, "Family Status"),
            QStringLiteral("ID Num"), text(p, "ID Num"));
        row(QStringLiteral("Cell"), phone(2), QStringLiteral("News"), yesNo("Get Newsletter"),
            QStringLiteral("Join Meth"), text(p, "Joining Method"));
        row(QStringLiteral("Pager"), phone(3), QStringLiteral("Dir"), yesNo("Include in Directory"),
            QStringLiteral("Join Spec"), text(p, "Joining Specifics"));
        row(text(p, "Other Phone Label"), phone(4), QStringLiteral("RegAtt"), yesNo("Regular Attender"),
            QStringLiteral("Affiliation"), text(p, "Affiliation"));
        // From here on the rows carry dates, so the fifth stop moves.
        setPersonStops(canvas_, true);
        // Any true "Retired" value adds " (R)" after the occupation.
        const QString retired = p.value(QStringLiteral("Retired")).toBool() ? QStringLiteral(" (R)") : QString();
        row(QStringLiteral("Birth"), date("Birth"), caption(TPreferences::ufUserDate1), date("User Date 1"),
            QStringLiteral("SS Class"), text(p, "SS Dept"));
        row(QStringLiteral("Anniv"), date("Anniversary"), caption(TPreferences::ufUserDate2), date("User Date 2"),
            QStringLiteral("Occupation"), text(p, "Occupation") + retired);
        row(QStringLiteral("Bapt"), date("Baptism"), caption(TPreferences::ufUserDate3), date("User Date 3"),
            caption(TPreferences::ufUser3), text(p, "User 3"));
        row(QStringLiteral("Join"), date("Joining"), caption(TPreferences::ufUserDate4), date("User Date 4"),
            caption(TPreferences::ufUser4), text(p, "User 4"));
        line(tabbed({QString(), QString(), QString(), QStringLiteral("Last Visit"), date("Last Visit"),
                     QStringLiteral("Last Upd"), date("Last Update")}));

        using List = PersonLookups::DetailList;
        const struct {
            bool ticked;
            List list;
            QString caption;
        } lists[] = {
            {options.offices, List::Offices, QStringLiteral("Offices:")},
            {options.talents, List::Talents, QStringLiteral("Talents:")},
            {options.activities, List::Activities, QStringLiteral("Activities:")},
            {options.user1, List::User1, caption(TPreferences::ufUser1) + QLatin1Char(':')},
            {options.user2, List::User2, caption(TPreferences::ufUser2) + QLatin1Char(':')},
        };
        const qint32 personId = p.value(IndivIdField).toInt();
        // The lists print in this order; a list is skipped when its option is off or the person
        // has no items in it.
        for (const auto& list : lists) {
            if (!list.ticked)
                continue;
            const QStringList items = run_.lookups().detailItems(list.list, personId);
            if (items.isEmpty())
                continue;
            // The page check comes before the caption, so the caption and the first memo line
            // start on the same page.
            run_.CheckPageBreak();
            // Two tabs put the caption on the second stop of the date stop set.
            canvas_.print(QStringLiteral("\t\t") + list.caption);
            // The items are joined whole: a long list is never cut.
            MemoBuffer memo(items.join(QStringLiteral(", ")), 1.7, MemoRight);
            printAcrossPages(memo);
        }
        // An empty line ends every person block, before the comments.
        line(QString());
        if (options.personComments && frame_.personCommentsReadable())
            comments(text(p, "Comments"));
    }

    // The comments as a memo; what does not fit on the page goes on after a page break and an
    // empty line. The text is printed whole, however long.
    void comments(const QString& comments)
    {
        // An empty comment prints nothing: no page check and no empty line.
        if (comments.isEmpty())
            return;
        run_.CheckPageBreak();
        MemoBuffer memo(comments, 0.65, MemoRight);
        printAcrossPages(memo);
        line(QString());
    }

    void printAcrossPages(MemoBuffer& memo) { frame_.printAcrossPages(memo); }

    PrintRunContext& run_;
    ReportCanvas& canvas_;
    const bool byFamily_;
    FullInfoFrame frame_;
    HouseholdRows households_{run_};
};

} // namespace

// Title, middle name and suffix are skipped when empty. Example: "Dr.", "Ann", "", "Lee", "Jr."
// gives "Dr. Ann Lee Jr.".
QString FullInfoFormalName(const QSqlRecord& person)
{
    QString name;
    if (!text(person, "Title").isEmpty())
        name += text(person, "Title") + QLatin1Char(' ');
    // The space follows the first name even when it is empty.
    name += text(person, "First Name") + QLatin1Char(' ');
    if (!text(person, "Middle Name").isEmpty())
        name += text(person, "Middle Name") + QLatin1Char(' ');
    name += text(person, "Last Name");
    if (!text(person, "Suffix").isEmpty())
        name += QLatin1Char(' ') + text(person, "Suffix");
    return name;
}

QString FullInfoAge(const QSqlRecord& person, const QDate& today)
{
    // The age is computed against the start of the run's date.
    return AgeInYears(StoredDate(person.value(QStringLiteral("Birth"))), today.startOfDay());
}

QString FullInfoDate(const QSqlRecord& person, const QString& field)
{
    return DateToDisplayText(StoredDate(person.value(field)));
}

QString FullInfoYesNo(const QSqlRecord& person, const QString& field)
{
    // A null or missing field converts to false, giving "No".
    return person.value(field).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Each call builds a new FullInfo, so no held household records outlive the call.
void PrintFullInfoByFamily(PrintRunContext& run) { FullInfo(run, true).print(); }
void PrintFullInfoByIndividual(PrintRunContext& run) { FullInfo(run, false).print(); }

} // namespace qel::printing
