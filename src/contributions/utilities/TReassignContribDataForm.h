#pragma once

// "Reassign Contributions Data": moves one person's contributions with their splits, pledges and
// (when asked) envelope number to another person, all or nothing.

#include "contributions/utilities/PersonChoice.h"
#include "platform/ui/ActivatedDialog.h"

#include <memory>

class QLabel;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TReassignContribDataForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TReassignContribDataForm)

public:
    static inline const QString Caption = QStringLiteral("Reassign Contributions Data");
    explicit TReassignContribDataForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TReassignContribDataForm() override;

    void FormShow() override;
    void GetCurrentNameClick();
    void GetNewNameClick();
    void ReassignClick();

    // The person lookup; tests answer for it.
    PersonChoice::Finder FindIndividual;

    QLabel* lblCurrentName = nullptr;
    QLabel* lblNewName = nullptr;
    QPushButton* btnGetCurrentName = nullptr;
    QPushButton* btnGetNewName = nullptr;
    QLabel* lblReassigning = nullptr;
    QPushButton* btnReassign = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

    const PersonChoice& CurrentPerson() const { return *current_; }
    const PersonChoice& NewPerson() const { return *new_; }

private:
    qel::db::Connection& connection_;
    std::unique_ptr<PersonChoice> current_;
    std::unique_ptr<PersonChoice> new_;
};

} // namespace qel::contributions
