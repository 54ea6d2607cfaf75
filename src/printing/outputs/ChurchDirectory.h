#pragma once

#include "printing/outputs/PrintRunChoices.h"

namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

class PrintRunContext;

// The church directory on paper: one entry per selected family in Format A (phone left), B
// (phone before or after), B with the family picture, C (phone right) or names only, in one or
// two columns, portrait or landscape, page numbers on odd and even pages, a new page or column
// per letter when asked, and the list of families that got no name line at the end.
void PrintChurchDirectory(PrintRunContext& run);

// The paper one column of the directory has, in inches: a whole letter sheet for one portrait
// column, half of it across for two columns, and a folded half sheet for landscape.
struct DirectoryColumnPaper {
    double width;
    double height;
};
DirectoryColumnPaper DirectoryColumnSize(bool landscape, int columns);

// Where a directory page puts its number: on `baseline`, flush left at `left`, centred on
// `centre` or flush right at `right`.
struct DirectoryPageFoot {
    double baseline;
    double left;
    double centre;
    double right;
};
// The page number in the canvas's font at the foot as `placement` says; the canvas stays on the
// line it was on.
void PrintDirectoryPageNumber(qel::report::ReportCanvas& canvas, int number, PageNumberPlace placement,
                              const DirectoryPageFoot& foot);

} // namespace qel::printing
