#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace qel::text {

// How the office reads a time: "7:30 PM".
inline const QString ShortTimeFormat = QStringLiteral("h:mm AP");

// `time` in `format` (Qt's time format letters, AM/PM in English); an invalid time gives an empty text.
QString shortTimeText(const QTime& time, const QString& format = ShortTimeFormat);

// The time a user typed: hours and minutes with ":" or "." between them or run together ("7:30",
// "730", "1930"), optional seconds ("7:30:15"), and an optional AM or PM after them, spaced or
// not, in either case, with or without dots or the "M" ("7:30 PM", "730p", "7 p.m."). Without AM
// or PM the hours count from 0 to 23. Nothing when the text is no time (25:00, 7:60, "13 PM",
// letters, an empty text).
std::optional<QTime> timeFromText(const QString& text);

} // namespace qel::text
