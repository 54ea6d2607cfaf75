#include "support/TabChain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <vector>

namespace qel::test {

namespace {

// The box that takes the focus given to `w`: the end of its focus proxies.
QWidget* takerOf(QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Whether Tab stops at `w` as Qt's round chooses: a box that takes the Tab focus itself or through
// its proxy, but never a part that hands it to the box around it.
bool isTabStop(QWidget* w, const QWidget& window)
{
    QWidget* taker = takerOf(w);
    return (taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && taker->isEnabled() && !(taker != w && taker->isAncestorOf(w))
        && w->isVisibleTo(&window) && w->isEnabled() && w->window() == &window;
}

// The box Tab moves to from `from` by the window's focus chain alone.
QWidget* chainNext(QWidget* from, QWidget& window)
{
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (isTabStop(w, window) && takerOf(w) != from)
            return takerOf(w);
    return from;
}

std::vector<QWidget*> chainStops(QWidget& window)
{
    std::vector<QWidget*> stops;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (isTabStop(w, window) && std::find(stops.begin(), stops.end(), takerOf(w)) == stops.end())
            stops.push_back(takerOf(w));
    return stops;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The box of the window the keys go to: a list dropped down from it does not count as a box.
QWidget* focusedBox(QWidget& window)
{
    QWidget* box = window.focusWidget();
    while (box && box->focusProxy())
        box = box->focusProxy();
    // A cell's editor is its grid's.
    for (QWidget* w = box; w && w != &window; w = w->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(w))
            return grid;
    return box;
}

// A part of the window the screen order is read by: a widget, or a layout that keeps its items
// together (a row, a column, a grid), with where it stands in the window.
struct Part {
    const QObject* object;
    QRect rect;
};

QRect inWindow(const QWidget* w, const QRect& rect, const QWidget& window)
{
    return QRect(w->mapTo(&window, rect.topLeft()), rect.size());
}

// The layouts from `layout` down to the one that holds `w` as an item, outermost first; empty when
// none does.
std::vector<QLayout*> layoutsHolding(QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return {layout};
        if (item->layout()) {
            std::vector<QLayout*> inner = layoutsHolding(item->layout(), w);
            if (!inner.empty()) {
                inner.insert(inner.begin(), layout);
                return inner;
            }
        }
    }
    return {};
}

// The parts from the window down to `box`, outermost first.
std::vector<Part> partsAround(const QWidget* box, const QWidget& window)
{
    std::vector<Part> parts;
    for (const QWidget* w = box; w && w != &window; w = w->parentWidget()) {
        parts.push_back({w, inWindow(w, w->rect(), window)});
        const QWidget* parent = w->parentWidget();
        if (!parent || !parent->layout())
            continue;
        const std::vector<QLayout*> layouts = layoutsHolding(parent->layout(), w);
        // The parent's own layout stands for the parent itself.
        for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
            if (*layout != parent->layout())
                parts.push_back({*layout, inWindow(parent, (*layout)->geometry(), window)});
    }
    std::reverse(parts.begin(), parts.end());
    return parts;
}

// The parts side by side in `group`: the items of a layout (a widget's own layout stands for it),
// and a widget's children outside its layout; those on screen only.
std::vector<Part> partsOf(const QObject* group, const QWidget& window)
{
    std::vector<Part> parts;
    const auto* widget = qobject_cast<const QWidget*>(group);
    const QLayout* layout = widget ? widget->layout() : qobject_cast<const QLayout*>(group);
    if (layout)
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->isEmpty())
                continue;
            if (const QWidget* w = item->widget())
                parts.push_back({w, inWindow(w, w->rect(), window)});
            else if (const QLayout* inner = item->layout())
                parts.push_back({inner, inWindow(inner->parentWidget(), inner->geometry(), window)});
        }
    if (widget)
        for (const QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow()
                && std::none_of(parts.begin(), parts.end(), [child](const Part& p) { return p.object == child; }))
                parts.push_back({child, inWindow(child, child->rect(), window)});
    return parts;
}

// The parts in the order one reads them: bands of rows that stand apart from top to bottom; else
// columns that stand apart from left to right, each read the same way; else line by line.
void readParts(std::vector<Part> parts, std::vector<const QObject*>& read)
{
    // Parts that touch by a pixel or two still stand apart.
    constexpr int Slack = 2;
    for (const bool rows : {true, false}) {
        if (parts.size() < 2)
            break;
        const auto start = [rows](const Part& p) { return rows ? p.rect.top() : p.rect.left(); };
        const auto end = [rows](const Part& p) { return rows ? p.rect.bottom() : p.rect.right(); };
        std::stable_sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) { return start(a) < start(b); });
        std::vector<std::vector<Part>> bands;
        int reach = std::numeric_limits<int>::min();
        for (const Part& part : parts) {
            if (bands.empty() || start(part) > reach - Slack)
                bands.emplace_back();
            bands.back().push_back(part);
            reach = std::max(reach, end(part));
        }
        if (bands.size() > 1) {
            for (std::vector<Part>& band : bands)
                readParts(std::move(band), read);
            return;
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (const Part& part : parts)
        read.push_back(part.object);
}

// Whether box `b` comes after box `a` in the window's screen order.
bool standsAfter(const QWidget* a, const QWidget* b, const QWidget& window)
{
    const std::vector<Part> first = partsAround(a, window);
    const std::vector<Part> second = partsAround(b, window);
    std::size_t i = 0;
    while (i < first.size() && i < second.size() && first[i].object == second[i].object)
        ++i;
    if (i == first.size())
        return true; // `b` lies within `a`
    if (i == second.size())
        return false;
    std::vector<const QObject*> read;
    readParts(partsOf(i == 0 ? static_cast<const QObject*>(&window) : first[i - 1].object, window), read);
    const auto at = [&read](const QObject* part) { return std::find(read.begin(), read.end(), part) - read.begin(); };
    return at(first[i].object) < at(second[i].object);
}

} // namespace

QString BoxName(const QWidget* box)
{
    if (!box)
        return QStringLiteral("(none)");
    QString caption;
    if (const auto* button = qobject_cast<const QAbstractButton*>(box))
        caption = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(box))
        caption = group->title();
    if (box->window())
        for (const QLabel* label : box->window()->findChildren<QLabel*>())
            if (label->buddy() == box)
                caption = label->text();
    caption.remove(QLatin1Char('&'));
    QString name = box->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
        name = QString::fromLatin1(box->metaObject()->className());
        for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
                name = w->objectName() + QLatin1Char('/') + name;
                break;
            }
    }
    return caption.trimmed().isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, caption.trimmed());
}

