/*
 * Reads and writes one INI section of history entries keyed 1, 2, 3 and so on. Reading keeps only
 * keys that are positive integers and orders the entries by that number, not by their place in the
 * file. Writing numbers the entries from 1 again, so gaps left in a file disappear on the next
 * save. File problems are warned about once through showFileProblem.
 */
#include "platform/ui/HistoryLists.h"

#include "platform/text/IniFile.h"
#include "platform/ui/FileProblem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qel::ui {

using qel::text::IniFile;

HistoryLists::HistoryLists(QString filePath)
    : filePath_(std::move(filePath))
{
}

QStringList HistoryLists::read(const QString& section) const
{
    QString problem;
    const IniFile file = IniFile::read(filePath_, HistoryListsFile, &problem);
    showFileProblem(problem);
    std::vector<std::pair<int, QString>> numbered;
    for (const auto& [key, value] : file.entries(section)) {
        bool isNumber = false;
        // Keys that are not numbers, such as "x", and numbers of zero or less are skipped.
        const int number = key.toInt(&isNumber);
        if (isNumber && number > 0)
            numbered.emplace_back(number, value);
    }
    // The sort is numeric, so key 10 comes after key 2, where text order would put it before.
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
    IniFile::Entries numbered;
    for (qsizetype i = 0; i < entries.size(); ++i)
        numbered.emplace_back(QString::number(i + 1), entries.at(i));
    // An unreadable file is left as it is rather than replaced.
    const std::optional<QString> problem = IniFile::writeSection(filePath_, HistoryListsFile, section, numbered);
    showFileProblem(problem.value_or(QString()));
    // The write succeeded only when no problem text came back.
    return !problem;
}

} // namespace qel::ui
