#pragma once

// What closing a window does with the rows still being typed. Escape is often meant to give them
// up, so they are kept only when the user says so.

#include <QString>

#include <initializer_list>

namespace qel::db {
class Table;
}

namespace qel::ui {

// When one of `tables` holds a change not saved and `keepable` allows it, asks `question` (Yes, No,
// Cancel). Yes saves the rows being edited, No (or no question) gives them up. False when the window
// stays open with the rows as typed: Cancel, or a save the data store refused (shown under `caption`).
bool SettleTypedRows(std::initializer_list<db::Table*> tables, const QString& caption, const QString& question,
                     bool keepable = true);

} // namespace qel::ui
