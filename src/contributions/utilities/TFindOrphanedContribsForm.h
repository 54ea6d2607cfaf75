#pragma once

// "Find orphaned contributions": lists the numbers of people that contributions name but who are
// no longer on file, each with its gifts' count and sum and the name the archive keeps, and moves
// one number's contributions, splits and pledges to a chosen person.

#include "contributions/utilities/PersonChoice.h"
#include "platform/ui/ActivatedDialog.h"

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TFindOrphanedContribsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TFindOrphanedContribsForm)

public:
    static inline const QString Caption = QStringLiteral("Find orphaned contributions");
    explicit TFindOrphanedContribsForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TFindOrphanedContribsForm() override;

    void FormShow() override {}
    void ScanClick();
    void GetNameClick();
    void ExecuteReassignClick();

    PersonChoice::Finder FindIndividual;

    QListWidget* lbOrphans = nullptr;
    QPushButton* btnScan = nullptr;
    QLabel* lblName = nullptr;
    QPushButton* btnGetName = nullptr;
    QLabel* lblReassigning = nullptr;
    QPushButton* btnExecute = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

private:
    qel::db::Connection& connection_;
    std::unique_ptr<PersonChoice> person_;
};

} // namespace qel::contributions
