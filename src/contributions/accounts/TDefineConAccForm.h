#pragma once

// "Define Contributions Accounts": the church's list of contribution accounts (funds), in the
// order statements and reports show them, edited in 300 lines of at most 30 characters and saved
// into the PickLists row. Insert and Delete Line work on the lines as typed; only "Save changes"
// changes the program-wide list. Accounts another workstation saved since the lines showed them
// are not changed: the first change, and a save, show the stored list instead.

#include "contributions/accounts/AccountsBuffer.h"
#include "core/picklists/ShownPickList.h"
#include "platform/ui/ActivatedDialog.h"

class QPushButton;
class QTableWidget;

namespace qel::contributions {

class TDefineConAccForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDefineConAccForm)

public:
    static inline const QString Caption = QStringLiteral("Define Contributions Accounts");
    // The window has no help topic of its own: Help opens the contents.
    static constexpr int HelpContext = 1;
    static const QString LimitMessage;

    explicit TDefineConAccForm(QWidget* parent = nullptr);
    ~TDefineConAccForm() override;

    // Loads the lines from the program-wide accounts list.
    void FormShow() override;
    // Writes the lines to the PickLists row and the program-wide list, and closes; a failed write
    // is shown and changes neither (the window stays open).
    bool SaveButtonClick();
    void InsertLineButtonClick();
    void DeleteLineButtonClick();

    const AccountsBuffer& Buffer() const { return buffer_; }

    QTableWidget* AccountsEdit = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* InsertLineButton = nullptr;
    QPushButton* DeleteLineButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    // Takes what the editor holds (an entry being typed included) into the buffer.
    void takeTyping();
    void showBuffer();
    int currentRow() const;
    // Before the first change of the lines since they were shown, and before a save (`typed`: the
    // list to be saved): false, the lines showing the stored list, when another workstation saved
    // the accounts since the lines showed them (or, told, when the store cannot be read).
    bool mayChange(const std::optional<QStringList>& typed = std::nullopt);

    AccountsBuffer buffer_;
    core::ShownPickList shown_;
    bool showing_ = false;
};

} // namespace qel::contributions
