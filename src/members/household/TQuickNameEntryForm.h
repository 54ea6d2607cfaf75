#pragma once

// "Quick Name Entry": one person entered quickly, either with a new household of its own or as the
// next member of a household chosen in the family lookup, without the records window. Windows that
// work on people offer it as "Add a name to a new family" / "Add a name to an existing family".
//
// The caller makes the window, calls Execute, reads NewIndivID and deletes the window. The data
// module's shared tables are only re-read afterwards, keeping their order, link and row.

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::members {

struct QuickEntry;

class TQuickNameEntryForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TQuickNameEntryForm)

public:
    static inline const QString Caption = QStringLiteral("Quick Name Entry");
    static constexpr int HelpContext = 110;

    explicit TQuickNameEntryForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TQuickNameEntryForm() override;

    // The family lookup of the existing-household mode: the chosen "Family ID Num", nothing on
    // Cancel. The program's family lookup unless a caller or test replaces it.
    std::function<std::optional<qint32>()> ChooseFamily;

    // Why the group logged in on `connection` may not add a name (nor, for `newFamily`, its
    // household); nothing when it may. A window offers no "Add" to such a group.
    static std::optional<QString> AddRefusal(const qel::db::Connection& connection, bool newFamily);

    // Shows the dialog in one of its two modes and returns NewIndivID. In the existing-household
    // mode a cancelled family lookup shows nothing and leaves NewIndivID at 0. A group that may not
    // add the name is told so before anything is typed.
    qint32 Execute(bool NewFamily);
    // "Indiv ID Num" of the person saved; 0 before the dialog was shown, -1 while nothing is saved.
    qint32 NewIndivID = 0;

    // The two set-ups Execute makes before showing.
    void PrepareNewFamily();
    // False (after telling the user) when the household is no longer there.
    bool PrepareExistingFamily(qint32 familyId);
    std::optional<qint32> ChosenFamily() const { return familyId_; }

    // What the boxes hold.
    QuickEntry Entry() const;
    // Saves and closes; on a missing name or a failure the dialog stays open. True when saved.
    bool SaveButtonClick();

    QLabel* ALabel = nullptr;
    QComboBox* TitlesEdit = nullptr;
    QLineEdit* FirstNameEdit = nullptr;
    QLineEdit* MiddleNameEdit = nullptr;
    QLineEdit* LastNameEdit = nullptr;
    QLineEdit* SuffixEdit = nullptr;
    QLineEdit* GoesByEdit = nullptr;
    QLineEdit* Address1Edit = nullptr;
    QLineEdit* Address2Edit = nullptr;
    QLineEdit* CityEdit = nullptr;
    QLineEdit* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QLineEdit* HomePhoneEdit = nullptr;
    QLineEdit* WorkPhoneEdit = nullptr;
    QLineEdit* CellPhoneEdit = nullptr;
    QLineEdit* EMailEdit = nullptr;
    QComboBox* MemStatEdit = nullptr;
    QComboBox* AffEdit = nullptr;
    QComboBox* MarStatEdit = nullptr;
    QComboBox* FamStatEdit = nullptr;
    QComboBox* GenderEdit = nullptr;
    QCheckBox* cbMemberHousehold = nullptr;
    QCheckBox* cbIncludeFamInDir = nullptr;
    QCheckBox* cbIncludeIndivInDir = nullptr;
    QCheckBox* cbGetsNews = nullptr;
    QCheckBox* cbRegularAttender = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillLists();
    void setPersonDefaults();
    void setFamilyBoxesEnabled(bool enabled);

    qel::db::Connection& connection_;
    std::optional<qint32> familyId_;
};

} // namespace qel::members
