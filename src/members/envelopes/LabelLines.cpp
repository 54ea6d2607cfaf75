#include "members/envelopes/LabelLines.h"

#include "platform/report/ReportCanvas.h"

namespace qel::members {

void KeepLinesOnLabel(qel::report::ReportCanvas& canvas, double labelRight)
{
    canvas.setTextLimit(qel::report::ReportCanvas::TextLimit{labelRight - LabelEdgeMargin, LabelSmallestPoints});
}

} // namespace qel::members
