#pragma once

// "Attendance for ...": the attendance rows of the person on screen (the shared attendance table,
// a detail of the shared individuals), edited in a grid, with a filter by event.
//
// The caller makes DM->tbAttendance active, creates the window, shows it modally and frees it.
// The window sets ActiveModule to amIndAttendance while open and to amNamesEntry when it closes.

#include "members/popups/PersonGridForm.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace qel::members {

class TIndAttendanceForm : public PersonGridForm {
    Q_OBJECT
    Q_DISABLE_COPY(TIndAttendanceForm)

public:
    static constexpr int HelpContext = 104;

    explicit TIndAttendanceForm(QWidget* parent = nullptr);
    ~TIndAttendanceForm() override;

    // The pick-list editor on one list (the program's editor unless a test replaces it).
    std::function<void(int listNumber)> EditPickList;

    // The grid's layout file: "IndAttGrid.Ini" in the data folder.
    static QString LayoutFile();

    void FormShow() override;
    // "Filter list" switches the filter by the chosen event on; "Remove Filter" switches it off.
    void FilterButtonClick();
    void AttEventsListClick();
    // The closing sequence; false when a pending row could not be saved and the window stays.
    bool FormClose() override;

    qel::ui::EditableGrid* AttGrid = nullptr;
    QComboBox* FilterSelectCombo = nullptr;
    QPushButton* FilterButton = nullptr;
    QPushButton* AttEventsList = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void fillEvents();
    void showNoEvent();
};

} // namespace qel::members
