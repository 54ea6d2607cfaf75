#pragma once

// What closing a window does with the rows still being typed. Escape is often meant to give them
// up, so they are kept only when the user says so.

#include <QString>

#include <initializer_list>

class QWidget;

namespace qel::db {
class Table;
}

namespace qel::ui {

// First takes what the box being edited in `window` shows, as leaving it does (a date or time
// typed and not yet taken, a grid cell's editor); a box that refuses its text keeps the window
// open, with its own message. Then, when one of `tables` holds a change not saved and `keepable`
// allows it, asks `question` (Yes, No, Cancel; Cancel is the default, so that an Enter pressed in
// haste stores nothing). Yes saves the rows being edited, every box as shown; No (or no question)
// gives them up. False when the window stays open with the rows as typed and the focus back in
// the box: Cancel, or a save the data store refused (shown under `caption` in the
// refusal box).
bool SettleTypedRows(QWidget& window, std::initializer_list<db::Table*> tables, const QString& caption,
                     const QString& question, bool keepable = true);

} // namespace qel::ui
