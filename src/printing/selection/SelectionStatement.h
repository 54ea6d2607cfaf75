#pragma once

#include "platform/db/Filter.h"
#include "platform/db/Select.h"
#include "printing/selection/SelectionOptions.h"

#include <QAnyStringView>
#include <QDate>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
class Query;
}

namespace qel::printing {

// The statement every output form of Print Names prints from: the columns the output form needs,
// the people of the chosen first step, and the order of the sort choice. Column names come only
// from the fixed lists here; every value the user chose is bound.
struct SelectionStatement {
    qel::db::Select select;
    QStringList sortColumns;  // result columns, in order
    // Rows whose family has no address at all (no first line in any block, nothing abroad) are
    // hidden unless asked for, or unless the "Blank address" criterion looks for those.
    bool hideNoAddress = true;
    // The same rows in the same order with only the columns they are found and ordered by, their
    // family and the person's place in it: what a run reads ahead when it reads its rows as it
    // prints them (SelectionRows). Without it the whole statement is read for the keys.
    std::optional<qel::db::Select> keySelect{};
    // The first step narrows the set (chosen people, a category, an item, criteria): its keys are
    // read whole at once, narrowed as the engine finds best (the indexes of a list or an item, a
    // pass over the households or people), not along the index of the order, which walks every
    // name to find a few.
    bool narrowed = false;
};

// Builds the statement for `options`. `today` fixes the age-group bounds. The quick-list
// category is read from the QuickList table at once.
SelectionStatement BuildSelectionStatement(qel::db::Connection& connection, const SelectionOptions& options,
                                           const QDate& today = QDate::currentDate());

// The people `options` selects (and `also` holds for, when given) whose household record is
// missing (their "Family ID Num" names no household), "Goes By Last" in name order: every
// statement above joins people to their households, so they are in none of them.
QStringList SelectedPeopleWithoutHousehold(qel::db::Connection& connection, const SelectionOptions& options,
                                           const qel::db::Filter& also = {}, const QDate& today = QDate::currentDate());

// Puts the statement into `query` (closed first) with its order and the no-address filter, and
// opens it.
void OpenSelection(qel::db::Query& query, const SelectionStatement& statement);
// The same without opening it (for Query::readRows).
void PrepareSelection(qel::db::Query& query, const SelectionStatement& statement);

// "Individuals.<field>" and "FamilyRecords.<field>": the qualified columns of a selection of people
// joined to their households.
QString IndividualsColumn(QAnyStringView field);
QString FamilyColumn(QAnyStringView field);

// The qualified column an iterative report compares with its item ("Offices.Office", ...).
QString IterativeColumn(IterativeField field);

} // namespace qel::printing
