#include "platform/ui/TabRound.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace qel::ui {

namespace {

// Whether Tab may stop at `w`, now or once it is shown and on. A box that hands its focus on to a
// part of it (a date box to its text, a notebook to its tabs) is stopped at where it stands; a part
// that hands its focus to the box around it (a drop-down's text) is the box's own.
bool takesTab(const QWidget& w)
{
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && (!w.focusProxy() || w.isAncestorOf(w.focusProxy()));
}

// Boxes whose parts are their own business and go with them: a grid's cell editors, a drop-down's
// text, a row of tabs' scroll buttons, a date box's text and button. A notebook's pages are the
// window's boxes.
bool keepsItsParts(const QWidget& w)
{
    if (qobject_cast<const QTabWidget*>(&w))
        return false;
    return qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QComboBox*>(&w)
        || qobject_cast<const QTabBar*>(&w) || (w.focusProxy() && w.isAncestorOf(w.focusProxy()));
}

// An item of a grid with the rows and columns it covers.
struct Cell {
    QLayoutItem* item;
    int row, column, rowSpan, columnSpan;
    int start(bool rows) const { return rows ? row : column; }
    int end(bool rows) const { return rows ? row + rowSpan : column + columnSpan; }
};

// The cells split into bands of rows (or columns) that no cell crosses, in order.
std::vector<std::vector<Cell>> bands(std::vector<Cell> cells, bool rows)
{
    std::stable_sort(cells.begin(), cells.end(), [rows](const Cell& a, const Cell& b) { return a.start(rows) < b.start(rows); });
    std::vector<std::vector<Cell>> split;
    int end = -1;
    for (const Cell& cell : cells) {
        if (split.empty() || cell.start(rows) >= end)
            split.emplace_back();
        split.back().push_back(cell);
        end = std::max(end, cell.end(rows));
    }
    return split;
}

// The cells as one reads them: rows that stand apart from top to bottom; else columns that stand
// apart from left to right, each read the same way; else row by row.
void readCells(std::vector<Cell> cells, std::vector<Cell>& read)
{
    if (cells.size() > 1)
        for (const bool rows : {true, false})
            if (std::vector<std::vector<Cell>> split = bands(cells, rows); split.size() > 1) {
                for (std::vector<Cell>& band : split)
                    readCells(std::move(band), read);
                return;
            }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    read.insert(read.end(), cells.begin(), cells.end());
}

// The items of `layout` in the order they are read.
std::vector<QLayoutItem*> itemsInOrder(QLayout& layout)
{
    std::vector<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        std::vector<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            Cell cell{grid->itemAt(i), 0, 0, 0, 0};
            grid->getItemPosition(i, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
            cells.push_back(cell);
        }
        std::vector<Cell> read;
        readCells(std::move(cells), read);
        for (const Cell& cell : read)
            items.push_back(cell.item);
        return items;
    }
    for (int i = 0; i < layout.count(); ++i)
        items.push_back(layout.itemAt(i));
    if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
        const auto place = [form](QLayoutItem* item) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(form->indexOf(item), &row, &role);
            return std::pair{row, int(role)};
        };
        std::stable_sort(items.begin(), items.end(), [&](QLayoutItem* a, QLayoutItem* b) { return place(a) < place(b); });
    } else if (auto* box = qobject_cast<QBoxLayout*>(&layout)) {
        if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    }
    return items;
}

void addLaidOut(QLayout& layout, const QWidget& parent, std::vector<QWidget*>& children)
{
    for (QLayoutItem* item : itemsInOrder(layout)) {
        if (QWidget* w = item->widget(); w && w->parentWidget() == &parent)
            children.push_back(w);
        else if (QLayout* inner = item->layout())
            addLaidOut(*inner, parent, children);
    }
}

// The child widgets of `parent` in the order they stand: a notebook's pages (its tabs go with the
// notebook); the widgets of its layout as read; the rest in the order they were made.
std::vector<QWidget*> childrenInOrder(QWidget& parent)
{
    std::vector<QWidget*> children;
    if (qobject_cast<QTabWidget*>(&parent))
        if (auto* pages = parent.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
            children.push_back(pages);
    if (parent.layout())
        addLaidOut(*parent.layout(), parent, children);
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && std::find(children.begin(), children.end(), w) == children.end())
            children.push_back(w);
    return children;
}

void addBoxes(QWidget& container, std::vector<QWidget*>& boxes)
{
    for (QWidget* w : childrenInOrder(container)) {
        // The part a box hands its focus to goes with the box: Qt moves them together.
        if (w->isWindow() || w == container.focusProxy())
            continue;
        if (takesTab(*w))
            boxes.push_back(w);
        if (!keepsItsParts(*w))
            addBoxes(*w, boxes);
    }
}

bool isOrderedWindow(const QObject* watched)
{
    if (!watched->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool);
}

class TabRoundKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shown, and again when activated: boxes a window made as it opened take their places.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && isOrderedWindow(watched))
            orderTabRound(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void orderTabRound(QWidget& window)
{
    std::vector<QWidget*> boxes;
    addBoxes(window, boxes);
    for (std::size_t i = 1; i < boxes.size(); ++i)
        QWidget::setTabOrder(boxes[i - 1], boxes[i]);
    for (auto* text : window.findChildren<QPlainTextEdit*>())
        text->setTabChangesFocus(true);
    for (auto* text : window.findChildren<QTextEdit*>())
        text->setTabChangesFocus(true);
}

void keepTabRoundsInScreenOrder()
{
    static QPointer<TabRoundKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new TabRoundKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace qel::ui
