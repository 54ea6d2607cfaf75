#pragma once

// "Reassign a name to a different family": moves a person of any household into the household on
// the records window, as its next member. The names list searches by typing (last name first).

#include "platform/db/Table.h"

#include <QDialog>

#include <memory>

class QPushButton;
namespace qel::widgets {
class SearchingList;
}

namespace qel::members {

class TReassignNameForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TReassignNameForm)

public:
    static inline const QString Caption = QStringLiteral("Reassign a name to a different family");
    static constexpr int HelpContext = 42;

    // The household the person moves into; `familyName` titles the button. Opens its own table of
    // all people and sets LookupFamilyID to `familyId`.
    TReassignNameForm(qel::db::Connection& connection, qint32 familyId, const QString& familyName,
                      QWidget* parent = nullptr);
    ~TReassignNameForm() override;

    // The "Family Rank Order" the moved person gets (the caller's next rank).
    qint32 ReassignRank = 1;
    // Whether the names list shows Goes By (true) or First Name.
    bool UseGoesBy = false;
    // "Indiv ID Num" of the person moved, once moved.
    std::optional<qint32> MovedIndivID;

    qel::db::Table& rtbIndivInfo() const { return *table_; }
    widgets::SearchingList* NamesSearch() const { return search_; }

    // Moves the current person of the list and closes with OK; a double-click does the same, once.
    void ReassignButtonClick();
    // Switches between the Goes By and First Name columns and keeps the choice in the preferences.
    void SwapFirstNameButtonClick();

    QPushButton* SwapFirstNameButton = nullptr;
    QPushButton* ReassignButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyMode();

    std::unique_ptr<qel::db::Table> table_;
    widgets::SearchingList* search_ = nullptr;
    qint32 familyId_;
};

} // namespace qel::members
