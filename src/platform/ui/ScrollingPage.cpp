#include "platform/ui/ScrollingPage.h"

#include <QScrollBar>

#include <algorithm>

namespace qel::ui {

namespace {

// The rows a page shows at least when the window is made small.
constexpr int LeastRows = 8;

} // namespace

ScrollingPage::ScrollingPage(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content);
}

QSize ScrollingPage::minimumSizeHint() const
{
    const QSize least = widget() ? widget()->minimumSizeHint() : QSize();
    const int bar = verticalScrollBar()->sizeHint().width();
    return {least.width() + bar + 2 * frameWidth(),
            std::min(least.height(), LeastRows * fontMetrics().height()) + 2 * frameWidth()};
}

QSize ScrollingPage::sizeHint() const
{
    const QSize whole = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    return {whole.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), whole.height() + 2 * frameWidth()};
}

} // namespace qel::ui
