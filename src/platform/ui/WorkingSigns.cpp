#include "platform/ui/WorkingSigns.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace qel::ui {

namespace {

// Gives a widget just shown its place now, so that it is painted where it will stay.
void paintNow(QWidget& widget)
{
    if (QWidget* window = widget.window(); window && window->layout())
        window->layout()->activate();
    widget.repaint();
}

} // namespace

void showWorking(QLabel& label, const QString& text)
{
    label.setText(text);
    label.show();
    paintNow(label);
}

void showProgress(QProgressBar& bar, qint64 done, qint64 total)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    bar.setRange(0, int(std::clamp<qint64>(total, 0, most)));
    bar.setValue(int(std::clamp<qint64>(done, 0, std::min(total, most))));
    bar.show();
    paintNow(bar);
}

void showFinished(QProgressBar& bar)
{
    showProgress(bar, 1, 1);
}

} // namespace qel::ui
