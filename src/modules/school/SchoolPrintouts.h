#pragma once

// The school information printouts: the child listings (with address and phone, or phone only),
// the family listing (each family's children beside its address block) and mailing labels to the
// children, 2-up or 3-up. Each reads its own rows, so no shared cursor moves.

#include "members/envelopes/AddressSheets.h"
#include "modules/school/SchoolSelection.h"

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::modules {

struct SchoolPrintSettings {
    QString headline;
    // Every `shadeInterval`-th child row from the first is shaded `shadePercent` (0: none).
    int shadeInterval = 0;
    int shadePercent = 0;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    double labelOffsetLeft = 0;
    double labelOffsetTop = 0;
};

// Prints the selection of `choices` in its output form; the number of children (families in the
// family listing, labels for labels) printed. An empty selection prints nothing.
int PrintSchoolInformation(report::ReportCanvas& canvas, db::Connection& connection, const SchoolChoices& choices,
                           const SchoolPrintSettings& settings, const members::SheetLoop& loop = {});

// The shading of the child rows: the first row and every `interval`-th after it.
class RowShading {
public:
    explicit RowShading(int interval) : interval_(interval), counter_(interval) {}
    // Whether the next row is shaded.
    bool next();

private:
    int interval_;
    int counter_;
};

} // namespace qel::modules