QStringList TabRoundFaults(QWidget& window)
{
    QStringList faults;
    // Every widget of the window once in one ring, each link both ways: a broken ring loses boxes
    // and, when a widget goes, writes into one already gone.
    QList<QWidget*> ring{&window};
    for (QWidget* w = window.nextInFocusChain(); w != &window && ring.size() <= 100000; w = w->nextInFocusChain()) {
        if (w->previousInFocusChain() != ring.back() || ring.contains(w)) {
            faults << QStringLiteral("the focus chain is broken at %1").arg(BoxName(w));
            return faults;
        }
        ring << w;
    }
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->window() == &window && !ring.contains(w))
            faults << QStringLiteral("%1 is out of the focus chain").arg(BoxName(w));
    if (!faults.isEmpty())
        return faults;
    const std::vector<QWidget*> stops = chainStops(window);
    if (stops.empty())
        return faults;
    QWidget* start = stops.front();
    start->setFocus(Qt::TabFocusReason);
    settle();
    std::vector<QPointer<QWidget>> visited;
    QWidget* at = focusedBox(window);
    if (at != start) {
        faults << QStringLiteral("the first box %1 does not take the focus").arg(BoxName(start));
        return faults;
    }
    // At most every box once, and a few more to see the round close.
    for (std::size_t step = 0; step < stops.size() + 2; ++step) {
        visited.push_back(at);
        QWidget* next = nullptr;
        if (qobject_cast<QAbstractItemView*>(at)) {
            next = chainNext(at, window);
            next->setFocus(Qt::TabFocusReason);
        } else {
            QWindow* keys = QGuiApplication::focusWindow();
            QTest::keyClick(keys ? keys : window.windowHandle(), Qt::Key_Tab);
            settle();
            if (!window.isVisible()) {
                faults << QStringLiteral("Tab in %1 closes the window").arg(BoxName(at));
                return faults;
            }
            next = focusedBox(window);
            if (next == at && chainNext(at, window) != at) {
                faults << QStringLiteral("Tab does not leave %1").arg(BoxName(at));
                next = chainNext(at, window);
                next->setFocus(Qt::TabFocusReason);
            }
        }
        settle();
        at = focusedBox(window);
        if (!at || at == start)
            break;
    }
    if (at != start)
        faults << QStringLiteral("the round never comes back to %1").arg(BoxName(start));
    // One step back closes the round; any other breaks the screen order.
    std::vector<std::pair<QWidget*, QWidget*>> back;
    std::erase_if(visited, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (std::size_t i = 0; i < visited.size(); ++i) {
        QWidget* from = visited[i];
        QWidget* to = visited[(i + 1) % visited.size()];
        if (from != to && !standsAfter(from, to, window))
            back.emplace_back(from, to);
    }
    if (back.size() > 1)
        for (const auto& [from, to] : back)
            faults << QStringLiteral("Tab goes back from %1 to %2").arg(BoxName(from), BoxName(to));
    // A choice among radio buttons is reached at one of them (arrows move within), a grid's cell
    // editor with its grid.
    const auto reached = [&visited](const QWidget* stop) {
        for (const QWidget* w : visited)
            if (w == stop || w->isAncestorOf(stop)
                || (qobject_cast<const QRadioButton*>(w) && qobject_cast<const QRadioButton*>(stop)
                    && w->parentWidget() == stop->parentWidget()))
                return true;
        return false;
    };
    for (QWidget* stop : stops)
        if (!reached(stop))
            faults << QStringLiteral("Tab never reaches %1").arg(BoxName(stop));
    return faults;
}

} // namespace qel::test
