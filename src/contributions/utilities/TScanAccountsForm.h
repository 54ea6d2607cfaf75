#pragma once

// "Scan for Accounts Used": every spelling of an account in the splits, who gave to one of them
// in a date range (printed), and renaming one spelling in every split after a question that
// counts them. The split rules of the data module stand aside while it is open.

#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

namespace qel::ui {
class DateEdit;
}
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TScanAccountsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TScanAccountsForm)

public:
    static inline const QString Caption = QStringLiteral("Scan for Accounts Used");
    explicit TScanAccountsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override;
    void Scan();
    void PrintAccountsClick();
    void PrintNamesClick();
    void ChangeAccountsClick();

    // Where the lists go: the printer, without a preview.
    qel::report::RunOptions ListOutput;

    QListWidget* lbAccounts = nullptr;
    QProgressBar* ProgBar = nullptr;
    QPushButton* btnPrintAccounts = nullptr;
    ui::DateEdit* dtFrom = nullptr;
    ui::DateEdit* dtTo = nullptr;
    QPushButton* btnPrintNames = nullptr;
    QLineEdit* edNewAccount = nullptr;
    QPushButton* btnChangeAccounts = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

private:
    qel::db::Connection& connection_;
    QStringList accounts_; // as stored, in the list's order
};

} // namespace qel::contributions
