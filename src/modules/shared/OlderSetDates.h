#pragma once

#include <QDate>

// Sets of the earlier versions stored 12/30/1899 where a date was left empty: that date means none.
inline const QDate NoDateOfOlderSets{1899, 12, 30};
