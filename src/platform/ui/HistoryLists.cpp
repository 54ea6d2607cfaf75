#include "platform/ui/HistoryLists.h"

#include <QSettings>

#include <algorithm>
#include <utility>
#include <vector>

namespace qel::ui {

HistoryLists::HistoryLists(QString filePath)
    : filePath_(std::move(filePath))
{
}

QStringList HistoryLists::read(const QString& section) const
{
    QSettings file(filePath_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return {};
    file.beginGroup(section);
    std::vector<std::pair<int, QString>> numbered;
    for (const QString& key : file.childKeys()) {
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        if (isNumber && number > 0)
            numbered.emplace_back(number, file.value(key).toString());
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(numbered.size()));
    for (auto& [number, text] : numbered)
        entries.append(std::move(text));
    return entries;
}

bool HistoryLists::write(const QString& section, const QStringList& entries) const
{
    QSettings file(filePath_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false; // an unreadable file is left as it is rather than replaced
    file.beginGroup(section);
    file.remove(QString());
    for (qsizetype i = 0; i < entries.size(); ++i)
        file.setValue(QString::number(i + 1), entries.at(i));
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace qel::ui
