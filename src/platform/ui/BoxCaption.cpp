#include "platform/ui/BoxCaption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace qel::ui {

namespace {

QString plain(QString caption)
{
    // "&&" is a written "&", a single "&" marks the shortcut letter.
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0x1), QLatin1Char('&'));
    caption = caption.simplified();
    const auto withoutColon = [&caption] {
        while (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
    };
    withoutColon();
    // A note in brackets after the name says how to use the box, not what it holds: "Family
    // Comments (double-click for larger area)" is the field "Family Comments".
    if (const qsizetype open = caption.lastIndexOf(QStringLiteral(" ("));
        open > 0 && caption.endsWith(QLatin1Char(')')) && caption.indexOf(QLatin1Char('('), open + 2) < 0) {
        caption.truncate(open);
        withoutColon();
    }
    return caption.trimmed();
}

// A widget the window hides on purpose (a caption shown only for some households) is not there.
bool isThere(const QLayoutItem* item)
{
    return item && (!item->widget() || !item->widget()->testAttribute(Qt::WA_WState_ExplicitShowHide)
                    || !item->widget()->isHidden());
}

// The text of `item` when it is a label with a caption.
QString labelText(const QLayoutItem* item)
{
    const auto* label = isThere(item) ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? plain(label->text()) : QString();
}

bool holds(QLayoutItem* item, const QWidget* box)
{
    if (!item)
        return false;
    if (item->widget() == box)
        return true;
    if (QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (holds(inner->itemAt(i), box))
                return true;
    return false;
}

// The caption of the item at `index` of `grid`.
QString captionInGrid(QGridLayout& grid, int index)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Left of it in its row: the nearest label, unless another box stands between.
    for (int left = column - 1; left >= 0; --left) {
        QLayoutItem* item = grid.itemAtPosition(row, left);
        if (isThere(item))
            return labelText(item);
    }
    if (row == 0)
        return {};
    // Nothing left of it: a caption over it, or a box above whose line this one continues.
    QLayoutItem* above = grid.itemAtPosition(row - 1, column);
    if (!isThere(above))
        return {};
    if (const QString text = labelText(above); !text.isEmpty())
        return text;
    const int aboveIndex = grid.indexOf(above);
    int aboveRow = 0, aboveColumn = 0;
    grid.getItemPosition(aboveIndex, &aboveRow, &aboveColumn, &rowSpan, &columnSpan);
    return aboveColumn == column && above->widget() ? captionInGrid(grid, aboveIndex) : QString();
}

QString captionIn(QLayout& layout, const QWidget* box)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (!holds(item, box))
            continue;
        if (QLayout* inner = item->layout()) {
            if (const QString text = captionIn(*inner, box); !text.isEmpty())
                return text;
            // A box after others in a row of boxes is not named by the row's caption.
            if (inner->indexOf(box) > 0)
                return {};
        }
        if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
            int row = 0;
            QFormLayout::ItemRole role{};
            form->getItemPosition(i, &row, &role);
            return role == QFormLayout::FieldRole ? labelText(form->itemAt(row, QFormLayout::LabelRole)) : QString();
        }
        if (auto* grid = qobject_cast<QGridLayout*>(&layout))
            return captionInGrid(*grid, i);
        for (int before = i - 1; before >= 0; --before)
            if (QLayoutItem* previous = layout.itemAt(before); !previous->spacerItem() && isThere(previous))
                return labelText(previous);
        return {};
    }
    return {};
}

} // namespace

QString boxCaption(const QWidget* box)
{
    if (!box)
        return {};
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box)
            if (const QString text = plain(label->text()); !text.isEmpty())
                return text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(box))
        return plain(button->text());
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return {};
    QLayout* layout = parent->layout();
    return layout ? captionIn(*layout, box) : QString();
}

} // namespace qel::ui
