#pragma once

#include "printing/dialogs/SaveParms.h"

#include <QDialog>

class QTableWidget;

namespace qel::printing {

class tPrintParms;

// "Status Markers": the mark (at most 5 characters) printed beside a name of each membership
// status in the directory, one row per item of the membership-status pick list. OK stores and
// saves the markers; "Clear all" empties and saves them at once.
class TStatusMarkersForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TStatusMarkersForm)

public:
    TStatusMarkersForm(tPrintParms& parms, SaveParms save, QWidget* parent = nullptr);

    void FormActivate();
    bool OKButtonClick();
    void ClearAllClick();

    QTableWidget* Grid() const { return grid_; }

private:
    tPrintParms& parms_;
    SaveParms save_;
    QTableWidget* grid_ = nullptr;
};

} // namespace qel::printing
