#pragma once

// "HistoryList.QEL": the last entries typed into the front desk's city and state boxes, kept in
// the program folder under the sections "City" and "State" and offered by the boxes' drop-downs.

#include <QString>
#include <QStringList>

namespace qel::companions {

class HistoryList {
public:
    static constexpr int MaxEntries = 4;

    explicit HistoryList(QString fileName);

    // The section's entries, sorted.
    QStringList Items(const QString& section) const;
    // Makes `entry` the newest of the section (a blank entry is not kept); the oldest beyond
    // MaxEntries goes. The file is written at once.
    void Add(const QString& section, const QString& entry);

private:
    QStringList recent(const QString& section) const;

    QString fileName_;
};

} // namespace qel::companions
