#pragma once

// "Contributions Total/Breakdown": what the giver current in contribution entry gave to each
// account this year, last year or over all recorded gifts, largest first, with the total.

#include "contributions/breakdown/GiverBreakdown.h"
#include "platform/ui/ActivatedDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qel::contributions {

class TContribShowBreakdownForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TContribShowBreakdownForm)

public:
    static constexpr int HelpContext = 1; // no topic of its own yet: the contents
    static const QString Caption;

    TContribShowBreakdownForm(qint32 indivID, QWidget* parent = nullptr);
    ~TContribShowBreakdownForm() override;

    // This year's giving.
    void FormShow() override;
    // The lines of the period, largest first, and their total in the footer.
    void Calculate(tBreakdownPeriod period);

    QTableWidget* RepGrid = nullptr;
    QLabel* RepGridFooter = nullptr;
    QRadioButton* CurrentYearButton = nullptr;
    QRadioButton* LastYearButton = nullptr;
    QRadioButton* AllDataButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    qint32 indivID_;
};

} // namespace qel::contributions
