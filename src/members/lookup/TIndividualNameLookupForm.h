#pragma once

// "Individual Name Lookup": finds one person by the beginning of the last name, in the order of
// last name and Goes By (or First Name, as this workstation's preference says), and works as a
// small desk for that person: family member list, pictures, e-mail address and new e-mail message.
// The choice is handed back through LookupIndivID, LookupFamilyID and LookupRankOrder (ProgramState.h).

#include "members/lookup/NameLookupForm.h"

#include <array>
#include <functional>

namespace qel::members {

class TIndividualNameLookupForm : public NameLookupForm {
    Q_OBJECT

public:
    explicit TIndividualNameLookupForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    qel::db::Table* tbIndivInfo() const { return &table(); }

    // The mode: true orders by "Last Name and Goes By Order" with "Goes By" as second column,
    // false by "Last Name and First Name Order" with "First Name".
    bool UseGoesBy = true;
    // Display widths in characters of Last Name, the second column, Title and Suffix; they survive
    // a mode switch and are kept for the next runs on this workstation.
    std::array<QString, 4> ColumnWidths;

    void SwapFirstNameButtonClick();
    void NamesListColWidthChanged();
    void ListFamilyMembersButtonClick();
    void ShowFamilyPictureButtonClick();
    void ShowIndividualPictureButtonClick();
    void PrintEnvButtonClick();
    void NameAddressToClipBoardButtonClick();
    void EMailAddressToClipboardClick();
    void EMailNowButtonClick();
    // Keeps ColumnWidths for the next runs on this workstation (also done when the window hides).
    void SaveColumnLayout();

protected:
    qint32 RememberedID() const override;
    QString KeyField() const override;
    void TakeCurrentRow() override;
    void PrepareActivation() override;
    void hideEvent(QHideEvent* event) override;

private:
    // Remembers the current person, runs `open` on it, then finds the person again.
    void OpenForCurrentPerson(const std::function<void(qint32 indivId)>& open);
    void ApplyMode();
    void ReadColumnWidths();
    void RebuildColumns();
    QString CurrentEMailAddress() const;

    QPushButton* swapButton_ = nullptr;
    std::array<QString, 4> savedWidths_; // the widths as the layout file holds them
    bool rebuilding_ = false; // the columns are being rebuilt: their widths are not the user's
};

} // namespace qel::members
