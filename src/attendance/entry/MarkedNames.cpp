/*
 * Keeps the list box and MarkedIDs in step. add appends to both, removeAt and clear change both,
 * and at rebuilds a MarkedRow from the line's text and its "person/row" string, which ParseIds
 * reads back into numbers.
 */
#include "attendance/entry/MarkedNames.h"

#include <QListWidget>

namespace qel::attendance {

void MarkedNames::add(const MarkedRow& row)
{
    list_.addItem(row.nameLine);
    MarkedIDs << QStringLiteral("%1/%2").arg(row.indivId).arg(row.attId);
}

void MarkedNames::clear()
{
    list_.clear();
    MarkedIDs.clear();
}

void MarkedNames::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    // takeItem gives the item back unowned, so it is deleted here; removing the same index from
    // MarkedIDs keeps both lists aligned.
    delete list_.takeItem(index);
    MarkedIDs.removeAt(index);
}

std::optional<MarkedRow> MarkedNames::at(int index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    const auto ids = ParseIds(MarkedIDs.at(index));
    if (!ids)
        return std::nullopt;
    return MarkedRow{list_.item(index)->text(), ids->first, ids->second};
}

std::optional<std::pair<qint32, qint32>> MarkedNames::ParseIds(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // Text such as "12" or "12/3/4" splits into other than two parts and is refused.
    if (parts.size() != 2)
        return std::nullopt;
    bool personOk = false;
    bool rowOk = false;
    const qint32 person = parts[0].toInt(&personOk);
    const qint32 row = parts[1].toInt(&rowOk);
    if (!personOk || !rowOk)
        return std::nullopt;
    return std::pair(person, row);
}

} // namespace qel::attendance
