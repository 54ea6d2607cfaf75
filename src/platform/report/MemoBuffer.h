#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/report/ReportFont.h"
#include "platform/report/Justify.h"

namespace qel::report {

// A text that the canvas word-wraps between two horizontal limits (inches from the report
// origin) and prints a number of lines at a time, so that a long text can continue after a page
// break. Line breaks in the text (CR, LF or CR LF) start new lines. The wrapping is done with the
// canvas's font at the first count or print after the text, the limits or the font change.
class MemoBuffer {
public:
    MemoBuffer() = default;
    MemoBuffer(const QString& text, double left, double right);

    void setText(const QString& text);  // also starts printing from the first line again
    const QString& text() const { return text_; }
    void setLimits(double left, double right);
    double left() const { return left_; }
    double right() const { return right_; }
    void setJustify(Justify justify) { justify_ = justify; }
    Justify justify() const { return justify_; }

    // Lines already printed and whether every line has been printed (valid once wrapped).
    int printedLines() const { return printed_; }
    bool finished() const { return wrapped_ && next_ >= static_cast<int>(lines_.size()); }

private:
    friend class ReportCanvas;

    QString text_;
    double left_ = 0.0;
    double right_ = 8.0;
    Justify justify_ = Justify::Left;
    // Wrapped lines not printed yet start at next_; hardBreak_ says which lines end a paragraph,
    // so that a re-wrap of the rest after a change of limits or font keeps the text's own breaks.
    QStringList lines_;
    QList<bool> hardBreak_;
    int next_ = 0;
    int printed_ = 0;
    bool wrapped_ = false;
    std::optional<ReportFont> wrapFont_;
};

} // namespace qel::report
