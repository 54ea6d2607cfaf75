/*
 * Reads and changes the learning records. It finds an experience's template and its topics, copies
 * a template's topics into one person's learning rows, deletes a person's or an experience's rows,
 * and builds, marks and checks the roster of people who share one experience and topic. Each
 * public writer opens a transaction and commits it only at its end. The shared appendTopicRows
 * inserts first and then checks the person and repeated topics, throwing before that commit.
 * Filters are built from field names, with an "l." prefix where Learning is joined to Individuals.
 */
#include "modules/learning/LearningWork.h"

#include "core/rules/RowRepeats.h"
#include "core/rules/TextKeys.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;

namespace {

const QString Learning = QStringLiteral("Learning");
using qel::core::schema::IndivIdField;
const QString ExperienceField = QStringLiteral("Experience");
// Both LearningTM and LearningTD carry this field, which keys each template's topics to it.
const QString TemplateIdField = QStringLiteral("Learn TM ID Num");

// Assumes the schema catalogue holds a Learning table, since the found definition is dereferenced
// directly.
const qel::db::TableDef& learningDef() { return *qel::core::schema::findTable(Learning); }

QVariant dateValue(const std::optional<QDate>& date) { return date ? QVariant(*date) : QVariant(); }

// Accepts a stored QDate, or text whose first ten characters are an ISO yyyy-MM-dd date, so a
// trailing time part is ignored; null or unparsable values give no date.
std::optional<QDate> storedLearningDate(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                         : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// A date condition on `field`: an empty date matches the rows without one.
Filter dateIs(const QString& field, const std::optional<QDate>& date)
{
    return date ? Filter::where(field, Op::Equal, *date) : Filter::where(field, Op::IsEmpty);
}

// The learning rows of a roster; `table` prefixes the field names ("l." in a join).
Filter rosterRows(const RosterChoice& choice, const QString& table)
{
    // Experience and topic always narrow the rows; teacher and date are added only when the choice
    // selects them, so an unselected teacher matches any teacher.
    Filter rows = Filter::where(table + QStringLiteral("Experience"), Op::Equal, choice.values.experience)
                  && Filter::where(table + QStringLiteral("Topic"), Op::Equal, choice.values.topic);
    if (choice.selectTeacher)
        rows = rows && Filter::where(table + QStringLiteral("Teacher"), Op::Equal, choice.values.teacher);
    if (choice.selectDate)
        rows = rows && dateIs(table + QStringLiteral("Date"), choice.values.date);
    return rows;
}

// One person's rows of one experience, used both to delete them and to test whether the person is
// already on that roster.
qel::db::RowSet personRows(qel::db::Connection& connection, qint32 indivId, const QString& experience)
{
    return qel::db::RowSet(connection, learningDef(),
                           Filter::where(IndivIdField, Op::Equal, indivId)
                               && Filter::where(ExperienceField, Op::Equal, experience));
}

// Appends the template's rows for one person, a topic the template lists twice once; the caller
// holds the transaction. Refused, undone with it, when the person is no longer on file or already
// has a row of one of the topics (`shownName` names them as the window showed them).
int appendTopicRows(qel::db::Connection& connection, qint32 indivId, const QString& experience,
                    const QString& shownName = {})
{
    // A missing template gives no topics, which leads to the single topic-less row below.
    const std::optional<LearningTemplate> found = FindTemplate(connection, experience);
    QList<LearningTopic> topics = found ? TemplateTopics(connection, found->id) : QList<LearningTopic>();
    QSet<QString> keys;
    // Drops a topic whose TextKey equals an earlier one's, keeping the first in the Sequence order
    // TemplateTopics returns.
    topics.removeIf([&keys](const LearningTopic& topic) {
        const QString key = qel::core::TextKey(topic.topic);
        if (keys.contains(key))
            return true;
        keys.insert(key);
        return false;
    });
    qel::db::BulkAppend rows(connection, learningDef(),
                             {IndivIdField, ExperienceField, QStringLiteral("Topic"), QStringLiteral("Teacher"),
                              QStringLiteral("Date"), QStringLiteral("Sequence")});
    // With no topics the person still gets one row of the experience, with topic, teacher, date
    // and sequence all empty.
    if (topics.isEmpty()) {
        rows.append({indivId, experience, QVariant(), QVariant(), QVariant(), QVariant()});
        topics.append(LearningTopic{}); // checked below as a row without a topic
    } else {
        for (const LearningTopic& topic : std::as_const(topics))
            rows.append({indivId, experience, topic.topic, topic.teacher, dateValue(topic.date), topic.sequence});
    }
    const int added = rows.finish();
    // Checked after the rows went in, as a post checks its row: the transaction holds the person.
    if (const auto gone = qel::core::PersonGoneRefusal(connection, indivId, shownName))
        throw qel::core::OwnerGoneError(*gone);
    // Every appended topic is checked, including the empty one added for a template without
    // topics, and a refusal throws before the caller can commit.
    for (const LearningTopic& topic : std::as_const(topics))
        if (const auto repeat = qel::core::RepeatedLearningRefusal(connection, indivId, experience, topic.topic))
            throw qel::db::ValidationError(*repeat);
    return added;
}

} // namespace

// Splits on CRLF, CR or LF, trims each line and drops blank ones; for example "Yes\r\n\r\n No "
// gives "Yes" and "No".
QStringList ResponseLines(const QString& memo)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : memo.split(breaks))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// When several templates share the experience, the one with the lowest template id is returned,
// with its response memo.
std::optional<LearningTemplate> FindTemplate(qel::db::Connection& connection, const QString& experience)
{
    const QString responseField = QStringLiteral("Response");
    // Written out: an empty experience finds only a template of an empty one, never one without.
    Select select(connection, QStringLiteral("LearningTM"));
    select.column(TemplateIdField).column(responseField);
    select.whereSql(select.sql(ExperienceField) + QStringLiteral(" = ?"), {experience}).orderBy(TemplateIdField);
    QSqlQuery row = select.exec();
    if (!row.next())
        return std::nullopt;
    return LearningTemplate{row.value(TemplateIdField).toInt(), row.value(responseField).toString()};
}

