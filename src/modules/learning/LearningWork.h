#pragma once

// The learning rows' multi-row work and the lookups of the learning window, apart from its
// controls: a person's rows from a template, erasing an experience, the names already entered,
// the roster of a class and its marking. Values are always bound, so an experience, topic,
// teacher or response with an apostrophe ("Pastor's Class") works like any other; each change of
// more than one row is one transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
class Query;
} // namespace qel::db

namespace qel::modules {

// The five values a class is marked with. An empty date is a row without a date.
struct LearningValues {
    QString experience;
    QString topic;
    QString teacher;
    std::optional<QDate> date;
    QString response;
};

// A template's topic as a person's row copies it.
struct LearningTopic {
    QString topic;
    QString teacher;
    std::optional<QDate> date;
    int sequence = 0;
};

// The allowed responses of a template's "Response" memo, one a line, empty lines left out.
QStringList ResponseLines(const QString& memo);

// The template of an experience: its key and its responses memo; nothing when none is defined.
struct LearningTemplate {
    qint32 id = 0;
    QString response;
};
std::optional<LearningTemplate> FindTemplate(qel::db::Connection& connection, const QString& experience);
// The experiences of the templates in their order.
QStringList TemplateExperiences(qel::db::Connection& connection);
// The topics of a template in sequence order.
QList<LearningTopic> TemplateTopics(qel::db::Connection& connection, qint32 templateId);

// One learning row for `indivId` per topic of the experience's template, or one row with the
// experience alone when it has no topics (or no template). Returns the rows added. A refusal
// because the person is no longer on file names them `shownName`, as the window showed them.
int CreateEntryForEachTopic(qel::db::Connection& connection, qint32 indivId, const QString& experience,
                            const QString& shownName = {});
// A person's rows of one experience, or all of them; returns the rows deleted.
int DeleteLearningRows(qel::db::Connection& connection, qint32 indivId, const std::optional<QString>& experience);
// Every person's rows of an experience; the template and its topics stay.
int EraseExperience(qel::db::Connection& connection, const QString& experience);

// "Goes By" + " " + "Last Name" of the people with a row that holds all five values, in name order.
QStringList FindNamesAlreadyEntered(qel::db::Connection& connection, const LearningValues& values);

// The roster of one experience and topic, narrowed to a teacher and a date when chosen:
// "Last Name", "Goes By", "Indiv ID Num", "Suffix", "CL ID Num", in name order.
struct RosterChoice {
    LearningValues values;
    bool selectTeacher = false;
    bool selectDate = false;
};
void SetRosterStatement(qel::db::Connection& connection, qel::db::Query& roster, const RosterChoice& choice);

// Marks one roster row: the response always, the teacher and the date when saved (an empty date
// box empties the date). False when the row is gone.
struct RosterMark {
    QString response;
    std::optional<QString> teacher;
    std::optional<std::optional<QDate>> date;
};
bool MarkRosterRow(qel::db::Connection& connection, qint32 clId, const RosterMark& mark);

// What marking the roster of `choice` would replace in rows that hold it already: a response,
// and (when the date is saved) another date.
struct EarlierMarks {
    bool responses = false;
    bool dates = false;
    bool any() const { return responses || dates; }
};
EarlierMarks RosterEarlierMarks(qel::db::Connection& connection, const RosterChoice& choice, bool savesDate);

// Adds a person to the roster of an experience with a row per topic; false (nothing added) when
// the person already has rows of the experience.
bool AddNameToRoster(qel::db::Connection& connection, qint32 indivId, const QString& experience);

} // namespace qel::modules
