/*
 * Reads a page's texts back into lines for the flow writers and gives the measures they need: the
 * document's left edge, whether two items join, and how many blank lines a gap is worth. flowLines
 * groups texts by baseline first, then orders each line by x.
 */
#include "platform/report/FlowLines.h"

#include <algorithm>
#include <cmath>

namespace qel::report {

std::vector<FlowLine> flowLines(const std::vector<Primitive>& items)
{
    std::vector<const Primitive*> texts;
    for (const Primitive& item : items) {
        if (item.kind == PrimitiveKind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    }
    // The stable sort keeps items on the same baseline in their drawing order.
    std::stable_sort(texts.begin(), texts.end(), [](const Primitive* a, const Primitive* b) { return a->y < b->y; });

    std::vector<FlowLine> lines;
    for (const Primitive* item : texts) {
        // A raised superscript sits well within half a line of its own baseline.
        if (lines.empty() || item->y - lines.back().baseline > 0.45 * std::max(item->height, lines.back().height)) {
            lines.push_back(FlowLine{item->y, item->height, {}});
        }
        FlowLine& line = lines.back();
        // A line's baseline moves to the largest y among its items, so the next comparison
        // measures from there.
        line.baseline = std::max(line.baseline, item->y);
        line.height = std::max(line.height, item->height);
        line.items.push_back(item);
    }
    for (FlowLine& line : lines) {
        std::stable_sort(line.items.begin(), line.items.end(),
                         [](const Primitive* a, const Primitive* b) { return a->x < b->x - 1e-6; });
    }
    return lines;
}

std::optional<double> leftmostText(const ReportDocument& document)
{
    std::optional<double> left;
    std::vector<Primitive> unpacked;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const Primitive& item : document.items(p, unpacked)) {
            if (item.kind == PrimitiveKind::Text)
                left = std::min(left.value_or(item.x), item.x);
        }
    }
    return left;
}

bool continuesRun(const Primitive& previous, const Primitive& next)
{
    return std::abs(previous.x + previous.width - next.x) < 0.005 && previous.tabIndex == next.tabIndex;
}

int blankLinesBetween(const FlowLine& previous, const FlowLine& next)
{
    const double step = next.height > 0 ? next.height : previous.height;
    if (step <= 0)
        return 0;
    // A gap of 0.5 with a step of 1/6 rounds to 3 steps, which gives 2 blank lines; the result is
    // kept between 0 and 60.
    const int lines = static_cast<int>(std::lround((next.baseline - previous.baseline) / step)) - 1;
    return std::clamp(lines, 0, 60);
}

} // namespace qel::report
