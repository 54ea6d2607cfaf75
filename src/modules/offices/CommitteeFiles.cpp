/*
 * Builds the text of the two committee files from database rows. SubCommitteesText reads every
 * committee first, then runs one members query per committee and appends its title, its member
 * lines and its non-empty leadership lines. OfficeRosterText reads each office's holders into
 * Holder values through holdersOf, then makes several passes over them: leaders, assistants,
 * everyone else, and last the standout groups that RosterChoices asks for. Each name line ends
 * with phoneColumns, so home and work phones fall under the tab-separated "Home" and "Work"
 * heading.
 */
#include "modules/offices/CommitteeFiles.h"

#include "core/schema/CommonNames.h"
#include "modules/offices/OfficeTerms.h"
#include "modules/offices/OfficeTexts.h"
#include "modules/printouts/TrimPhones.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace qel::modules {

using qel::core::schema::IndivIdField;
using qel::db::columnText;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::db::Trim;

namespace {

// Every line of both files ends in CR LF, blank lines included.
const QString End = QStringLiteral("\r\n");
const QString PhoneTab = QStringLiteral("\t");

// One holder row of an office, each text trimmed at both ends; termEnd is an invalid QDate when
// the stored value is empty or not ISO text.
struct Holder {
    QString first;
    QString goesBy;
    QString last;
    QString home;
    QString work;
    QString position;
    QDate termEnd;
};

std::vector<Holder> holdersOf(qel::db::Connection& connection, const QString& office)
{
    // Sorted by last name, then first name, then the office row's key, so a person holding several
    // positions in one office appears on consecutive rows.
    QSqlQuery rows = OfficeHoldersSelect(connection, office)
                         .column(QStringLiteral("i.First Name"))
                         .column(QStringLiteral("i.Goes By"))
                         .column(QStringLiteral("i.Last Name"))
                         .column(QStringLiteral("f.Home Phone"))
                         .column(QStringLiteral("i.Work Phone"))
                         .column(QStringLiteral("o.Position"))
                         .column(QStringLiteral("o.Term End"))
                         .orderBy(QStringLiteral("i.Last Name"))
                         .orderBy(QStringLiteral("i.First Name"))
                         .orderBy(QStringLiteral("o.Offices ID Num"))
                         .exec();
    std::vector<Holder> holders;
    while (rows.next())
        holders.push_back({columnText(rows, QStringLiteral("First Name"), Trim::BothEnds), columnText(rows, QStringLiteral("Goes By"), Trim::BothEnds),
                           columnText(rows, QStringLiteral("Last Name"), Trim::BothEnds), columnText(rows, QStringLiteral("Home Phone"), Trim::BothEnds),
                           columnText(rows, QStringLiteral("Work Phone"), Trim::BothEnds), columnText(rows, QStringLiteral("Position"), Trim::BothEnds),
                           QDate::fromString(rows.value(QStringLiteral("Term End")).toString(), Qt::ISODate)});
    return holders;
}

// True only for a standout position whose box is ticked; a standout whose box is clear is listed
// with the ordinary members instead. Example: with pastors ticked and emeritus clear, "Pastoral
// Sponsor" stands apart and "Emeritus" does not.
bool standsApart(const Holder& holder, const RosterChoices& choices)
{
    return (holder.position == QLatin1String("Pastoral Sponsor") && choices.pastors)
        || (holder.position == QLatin1String("Ex-Officio") && choices.exOfficio)
        || (holder.position == QLatin1String("Emeritus") && choices.emeritus);
}

QString phoneColumns(const QString& home, const QString& work)
{
    // Yields "\t<home>\t<work>" with both phones passed through TrimPhones; an empty phone still
    // gives its tab, so the columns stay aligned.
    return PhoneTab + TrimPhones(home) + PhoneTab + TrimPhones(work);
}

} // namespace

bool IsLeaderPosition(const QString& position)
{
    // Matches any non-empty substring of the joined text, so "Chair", "Head" and "Coordinator"
    // count as well as the full titles; the empty check is needed because every string contains
    // the empty string.
    return !position.isEmpty() && QStringLiteral("Co-LeaderCo-HeadCo-ChairCoordinatorCo-Teacher").contains(position);
}

bool IsAssistantPosition(const QString& position)
{
    static const QStringList assistants{"Assistant", "Associate", "Assistant Leader", "Associate Leader",
                                        "Associate Head", "Teaching Assistant", "Assistant Teacher"};
    // Exact, case-sensitive matches only, unlike the substring test for leaders.
    return assistants.contains(position);
}

