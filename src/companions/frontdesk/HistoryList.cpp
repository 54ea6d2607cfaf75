/*
 * Keeps up to MaxEntries entries per section of an INI-style file, under the keys "0" to "3", with
 * key "0" the newest. Every call rereads the file, and Add rewrites the whole section. A read or
 * write problem is shown to the user and otherwise ignored.
 */
#include "companions/frontdesk/HistoryList.h"

#include "platform/text/IniFile.h"
#include "platform/ui/FileProblem.h"
#include "platform/ui/HistoryLists.h"

using qel::text::IniFile;

namespace qel::companions {

HistoryList::HistoryList(QString fileName) : fileName_(std::move(fileName)) {}

QStringList HistoryList::recent(const QString& section) const
{
    QString problem;
    const IniFile file = IniFile::read(fileName_, qel::ui::HistoryListsFile, &problem);
    qel::ui::showFileProblem(problem);
    QStringList entries;
    // Only keys below MaxEntries are read. A blank or missing key is skipped, so a gap does not
    // end the list.
    for (int i = 0; i < MaxEntries; ++i)
        if (const QString entry = file.value(section, QString::number(i)); !entry.isEmpty())
            entries << entry;
    return entries;
}

QStringList HistoryList::Items(const QString& section) const
{
    QStringList items = recent(section);
    // The file order is newest first. The drop-down gets the entries sorted without regard to
    // case.
    items.sort(Qt::CaseInsensitive);
    return items;
}

void HistoryList::Add(const QString& section, const QString& entry)
{
    const QString kept = entry.trimmed();
    if (kept.isEmpty())
        return;
    QStringList entries = recent(section);
    // An exact-case duplicate is removed first, so the entry moves to the front rather than
    // appearing twice. For example, [Omaha, Lincoln, Ames, York] plus "Ames" gives [Ames, Omaha,
    // Lincoln, York]; plus "Reno" gives [Reno, Omaha, Lincoln, Ames], and York falls off at the
    // loop's limit.
    entries.removeAll(kept);
    entries.prepend(kept);
    IniFile::Entries numbered;
    for (int i = 0; i < entries.size() && i < MaxEntries; ++i)
        numbered.emplace_back(QString::number(i), entries[i]);
    qel::ui::showFileProblem(
        IniFile::writeSection(fileName_, qel::ui::HistoryListsFile, section, numbered).value_or(QString()));
}

} // namespace qel::companions
