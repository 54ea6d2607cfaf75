#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::printing {

class PrintNamesModel;

// Saved selections ("macros") of the print-names window: a row of PrintNamesMacros holds the
// ticked criteria of the Selection page with their values (the dates criterion included) and the
// headline, and a parameter file of its own holds the window's print parameters. A row stores
// exactly what is ticked when it is saved or updated; deleting a row deletes the file named from
// its ID, never another macro's file that its stored name may point at.
class PrintNamesMacros {
public:
    explicit PrintNamesMacros(qel::db::Connection& connection);
    ~PrintNamesMacros();
    PrintNamesMacros(const PrintNamesMacros&) = delete;
    PrintNamesMacros& operator=(const PrintNamesMacros&) = delete;

    // The rows in name order; the current row is the "selected macro".
    qel::db::Table& Macros() { return *table_; }

    // The parameter file of a row: the stored name when it is a macro file name
    // ("PrintNamesPrintParamsMacro<digits>.ZRV"), else the name made from the row's ID. No stored
    // name reaches another file.
    static QString ParmsFileOf(qint64 macroId, const QString& storedName);

    // "&Save new macro", "&Update selected macro", "Delete selected macro" (without asking):
    // nothing, or what the user must be told. A row and its file are written together or not
    // at all.
    std::optional<QString> SaveNew(PrintNamesModel& window, const QString& name);
    std::optional<QString> UpdateSelected(PrintNamesModel& window);
    std::optional<QString> DeleteSelected();

    // "Get macro" on the current row: clears the window's selection choices, ticks and fills the
    // stored criteria without prompting, then loads the row's print parameters. A missing or
    // damaged parameter file is reported and leaves the print choices as they were.
    std::optional<QString> Restore(PrintNamesModel& window);

private:
    // Starts the row (insert or edit) and writes it with its file in one transaction.
    std::optional<QString> write(PrintNamesModel& window, const std::function<void()>& startRow);
    // What a row's write tells the user, and whether the row stays: a file whose choices another
    // workstation changed meanwhile is saved all the same, those choices as stored.
    struct RowWrite {
        std::optional<QString> message;
        bool keep = true;
    };
    RowWrite writeRow(PrintNamesModel& window);

    std::unique_ptr<qel::db::Table> table_;
};

} // namespace qel::printing
