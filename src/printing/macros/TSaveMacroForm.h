#pragma once

#include <QDialog>

class QLineEdit;

namespace qel::ui {
class EditableGrid;
}

namespace qel::printing {

class PrintNamesMacros;
class PrintNamesModel;

// "Save as Macro": saves the print-names window's selection and print parameters as a new macro,
// or updates or deletes the macro selected in the grid, whose names can be edited in place.
class TSaveMacroForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSaveMacroForm)

public:
    static inline const QString Caption = QStringLiteral("Save as Macro");
    TSaveMacroForm(PrintNamesMacros& macros, PrintNamesModel& window, QWidget* parent = nullptr);

    void SaveNewButtonClick();
    void UpdateButtonClick();
    // Asks "Are you sure?" first; the dialog stays open.
    void DeleteButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    PrintNamesMacros& macros_;
    PrintNamesModel& window_;
    QLineEdit* MacroNameEdit = nullptr;
    qel::ui::EditableGrid* MacroGrid = nullptr;
};

} // namespace qel::printing
