#pragma once

// The learning printouts: a person's learning (a table, or with comments), the templates (all,
// one experience, one topic, with or without notes) and the names by experience (columns, or with
// comments). Each draws rows it is given on the canvas, so that the window and the tests print
// the same pages. Long texts (comments, notes, responses) print whole, wrapped, across pages.

#include "modules/learning/LearningWork.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
} // namespace qel::report

namespace qel::modules {

// One learning row as printed.
struct LearningRow {
    qint32 clId = 0;
    QString experience, topic, teacher;
    std::optional<QDate> date;
    QString response, comments;
};

// A template with its topics (each topic's "Comments" are its notes).
struct TemplatePrintRow {
    QString experience;
    QString response;  // the memo, one response a line
    struct Topic {
        LearningTopic topic;
        QString notes;
    };
    QList<Topic> topics;
};

// A person's row of the names-by-experience list.
struct NameLearningRow {
    QString lastName, goesBy;
    qint32 familyId = 0;
    qint32 indivId = 0;
    LearningRow row;
};

// What every learning printout shares: the report font, the headline of the pages, every n-th row
// shaded with the workstation's percentage, and whether the run goes on.
struct LearningPrintSettings {
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    QString headline;
    int shadeEvery = 2;
    int shadePercent = 10;
    qel::report::ReportRun* run = nullptr;
};

// The shading rule of the row lists: with the counter started at 1, every n-th row is shaded.
class ShadeCounter {
public:
    explicit ShadeCounter(int every) : every_(every) {}
    // A page break starts it again from 0, a new list from 1.
    void restart(int counter) { counter_ = counter; }
    // Whether the next row is shaded.
    bool nextRow();

private:
    int every_;
    int counter_ = 1;
};

// The columns of the names-by-experience list and whether they fit on a portrait page.
struct LearningColumns {
    bool topic = true, teacher = true, date = true, response = true;
};
struct ColumnFit {
    bool allFieldsSelected = false;
    bool fitsPortrait = false;
    double width = 0;
};
ColumnFit CheckForSelectedFields(const LearningColumns& columns);

// The list of the responses of a template memo, for print: joined with ", ".
QString ResponsesText(const QString& memo);

// ---- reading
// A person's rows, of one experience or all, in the order of the named index of Learning.
QList<LearningRow> PersonLearningRows(qel::db::Connection& connection, qint32 indivId,
                                      const std::optional<QString>& experience);
// Every template in experience order, or the one of `experience`.
QList<TemplatePrintRow> LoadTemplates(qel::db::Connection& connection, const std::optional<QString>& experience = {});
// The people with rows of one experience, narrowed by the values that are not empty (topic,
// teacher, date, response). `perRow`: one entry per learning row ordered by name, date and
// topic; otherwise one entry per person, ordered by name.
struct ExperienceQuery {
    QString experience, topic, teacher, response;
    std::optional<QDate> date;
};
QList<NameLearningRow> NamesByExperience(qel::db::Connection& connection, const ExperienceQuery& query, bool perRow);

// ---- printing
// `name` is the person's "Goes By" + " " + "Last Name"; `experience` the one chosen (else all).
void PrintIndividual(qel::report::ReportCanvas& canvas, const QString& name, const std::optional<QString>& experience,
                     const QList<LearningRow>& rows, const LearningPrintSettings& settings);
void PrintIndividualWithComments(qel::report::ReportCanvas& canvas, const QString& name,
                                 const std::optional<QString>& experience, const QList<LearningRow>& rows,
                                 const LearningPrintSettings& settings);
void PrintAllExperiences(qel::report::ReportCanvas& canvas, const QList<TemplatePrintRow>& templates,
                         const LearningPrintSettings& settings, bool withNotes);
void PrintSpecificExperience(qel::report::ReportCanvas& canvas, const TemplatePrintRow& experience,
                             const LearningPrintSettings& settings, bool withNotes);
void PrintSpecificTopic(qel::report::ReportCanvas& canvas, const TemplatePrintRow& experience, const QString& topic,
                        const LearningPrintSettings& settings);
// Portrait unless the columns do not fit (see CheckForSelectedFields); the page is the canvas's.
void PrintNamesByExperience(qel::report::ReportCanvas& canvas, const QList<NameLearningRow>& rows,
                            const LearningColumns& columns, const LearningPrintSettings& settings);
void PrintNamesByExperienceWithComments(qel::report::ReportCanvas& canvas, const QList<NameLearningRow>& rows,
                                        const LearningPrintSettings& settings);

} // namespace qel::modules
