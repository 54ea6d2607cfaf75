#pragma once

// "Clear contributions with no splits": deletes contributions that have no split, or splits that
// belong to no contribution or have no amount, each after a question that counts them.

#include "platform/ui/ActivatedDialog.h"

class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class TClearConsWithNoSplitsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TClearConsWithNoSplitsForm)

public:
    static inline const QString Caption = QStringLiteral("Clear contributions with no splits");
    explicit TClearConsWithNoSplitsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    void FormShow() override {}
    void ClearNoSplitsClick();
    void ClearBlankSplitsClick();

    QPushButton* btnClearNoSplits = nullptr;
    QPushButton* btnClearBlankSplits = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    qel::db::Connection& connection_;
};

} // namespace qel::contributions
