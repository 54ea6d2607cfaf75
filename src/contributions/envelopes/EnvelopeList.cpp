/*
 * Builds envelope-number printouts from the Individuals table. EnvelopeNumberRows reads every
 * person whose envelope number is above zero, ordered by name or by number. The resulting rows
 * then go to either DrawEnvelopeNumberList or DrawEnvelopeNumberLabels. The list prints one line
 * per person and starts a new titled page when the canvas runs out of lines. The labels are placed
 * column by column, three columns of ten per page, with each position computed by
 * EnvelopeLabelPlace.
 */
#include "contributions/envelopes/EnvelopeList.h"

#include "members/envelopes/AddressSheets.h"
#include "members/envelopes/LabelLines.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

namespace qel::contributions {

using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// Thirty labels per page, filled down each column before moving right.
constexpr int LabelColumns = 3;
constexpr int LabelRows = 10;
constexpr double ListLeft = 0.65;

void startListPage(ReportCanvas& canvas, const QString& title, bool bold)
{
    canvas.home();
    canvas.setBold(bold);
    canvas.printLeft(ListLeft, title);
    canvas.setBold(false);
    canvas.newLine();
    canvas.newLine();
}

} // namespace

// trimmed() drops the trailing space when Suffix is empty. For example, "Smith", "Ann" and "" give
// "Smith, Ann".
QString tEnvNumRow::Name() const
{
    return (LastName + QStringLiteral(", ") + FirstName + QLatin1Char(' ') + Suffix).trimmed();
}

QList<tEnvNumRow> EnvelopeNumberRows(qel::db::Connection& connection, bool alphabetical)
{
    qel::db::Select s(connection, QStringLiteral("Individuals"));
    s.column(QStringLiteral("Env Num"))
        .column(QStringLiteral("Last Name"))
        .column(QStringLiteral("First Name"))
        .column(QStringLiteral("Suffix"))
        .where(qel::db::Filter::where(QStringLiteral("Env Num"), qel::db::Op::Greater, 0));
    qel::db::Query people(connection);
    people.setSelect(s);
    // The index name alone decides the row order: by last and first name when alphabetical,
    // otherwise by envelope number.
    people.setIndexName(alphabetical ? QStringLiteral("Last Name and First Name Order") : QStringLiteral("Env Num Order"));
    people.open();
    QList<tEnvNumRow> rows;
    for (people.first(); !people.eof(); people.next())
        rows << tEnvNumRow{qint32(people.fieldByName(QStringLiteral("Env Num")).asInteger()),
                           people.value(QStringLiteral("Last Name")).toString(),
                           people.value(QStringLiteral("First Name")).toString(),
                           people.value(QStringLiteral("Suffix")).toString()};
    return rows;
}

void DrawEnvelopeNumberList(ReportCanvas& canvas, const QList<tEnvNumRow>& rows, const QDate& today)
{
    canvas.setMargins(0.65, 0.5, ListLeft, 0.5);
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.clearTabs();
    // The first tab right-aligns the number near the left edge; the second places the name.
    canvas.addTab(TabStop::at(0.65, 0.5, Justify::Right));
    canvas.addTab(TabStop::at(1.3, 4));
    startListPage(canvas, QStringLiteral("Envelope Number List as of ") + qel::text::shortDateText(today), true);
    for (const tEnvNumRow& row : rows) {
        canvas.println(QLatin1Char('\t') + QString::number(row.EnvNum) + QLatin1Char('\t') + row.Name());
        // The check follows each printed line. Continuation pages get a plain title carrying the
        // page number.
        if (canvas.linesLeft() < 1) {
            canvas.newPage();
            startListPage(canvas, QStringLiteral("Envelope Number List, page %1").arg(canvas.pageNumber()), false);
        }
    }
}

// Example: index 12 gives onPage 12, column 1, row 2, so x = offsetLeft + 2.9 and y = offsetTop +
// 2.75, on page 0. Index 30 gives page 1, column 0, row 0.
tEnvLabelPlace EnvelopeLabelPlace(int index, double offsetLeft, double offsetTop)
{
    const int onPage = index % (LabelColumns * LabelRows);
    const int column = onPage / LabelRows;
    const int row = onPage % LabelRows;
    return {index / (LabelColumns * LabelRows), offsetLeft + 0.15 + column * 2.75, offsetTop + 0.75 + row * 1.0};
}

void DrawEnvelopeNumberLabels(ReportCanvas& canvas, const QList<tEnvNumRow>& rows, double offsetLeft, double offsetTop)
{
    canvas.setMargins(0, 0, 0, 0);
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0, 3.75));
    canvas.addTab(TabStop::at(2.05, 0.75));
    // The labels lie where the 3-up labels of the name printouts do.
    constexpr qel::members::LabelGeometry threeUp = qel::members::LabelGeometryOf(qel::members::LabelStock::ThreeUp);
    qel::members::KeepLinesOnLabel(canvas, threeUp.labelRight(0) - threeUp.firstX);
    for (int i = 0; i < rows.size(); ++i) {
        const tEnvLabelPlace place = EnvelopeLabelPlace(i, offsetLeft, offsetTop);
        // A page break happens only when the page index rises, so at indexes 30, 60 and so on.
        if (i > 0 && place.page > EnvelopeLabelPlace(i - 1, offsetLeft, offsetTop).page)
            canvas.newPage();
        canvas.setOrigin(place.x, place.y);
        canvas.home();
        canvas.println(QStringLiteral("\t\t") + QString::number(rows.at(i).EnvNum));
        canvas.println(QLatin1Char('\t') + rows.at(i).Name());
    }
    // Undoes the label origin and text limit so later drawing on this canvas starts unshifted.
    canvas.setOrigin(0, 0);
    canvas.setTextLimit(std::nullopt);
}

} // namespace qel::contributions
