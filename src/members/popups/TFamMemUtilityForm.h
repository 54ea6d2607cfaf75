#pragma once

// "Reorder Family Member Tab Order": the members of the household on screen, one line each
// ("Goes By  (Family Status)"), put in a new order by the arrow buttons or by drag and drop.
// Saving gives each member its line number as "Family Rank Order", which is the order of the
// records window's member tabs.
//
// Each line keeps its member's "Indiv ID Num", so two members with the same Goes By and status,
// or a Goes By that fills its field, are ordered as the lines say.

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;
class QToolButton;

namespace qel::db {
class Table;
}

namespace qel::members {

// Gives the members of household `familyId` (rows of `people`, which must show them) the ranks
// 1, 2, 3 ... in the order of `indivIds`, in one transaction, on the rows as stored now. Returns the
// positions (1-based) whose member was not found (deleted or moved away at another workstation
// meanwhile); those rank nothing.
QList<int> SaveMemberOrder(qel::db::Table& people, qint32 familyId, const QList<qint32>& indivIds);

class TFamMemUtilityForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TFamMemUtilityForm)

public:
    static inline const QString Caption = QStringLiteral("Reorder Family Member Tab Order");
    static constexpr int HelpContext = 44;

    explicit TFamMemUtilityForm(QWidget* parent = nullptr);
    ~TFamMemUtilityForm() override;

    // Fills the list, shows the window modally and returns its modal result.
    int Execute();

    // Fills the list with the current household's members of the shared individuals.
    void FormShow();
    void ListBoxClick();
    void sbUpClick();
    void sbDownClick();
    // Moves the line at `from` to `to` (what a drop does).
    void MoveLine(int from, int to);
    void SaveChangesButtonClick();

    // The members in the order of the lines.
    QList<qint32> LineIDs() const;
    QStringList Lines() const;

    qint32 ReorderFamilyID = 0;

    QListWidget* ListBox = nullptr;
    QToolButton* sbUp = nullptr;
    QToolButton* sbDown = nullptr;
    QPushButton* SaveChangesButton = nullptr;
    QPushButton* HelpButton = nullptr;
};

} // namespace qel::members
