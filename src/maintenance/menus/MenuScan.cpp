/*
 * Reads one menu field of a table in IndivIdOrder and returns its values, either distinct or all,
 * sorted by case-folded comparison. For fields that are not per person, it also returns the names
 * of people whose value is blank. FoldedSet keeps, for each group of texts that
 * compareUnicodeFolded holds equal, the first one seen. The two print functions start from the
 * same page set-up and print through printLine, which starts a new page when no lines are left.
 */
#include "maintenance/menus/MenuScan.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/UnicodeFold.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>
#include <map>

using qel::core::schema::FirstNameField;
using qel::core::schema::LastNameField;

namespace qel::maintenance {

namespace {

struct FoldedLess {
    // This one ordering drives both the FoldedSet map and the sort of all values, so the two lists
    // come out in the same order.
    bool operator()(const QString& a, const QString& b) const { return qel::db::compareUnicodeFolded(a, b) < 0; }
};

// A sorted list that keeps the first of the texts equal but for case.
class FoldedSet {
public:
    // try_emplace leaves an existing entry alone: after "Smith" then "SMITH", "Smith" is kept.
    void add(const QString& text) { items_.try_emplace(text, text); }
    QStringList items() const
    {
        QStringList out;
        for (const auto& [key, text] : items_)
            out << text;
        return out;
    }

private:
    std::map<QString, QString, FoldedLess> items_;
};

// Page set-up of both lists: Times New Roman, 12 point, from the top of the page.
void startList(qel::report::ReportCanvas& canvas)
{
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.setMargins(0.75, 0.75, 0.65, 0.0);
    canvas.home();
}

void printLine(qel::report::ReportCanvas& canvas, const QString& text)
{
    // The space is tested before printing, so a line never runs past the page; a new page restarts
    // at the top.
    if (canvas.linesLeft() <= 0) {
        canvas.newPage();
        canvas.home();
    }
    canvas.printLeft(0.65, text);
    canvas.newLine();
}

} // namespace

MenuScanResult ScanMenuField(qel::db::Connection& connection, const MenuFieldDef& field, bool ignoreDuplicates)
{
    qel::db::Select select(connection, field.table);
    // The IndivId column is selected because the IndivIdOrder index orders the rows by it.
    select.column(field.field).column(qel::core::schema::IndivIdField); // the order's column
    // Names are read only for fields that are not per person, because only those feed the
    // blank-names list.
    if (!field.perPerson)
        select.column(FirstNameField).column(LastNameField);
    qel::db::Query rows(connection);
    rows.setSelect(select);
    rows.setIndexName(qel::core::schema::IndivIdOrder);
    rows.open();

    FoldedSet distinct;
    QStringList all;
    FoldedSet blankNames;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString value = rows.value(field.field).toString();
        if (ignoreDuplicates)
            distinct.add(value);
        else
            all << value;
        // Blank names are also folded and deduplicated, each built as first name, space, last
        // name.
        if (!field.perPerson && value.isEmpty())
            blankNames.add(rows.value(FirstNameField).toString() + QLatin1Char(' ') + rows.value(LastNameField).toString());
    }
    rows.close();
    if (!ignoreDuplicates)
        std::stable_sort(all.begin(), all.end(), FoldedLess());
    return {ignoreDuplicates ? distinct.items() : all, blankNames.items()};
}

void PrintResultsList(qel::report::ReportCanvas& canvas, const QStringList& values)
{
    startList(canvas);
    // Values are numbered from 1, with two spaces before the value.
    for (int i = 0; i < values.size(); ++i)
        printLine(canvas, QString::number(i + 1) + QStringLiteral("  ") + values[i]);
}

void PrintBlankNames(qel::report::ReportCanvas& canvas, const QStringList& names)
{
    startList(canvas);
    printLine(canvas, QStringLiteral("List of names with blank menu choice."));
    // A blank line separates the heading from the names.
    canvas.newLine();
    for (const QString& name : names)
        printLine(canvas, name);
}

} // namespace qel::maintenance
