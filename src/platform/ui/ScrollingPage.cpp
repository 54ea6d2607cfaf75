#include "platform/ui/ScrollingPage.h"

#include <QLayout>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace qel::ui {

namespace {

// The rows a page shows at least when the window is made small.
constexpr int LeastRows = 8;
// Room for a title bar and borders, which a window gets only once it is shown.
const QMargins FrameRoom(8, 40, 8, 8);
// The property that keeps the size a window asked for, whatever its screen gave it.
constexpr char WantedSize[] = "qelWantedSize";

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

void resizeWithinScreen(QWidget& window, const QSize& atLeast)
{
    // Measured as the window will be shown: styled, its layout settled.
    window.ensurePolished();
    for (QWidget* child : window.findChildren<QWidget*>())
        child->ensurePolished();
    if (window.layout())
        window.layout()->activate();
    // Two lines more for what fills in with the data (tabs of names, messages).
    const QSize wanted = (window.sizeHint() + QSize(0, 2 * window.fontMetrics().height())).expandedTo(atLeast);
    window.setProperty(WantedSize, wanted);
    if (const QScreen* shown = window.screen())
        window.resize(sizeWithin(window, shown->availableGeometry()));
    else
        window.resize(wanted.expandedTo(window.minimumSizeHint()));
}

QSize sizeWithin(const QWidget& window, const QRect& available)
{
    const QVariant wanted = window.property(WantedSize);
    const QSize size = wanted.isValid() ? wanted.toSize().boundedTo(available.marginsRemoved(FrameRoom).size())
                                        : window.size();
    return size.expandedTo(window.minimumSizeHint());
}

} // namespace qel::ui
