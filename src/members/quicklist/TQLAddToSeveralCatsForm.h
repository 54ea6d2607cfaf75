#pragma once

// "Add a Name to Multiple Quick List Categories": the highlighted person is added to every ticked
// category at once. The shared quick-list table stays a detail of the current person and shows
// the person's categories.

#include "members/quicklist/QLPeopleForm.h"

class QCheckBox;
class QListView;
class QListWidget;
class QPushButton;

namespace qel::members {

class TQLAddToSeveralCatsForm : public QLPeopleForm {
    Q_OBJECT
    Q_DISABLE_COPY(TQLAddToSeveralCatsForm)

public:
    static inline const QString Caption = QStringLiteral("Add a Name to Multiple Quick List Categories");
    static constexpr int HelpContext = 378;

    explicit TQLAddToSeveralCatsForm(QWidget* parent = nullptr);
    ~TQLAddToSeveralCatsForm() override;

    void FormShow() override;
    void AddNameButtonClick();
    bool FormClose() override;

    QListView* PersonCategories = nullptr;
    QListWidget* CategoryChecks = nullptr;
    QCheckBox* cbClearSelections = nullptr;
    QPushButton* AddNameButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;
};

} // namespace qel::members
