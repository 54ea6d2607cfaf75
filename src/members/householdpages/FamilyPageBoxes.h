#pragma once

// The components both household windows have, named as the windows' components: the family's
// name, phone and comments with the family navigator and its buttons, the member tabs, and the
// person's names, phones and family boxes with the person navigator and its buttons. Each window
// builds them in its own layout; FamilyPages works on them.

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QToolButton;
namespace qel::widgets {
class RecordNavigator;
}

namespace qel::ui {
class HistoryComboBox;
}

namespace qel::members {

struct FamilyPageBoxes {
    QLineEdit* FamilyNameEdit = nullptr;
    QLineEdit* HomePhoneEdit = nullptr;
    QPlainTextEdit* FamilyCommentsMemo = nullptr;
    widgets::RecordNavigator* FamilyNavBar = nullptr;
    QPushButton* FindFamilyButton = nullptr;
    QPushButton* FindIndividualButton = nullptr;
    QPushButton* FamilyPictureButton = nullptr;
    QToolButton* VideoButton = nullptr;
    QMenu* vPopup = nullptr;
    QToolButton* AddFamilyMemberButton = nullptr;
    QMenu* AddFamilyMemberPopup = nullptr;
    QTabBar* NamePages = nullptr;
    QLabel* AddLabel = nullptr;

    QComboBox* TitleEdit = nullptr;
    QLineEdit* FirstNameEdit = nullptr;
    QLineEdit* MiddleNameEdit = nullptr;
    QLineEdit* LastNameEdit = nullptr;
    QLineEdit* SuffixEdit = nullptr;
    QLineEdit* GoesByEdit = nullptr;
    QLineEdit* EMailEdit = nullptr;
    QLineEdit* WorkPhoneEdit = nullptr;
    QLineEdit* CellEdit = nullptr;
    QComboBox* MaritalStatusCombo = nullptr;
    QComboBox* FamilyStatusCombo = nullptr;
    QComboBox* GenderCombo = nullptr;
    qel::ui::HistoryComboBox* OccupationEdit = nullptr;
    QCheckBox* cbRetired = nullptr;
    widgets::RecordNavigator* DBNavigator1 = nullptr;
    QToolButton* FlexButton = nullptr;
    QToolButton* sbPrintEnv = nullptr;
    QToolButton* sbIndivPicture = nullptr;
    QPushButton* HelpButton = nullptr;
};

} // namespace qel::members
