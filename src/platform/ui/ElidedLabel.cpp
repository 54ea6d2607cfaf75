/*
 * Paints the label's text with its middle elided to fit the contents width, and gives the whole
 * text as a tool tip only when something was left out. shownText works at paint time, so a resize
 * changes what is shown without touching text(), and minimumSizeHint lets a layout shrink the
 * label down to a single ellipsis.
 */
#include "platform/ui/ElidedLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace qel::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text only: the eliding measures the raw text, which with markup would count the tags.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {std::max(minimumWidth(), fontMetrics().horizontalAdvance(QStringLiteral("…"))), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // The whole text, when part of it is left out.
    if (event->type() == QEvent::ToolTip) {
        const QString shown = shownText();
        // An empty tip hides any tip already up, so a label whose text fits shows none; returning
        // true keeps QLabel's own tip away.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown == text() ? QString() : text(), this);
        return true;
    }
    return QLabel::event(event);
}

} // namespace qel::ui
