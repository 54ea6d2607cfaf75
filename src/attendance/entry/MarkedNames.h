#pragma once

// The list of people marked present since it was last cleared: the list box shows each name line,
// and MarkedIDs holds at the same index the person's "Indiv ID Num", a "/" and the "Att ID Num"
// of the row written for that line. The two change only together, through this class.

#include "attendance/entry/AttendanceRows.h"

#include <QStringList>

#include <optional>

class QListWidget;

namespace qel::attendance {

class MarkedNames {
public:
    explicit MarkedNames(QListWidget& list) : list_(list) {}

    void add(const MarkedRow& row);
    void clear();
    void removeAt(int index);
    int count() const { return int(MarkedIDs.size()); }

    // The row behind line `index`; nothing when the line's text is no "person/row" pair.
    std::optional<MarkedRow> at(int index) const;
    // "12/345" as the person's and the row's numbers.
    static std::optional<std::pair<qint32, qint32>> ParseIds(const QString& text);

    QStringList MarkedIDs;

private:
    QListWidget& list_;
};

} // namespace qel::attendance
