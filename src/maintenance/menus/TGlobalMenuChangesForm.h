#pragma once

// "Global Menu Field Changes": replaces one value of a menu field by another for everyone, removes a
// value (clearing it from people, or deleting the per-person rows that hold it), deletes blank
// per-person rows, empties whole per-person tables, and opens the pick-list editor. Every change
// shows its count first and is made all or nothing; no pick list changes.

#include "maintenance/frame/MaintenanceModule.h"
#include "maintenance/frame/MenuFields.h"
#include "platform/ui/ActivatedDialog.h"

#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class TGlobalMenuChangesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TGlobalMenuChangesForm)

public:
    static inline const QString Caption = QStringLiteral("Global Menu Field Changes");
    static constexpr int HelpContext = 433;

    explicit TGlobalMenuChangesForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // " Replace Data in Menu Field ".
    QRadioButton* rbMemStat = nullptr;
    QRadioButton* rbSS = nullptr;
    QRadioButton* rbAffiliation = nullptr;
    QRadioButton* rbOffices = nullptr;
    QRadioButton* rbTalents = nullptr;
    QRadioButton* rbActivities = nullptr;
    QRadioButton* rbUser1 = nullptr;
    QRadioButton* rbUser2 = nullptr;
    QRadioButton* rbUser4 = nullptr;
    QRadioButton* rbMaritalStatus = nullptr;
    QRadioButton* rbJoining = nullptr;
    QComboBox* FindCombo = nullptr;
    QComboBox* ReplaceCombo = nullptr;
    QPushButton* ReplaceDataButton = nullptr;
    QProgressBar* ProgBar1 = nullptr;

    // "Remove item from menu field ".
    QRadioButton* rbAffiliation2 = nullptr;
    QRadioButton* rbOffices2 = nullptr;
    QRadioButton* rbTalents2 = nullptr;
    QRadioButton* rbActivities2 = nullptr;
    QRadioButton* rbUser12 = nullptr;
    QRadioButton* rbUser22 = nullptr;
    QRadioButton* rbUser42 = nullptr;
    QRadioButton* rbJoining2 = nullptr;
    QCheckBox* cbRemoveBlankItems = nullptr;
    QComboBox* RemoveCombo = nullptr;
    QPushButton* RemoveItemButton = nullptr;
    QProgressBar* ProgBar2 = nullptr;

    // " Clear Out Menu Field Data ".
    QCheckBox* cbOffices = nullptr;
    QCheckBox* cbTalents = nullptr;
    QCheckBox* cbActivities = nullptr;
    QCheckBox* cbUser1 = nullptr;
    QCheckBox* cbUser2 = nullptr;
    QPushButton* ClearDataButton = nullptr;

    QPushButton* EditMenusButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The user captions on their boxes, the boxes filled from their pick lists.
    void FormShow() override;
    void ReplaceDataButtonClick();
    void RemoveItemButtonClick();
    void ClearDataButtonClick();
    void EditMenusButtonClick();

private:
    struct Choice {
        QRadioButton* radio;
        MenuField field;
    };
    void buildWindow();
    void fillReplaceBoxes();
    void fillRemoveBox();
    static std::optional<MenuField> ticked(const QList<Choice>& choices);
    void replaceData(const MenuFieldDef& def, const QString& find, const QString& replacement);
    void removeItem(const MenuFieldDef& def, const QString& item);
    void removeBlanks(const MenuFieldDef& def);

    qel::db::Connection& connection_;
    MaintenanceModule module_;
    QList<Choice> replaceChoices_;
    QList<Choice> removeChoices_;
    QList<std::pair<QCheckBox*, MenuField>> clearChoices_;
};

} // namespace qel::maintenance