QString SubCommitteesText(qel::db::Connection& connection, bool invertNames)
{
    struct Committee {
        QVariant id;
        QString title;
        QStringList leadership; // leader, pastor, secretary
    };
    // Per committee: its key for the members query, its title, and the leader, pastor and
    // secretary names in the order the captions below index.
    std::vector<Committee> committees;
    {
        // Read whole before the members are asked for: a server connection runs one statement at a time.
        Select select(connection, QStringLiteral("NomComID"));
        QSqlQuery rows = select.column(QStringLiteral("Comm ID Num"))
                             .column(QStringLiteral("Comm Title"))
                             .column(QStringLiteral("Leader"))
                             .column(QStringLiteral("Pastor"))
                             .column(QStringLiteral("Secretary"))
                             .orderBy(QStringLiteral("Comm Title"))
                             .orderBy(QStringLiteral("Comm ID Num"))
                             .exec();
        while (rows.next())
            committees.push_back({rows.value(QStringLiteral("Comm ID Num")), columnText(rows, QStringLiteral("Comm Title"), Trim::BothEnds),
                                  {columnText(rows, QStringLiteral("Leader"), Trim::BothEnds), columnText(rows, QStringLiteral("Pastor"), Trim::BothEnds),
                                   columnText(rows, QStringLiteral("Secretary"), Trim::BothEnds)}});
    }
    QString text;
    for (const Committee& committee : committees) {
        // A committee without members still gets its title and the blank lines that follow.
        text += committee.title + End + End;
        // Members whose person is gone are left out.
        Select select = CommitteeMembersSelect(connection, Select::Join::Inner);
        // The member key is selected so the sort order below can name it; members come in
        // member-key order.
        select.column(QStringLiteral("m.Comm Mem ID Num"))
            .where(Filter::where(QStringLiteral("m.Comm ID Num"), Op::Equal, committee.id));
        Query members(connection);
        members.setSelect(select);
        members.setSortOrder({QStringLiteral("Comm Mem ID Num")});
        members.open();
        // One line per member: the name built from Goes By and last name (inverted when asked),
        // then the two phone columns.
        for (members.first(); !members.eof(); members.next())
            text += HolderName(columnText(members, QStringLiteral("Goes By"), Trim::BothEnds), columnText(members, QStringLiteral("Last Name"), Trim::BothEnds),
                               invertNames)
                  + phoneColumns(columnText(members, QStringLiteral("Home Phone"), Trim::BothEnds), columnText(members, QStringLiteral("Work Phone"), Trim::BothEnds)) + End;
        text += End;
        // Same order as leadership; an empty name prints no caption line.
        const char* captions[] = {"Leader: ", "Pastor: ", "Secretary: "};
        for (int i = 0; i < 3; ++i)
            if (!committee.leadership[i].isEmpty())
                text += QString::fromLatin1(captions[i]) + committee.leadership[i] + End;
        // Two more CR LFs end each committee, leaving blank lines before the next title.
        text += End + End;
    }
    return text;
}

QString OfficeRosterText(qel::db::Connection& connection, const QStringList& offices, const RosterChoices& choices)
{
    QString text;
    for (const QString& office : offices) {
        // One holders query per office, in list order; an office without holders gets no title,
        // only the two closing line ends.
        const std::vector<Holder> holders = holdersOf(connection, office);
        if (!holders.empty()) {
            // The name column depends on useFirstName; EndOfTerm receives this holder's term end
            // and position.
            const auto nameLine = [&](const Holder& h) {
                return HolderName(choices.useFirstName ? h.first : h.goesBy, h.last, choices.invertNames)
                     + EndOfTerm(h.termEnd, h.position) + phoneColumns(h.home, h.work) + End;
            };
            text += office + End + End;
            // Standout names are collected first so they can be printed after the members;
            // emeritus names always use the first name, pastors and ex-officio always the Goes By
            // name, whatever useFirstName says.
            QStringList pastors, exOfficio, emeritus;
            for (const Holder& h : holders) {
                if (!standsApart(h, choices))
                    continue;
                if (h.position == QLatin1String("Emeritus"))
                    emeritus << h.first + QLatin1Char(' ') + h.last;
                else
                    (h.position == QLatin1String("Ex-Officio") ? exOfficio : pastors) << h.goesBy + QLatin1Char(' ') + h.last;
            }
            // heading records whether a column heading has been written for this office; the
            // leaders pass writes it once, using the position of the first leader found.
            bool heading = false;
            bool leaders = false;
            for (const Holder& h : holders) {
                if (!IsLeaderPosition(h.position))
                    continue;
                if (!heading)
                    text += h.position + QStringLiteral(":\tHome\tWork") + End;
                heading = leaders = true;
                text += nameLine(h);
            }
            if (leaders)
                text += End;
            bool assistants = false;
            for (const Holder& h : holders) {
                if (!IsAssistantPosition(h.position))
                    continue;
                assistants = true;
                // Each assistant gets its own position line, and only the first heading of the
                // office carries the "\tHome\tWork" columns. Example: no leaders and two
                // Assistants give "Assistant:\tHome\tWork", name, "Assistant:", name.
                text += h.position + (heading ? QStringLiteral(":") : QStringLiteral(":\tHome\tWork")) + End;
                heading = true;
                text += nameLine(h);
            }
            if (assistants)
                text += End;
            // Without leaders or assistants, the column heading stands alone above the member
            // lines.
            if (!leaders && !assistants)
                text += QStringLiteral("\tHome\tWork") + End;
            // Everyone the passes above did not list: members, participants, positions of no pass
            // ("Secretary", "Treasurer") and the standouts whose box is clear.
            for (const Holder& h : holders)
                if (!IsLeaderPosition(h.position) && !IsAssistantPosition(h.position) && !standsApart(h, choices))
                    text += nameLine(h);
            // Groups print in the order Ex-Officio, Emeritus, Pastor; each non-empty group starts
            // after a blank line, with one caption per name.
            for (const auto& [caption, names] : {std::pair{"Ex-Officio : ", &exOfficio}, {"Emeritus : ", &emeritus},
                                                 {"Pastor : ", &pastors}}) {
                if (names->isEmpty())
                    continue;
                text += End;
                for (const QString& name : *names)
                    text += QString::fromLatin1(caption) + name + End;
            }
        }
        text += End + End;
    }
    return text;
}

} // namespace qel::modules
