#pragma once

// "Find blank contributions": deletes, after a question that counts them, the splits that have
// neither an account nor an amount, and lists who gave an amount without an account.

#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

class QListWidget;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TFindBlankContribsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TFindBlankContribsForm)

public:
    static inline const QString Caption = QStringLiteral("Find blank contributions");
    explicit TFindBlankContribsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override {}
    void ScanClick();
    void PrintListClick();

    // Where "Print list" goes: the printer, without a preview.
    qel::report::RunOptions ListOutput;

    QPushButton* btnScan = nullptr;
    QListWidget* lbNames = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    qel::db::Connection& connection_;
};

} // namespace qel::contributions
