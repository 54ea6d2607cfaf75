#pragma once

// "Add Names to Quick List": people are added one by one to the chosen category (an existing one
// or one typed as new). The shared quick-list table shows the category's rows while the window is
// open.

#include "members/quicklist/QLPeopleForm.h"

class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace qel::members {

class TAddNamesToQLForm : public QLPeopleForm {
    Q_OBJECT
    Q_DISABLE_COPY(TAddNamesToQLForm)

public:
    static inline const QString Caption = QStringLiteral("Add Names to Quick List");
    static constexpr int HelpContext = 375;

    explicit TAddNamesToQLForm(QWidget* parent = nullptr);
    ~TAddNamesToQLForm() override;

    void FormShow() override;
    void QLCatsListClick(int row);
    void AddToQLButtonClick();
    void AddNameButtonClick();
    bool FormClose() override;

    QPushButton* AddNameButton = nullptr;
    QListView* CategoryNames = nullptr;
    QListWidget* NewNames = nullptr;
    QLineEdit* NewCatEdit = nullptr;
    QPushButton* AddToQLButton = nullptr;
    QListWidget* QLCatsList = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void chooseCategory(const QString& category);
    bool categoriesFound_ = false;
};

} // namespace qel::members
