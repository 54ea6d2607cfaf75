#pragma once

// The two printouts of a worship event, both landscape: the flow sheet (the order of service with
// running times and the crew's notes) and the personnel list (who takes part, with phones and a
// column to tick when they are confirmed and reminded).

#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
struct PageSetup;
} // namespace qel::report

namespace qel::modules {

// Letter paper turned sideways, as both printouts are drawn.
qel::report::PageSetup WorshipPage();

struct WorshipFont {
    QString name = QStringLiteral("Times New Roman");
    double size = 12;
};

// Whether any element of the event names a deacon: the flow sheet then has a deacon column.
bool EventNamesDeacon(qel::db::Connection& connection, qint32 eventId);

// The flow sheet of event `eventId` from the running times as stored (the window stores fresh
// ones first): a title block, the elements in element order, the event's comments at the end;
// each page repeats the heading and is numbered at its foot.
void PrintFlowSheet(qel::report::ReportCanvas& canvas, qel::report::ReportRun* run, qel::db::Connection& connection,
                    qint32 eventId, const WorshipFont& font = {});

// Every n-th line of a section is shaded: counting from 1, the line whose count reaches the
// frequency is shaded and the count starts again.
class LineShading {
public:
    LineShading(bool on, int frequency) : on_(on), frequency_(frequency) {}
    // Whether the next line is shaded; counts it.
    bool nextLine();
    // A new section counts from 1 again.
    void restart() { counter_ = 1; }

private:
    bool on_;
    int frequency_;
    int counter_ = 1;
};

struct PersonnelChoices {
    bool individuals = true;
    bool groupsLeaders = true;
    bool praiseTeam = true;
    bool useShading = true;
    int shadePercent = 10;
    int frequency = 2;
    WorshipFont font;
};

// The group names among the event's elements, sorted, each once.
QStringList ParticipatingGroups(qel::db::Connection& connection, qint32 eventId);

void PrintPersonnelList(qel::report::ReportCanvas& canvas, qel::report::ReportRun* run,
                        qel::db::Connection& connection, qint32 eventId, const PersonnelChoices& choices);

} // namespace qel::modules
