#pragma once

// "List/Delete/Maintain Quick List Names": the names of one category, with deleting a name, and
// erasing, renaming and replicating the whole category.

#include "platform/ui/ActivatedDialog.h"

class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QToolButton;
class QAction;

namespace qel::members {

class TListQLCatsForm : public qel::ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TListQLCatsForm)

public:
    static inline const QString Caption = QStringLiteral("List/Delete/Maintain Quick List Names");
    static constexpr int HelpContext = 376;

    explicit TListQLCatsForm(QWidget* parent = nullptr);
    ~TListQLCatsForm() override;

    void FormShow() override;
    void QLCatsListClick(int row);
    // Shows the number of names of the chosen category.
    void CountCatNames();
    void DeleteNameButtonClick();
    void EraseCategoryClick();
    void RenameCategoryClick();
    void ReplicateCategoryClick();
    void RefreshCatsList();
    bool FormClose() override;

    QString CurrentCategory() const;

    QListWidget* QLCatsList = nullptr;
    QListView* NamesList = nullptr;
    QLabel* NumInCat = nullptr;
    QPushButton* DeleteNameButton = nullptr;
    QToolButton* OtherFunctionsButton = nullptr;
    QAction* EraseCategory = nullptr;
    QAction* RenameCategory = nullptr;
    QAction* ReplicateCategory = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;
};

} // namespace qel::members
