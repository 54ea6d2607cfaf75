#pragma once

// A scan of the values people hold in one menu field, and its two printouts. The values are
// compared and sorted without regard to letter case; while duplicates are ignored, values that
// differ only in case are one line, the first one met (in person order) kept. For a single-value
// field the names of the people whose value is blank are collected too.

#include "maintenance/frame/MenuFields.h"

#include <QStringList>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::maintenance {

struct MenuScanResult {
    QStringList values;     // sorted; a blank value is an empty line
    QStringList blankNames; // "First Last", sorted, each once
};

// One statement over the field's table.
MenuScanResult ScanMenuField(qel::db::Connection& connection, const MenuFieldDef& field, bool ignoreDuplicates);

// The results list: each line numbered from 1, then two blanks and the value.
void PrintResultsList(qel::report::ReportCanvas& canvas, const QStringList& values);
// The names with a blank value, under their heading.
void PrintBlankNames(qel::report::ReportCanvas& canvas, const QStringList& names);

} // namespace qel::maintenance