// Lists each template's experience, trimmed, ordered by the stored text and then template id;
// repeated experiences are kept.
QStringList TemplateExperiences(qel::db::Connection& connection)
{
    // In the stored order of the names, not the case-blind order of a sort order.
    Select select(connection, QStringLiteral("LearningTM"));
    QSqlQuery rows = select.column(ExperienceField).orderBy(ExperienceField).orderBy(TemplateIdField).exec();
    QStringList experiences;
    while (rows.next())
        experiences << rows.value(ExperienceField).toString().trimmed();
    return experiences;
}

// Topics come back in Sequence order, ties broken by the topic's own id, with texts trimmed and
// stored dates read by storedLearningDate.
QList<LearningTopic> TemplateTopics(qel::db::Connection& connection, qint32 templateId)
{
    const QString topicField = QStringLiteral("Topic");
    const QString teacherField = QStringLiteral("Teacher");
    const QString dateField = QStringLiteral("Date");
    const QString sequenceField = QStringLiteral("Sequence");
    Select select(connection, QStringLiteral("LearningTD"));
    select.column(topicField)
        .column(teacherField)
        .column(dateField)
        .column(sequenceField)
        .column(QStringLiteral("Learn TD ID Num"));
    select.where(Filter::where(TemplateIdField, Op::Equal, templateId));
    Query rows(connection);
    rows.setSelect(select);
    rows.setSortOrder({sequenceField, QStringLiteral("Learn TD ID Num")});
    rows.open();
    QList<LearningTopic> topics;
    for (rows.first(); !rows.eof(); rows.next())
        topics.append({rows.value(topicField).toString().trimmed(), rows.value(teacherField).toString().trimmed(),
                       storedLearningDate(rows.value(dateField)), rows.value(sequenceField).toInt()});
    return topics;
}

// Runs appendTopicRows inside its own transaction and commits only when no refusal was thrown;
// returns the number of rows added.
int CreateEntryForEachTopic(qel::db::Connection& connection, qint32 indivId, const QString& experience,
                            const QString& shownName)
{
    qel::db::Transaction work(connection);
    const int added = appendTopicRows(connection, indivId, experience, shownName);
    work.commit();
    return added;
}

// Without an experience every learning row of the person is removed, with one only that
// experience's rows; returns the count removed.
int DeleteLearningRows(qel::db::Connection& connection, qint32 indivId, const std::optional<QString>& experience)
{
    qel::db::Transaction work(connection);
    const int removed = experience ? personRows(connection, indivId, *experience).remove()
                                   : qel::db::RowSet(connection, learningDef(), Filter::where(IndivIdField, Op::Equal, indivId)).remove();
    work.commit();
    return removed;
}

