#pragma once

// "Delete or transfer a name or a family from the Interest File": the prospect household on
// screen moves into the membership (transfer, with four options), or the members ticked are
// deleted for good (and the household with them when all are ticked). The interest-file window
// opens it from its family navigator's delete button when the household has members, and
// re-reads its tables afterwards. Every member has a line, however many there are.

#include "prospects/transfer/ProspectTransfer.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qel::prospects {

class TifDeleteFamilyForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TifDeleteFamilyForm)

public:
    static inline const QString Caption = QStringLiteral("Delete or transfer a name or a family from the Interest File");
    static constexpr int HelpContext = 701;

    // Lists the members of household `familyId`; sets ActiveModule to amInterestDeleteFamily.
    TifDeleteFamilyForm(qel::db::Connection& connection, qint32 familyId, QWidget* parent = nullptr);

    const QList<members::DeleteLine>& Lines() const { return lines_; }
    void setDeleteTicked(int line, bool ticked);

    // The two radio buttons.
    void ChooseTransfer();
    void ChooseDelete();
    // The action button: the transfer or the deletion, reported, then the dialog closes. Nothing
    // changes when nothing is ticked, the answer is No or any part fails (the failure is shown).
    void DeleteButtonClick();

    QRadioButton* rbTransfer = nullptr;
    QRadioButton* rbDelete = nullptr;
    QListWidget* DeleteListBox = nullptr;
    QWidget* TransferPanel = nullptr;
    QCheckBox* cbMarkasMemFam = nullptr;
    QCheckBox* cbTransferPersonalInfo = nullptr;
    QCheckBox* cbIncludeFamInDir = nullptr;
    QCheckBox* cbFrontDesk = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void deleteTicked();
    void transfer();

    qel::db::Connection& connection_;
    qint32 familyId_;
    QList<members::DeleteLine> lines_;
    QWidget* deletePage_ = nullptr;
};

} // namespace qel::prospects
