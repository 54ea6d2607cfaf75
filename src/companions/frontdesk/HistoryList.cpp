#include "companions/frontdesk/HistoryList.h"

#include <QSettings>

HistoryList::HistoryList(QString fileName) : fileName_(std::move(fileName)) {}

QStringList HistoryList::recent(const QString& section) const
{
    QSettings file(fileName_, QSettings::IniFormat);
    file.beginGroup(section);
    QStringList entries;
    for (int i = 0; i < MaxEntries; ++i)
        if (const QString entry = file.value(QString::number(i)).toString(); !entry.isEmpty())
            entries << entry;
    return entries;
}

QStringList HistoryList::Items(const QString& section) const
{
    QStringList items = recent(section);
    items.sort(Qt::CaseInsensitive);
    return items;
}

void HistoryList::Add(const QString& section, const QString& entry)
{
    const QString kept = entry.trimmed();
    if (kept.isEmpty())
        return;
    QStringList entries = recent(section);
    entries.removeAll(kept);
    entries.prepend(kept);
    QSettings file(fileName_, QSettings::IniFormat);
    file.beginGroup(section);
    file.remove(QString());
    for (int i = 0; i < entries.size() && i < MaxEntries; ++i)
        file.setValue(QString::number(i), entries[i]);
}