// Removes every person's learning rows of the experience; only the Learning table is touched, so
// the templates stay.
int EraseExperience(qel::db::Connection& connection, const QString& experience)
{
    qel::db::Transaction work(connection);
    const int removed =
        qel::db::RowSet(connection, learningDef(), Filter::where(ExperienceField, Op::Equal, experience)).remove();
    work.commit();
    return removed;
}

// Names the people with a row matching all five values exactly, an empty date matching rows
// without one. Each name is "Goes By Last Name", ordered by last name then goes-by, and a person
// appears once for each matching row.
QStringList FindNamesAlreadyEntered(qel::db::Connection& connection, const LearningValues& values)
{
    qel::db::Select select(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    select.join(Learning, QStringLiteral("l"), IndivIdField, QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Last Name"))
        .where(Filter::where(QStringLiteral("l.Experience"), Op::Equal, values.experience)
               && Filter::where(QStringLiteral("l.Topic"), Op::Equal, values.topic)
               && Filter::where(QStringLiteral("l.Teacher"), Op::Equal, values.teacher)
               && dateIs(QStringLiteral("l.Date"), values.date)
               && Filter::where(QStringLiteral("l.Response"), Op::Equal, values.response));
    qel::db::Query names(connection);
    names.setSelect(select);
    names.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    names.open();
    QStringList found;
    const int goesBy = names.requireField(QStringLiteral("Goes By"));
    const int lastName = names.requireField(QStringLiteral("Last Name"));
    for (int row = 0; row < names.recordCount(); ++row)
        found << names.valueAt(row, goesBy).toString().trimmed() + QLatin1Char(' ')
                     + names.valueAt(row, lastName).toString().trimmed();
    return found;
}

// Reopens roster on a fresh join of people to their learning rows. It is closed first so its
// statement can be replaced, and each row carries the CL ID Num that MarkRosterRow updates.
void SetRosterStatement(qel::db::Connection& connection, qel::db::Query& roster, const RosterChoice& choice)
{
    const Filter where = rosterRows(choice, QStringLiteral("l."));
    qel::db::Select select(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    select.join(Learning, QStringLiteral("l"), IndivIdField, QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Suffix"))
        .column(QStringLiteral("l.CL ID Num"))
        .where(where);
    roster.close();
    roster.setSelect(select);
    // Ordered in the statement itself: the search box finds the nearest name in this order.
    roster.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    roster.open();
}

// Response is always written; teacher and date only when the mark carries them, with an empty date
// written as null. Returns true when at least one row was updated.
bool MarkRosterRow(qel::db::Connection& connection, qint32 clId, const RosterMark& mark)
{
    qel::db::Assignments set{{QStringLiteral("Response"), mark.response}};
    if (mark.teacher)
        set.append({QStringLiteral("Teacher"), *mark.teacher});
    if (mark.date)
        set.append({QStringLiteral("Date"), dateValue(*mark.date)});
    return qel::db::RowSet(connection, learningDef(), Filter::where(QStringLiteral("CL ID Num"), Op::Equal, clId))
               .update(set)
           > 0;
}

// Reports whether the roster already holds any response and, when dates are saved, any row whose
// date differs from the chosen one. With an empty chosen date, for example, every row that has a
// date counts. No prefix is used because no join is made.
EarlierMarks RosterEarlierMarks(qel::db::Connection& connection, const RosterChoice& choice, bool savesDate)
{
    const Filter roster = rosterRows(choice, QString());
    const auto holds = [&](const Filter& what) {
        return qel::db::RowSet(connection, learningDef(), roster && what).count() > 0;
    };
    EarlierMarks marks;
    marks.responses = holds(Filter::where(QStringLiteral("Response"), Op::IsNotEmpty));
    marks.dates = savesDate && holds(!dateIs(QStringLiteral("Date"), choice.values.date));
    return marks;
}

// Returns false when the person already has any row of the experience; that early return leaves
// the transaction uncommitted. Otherwise it appends the template's rows with no shown name.
bool AddNameToRoster(qel::db::Connection& connection, qint32 indivId, const QString& experience)
{
    qel::db::Transaction work(connection);
    if (personRows(connection, indivId, experience).count() > 0)
        return false;
    appendTopicRows(connection, indivId, experience);
    work.commit();
    return true;
}

} // namespace qel::modules
