/*
 * Keeps a memo's text and limits, discarding the wrapped state whenever either changes.
 */
#include "platform/report/MemoBuffer.h"

namespace qel::report {

MemoBuffer::MemoBuffer(const QString& text, double left, double right)
    : text_(text)
    , left_(left)
    , right_(right)
{
}

void MemoBuffer::setText(const QString& text)
{
    text_ = text;
    lines_.clear();
    hardBreak_.clear();
    next_ = 0;
    printed_ = 0;
    wrapped_ = false;
}

void MemoBuffer::setLimits(double left, double right)
{
    // Unchanged limits keep the wrapped lines, so a repeated call does not force a re-wrap.
    if (left == left_ && right == right_)
        return;
    left_ = left;
    right_ = right;
    wrapped_ = false;
}

} // namespace qel::report
