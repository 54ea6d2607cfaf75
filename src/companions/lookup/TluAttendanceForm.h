#pragma once

// The lookup program's attendance viewer: the dates and events of the member on the main window,
// read-only, with an event filter (a bound value, so any text of an event works) and the order of
// the dates switched by a click on the "Event Date" title.

#include "companions/lookup/DatedRowsViewer.h"

class QComboBox;
class QPushButton;

namespace qel::companions {

class TluAttendanceForm : public DatedRowsViewer {
    Q_OBJECT
    Q_DISABLE_COPY(TluAttendanceForm)

public:
    static constexpr int HelpContext = 11;

    // `individuals` is the main window's individual table, whose current member is shown.
    TluAttendanceForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent = nullptr);

    void FormActivate();
    void FilterButtonClick();

    QComboBox* EventsCombo = nullptr;
    QPushButton* FilterButton = nullptr;

protected:
    void done(int result) override;
};

} // namespace qel::companions
