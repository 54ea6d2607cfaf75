#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QPushButton;
class QWidget;

namespace qel::ui {
class DateEdit;
}

namespace qel::printing {

// Pieces the small dialogs of the print-names window share.

// Adds a stretch, OK (the default button) and Cancel to `row`. OK runs `ok` and closes the dialog
// as accepted when it returns true; Cancel rejects. Returns the OK button.
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* row, std::function<bool()> ok,
                         const QString& okCaption = QStringLiteral("&OK"));

// One radio button of a group: its component name, caption ("&&" shows one ampersand) and id.
struct RadioChoice {
    const char* name;
    const char* caption;
    int id;
};

// Fills `box` with radio buttons one under the other and returns their group (ids as given).
QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<RadioChoice> choices);

// Checks the button of `id` in `group`; an id without a button changes nothing.
void CheckRadio(QButtonGroup* group, int id);

// The two boxes of a range of dates gone by (births, visits, attendance taken), named as given:
// a typed two-digit year is one of the last hundred years, "45" is 1945.
using DateRangeBoxes = std::pair<qel::ui::DateEdit*, qel::ui::DateEdit*>;  // from, to
DateRangeBoxes PastDateRange(QWidget* parent, const QString& fromName, const QString& toName);

} // namespace qel::printing
