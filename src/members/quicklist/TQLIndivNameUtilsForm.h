#pragma once

// "Quick List Individual Names Utilities": the quick-list rows by stored name, with removing a
// name from some or all categories and cleaning out the rows of people who are gone or renamed.
// Everything here works by stored name: two people with the same name count as one.

#include "platform/ui/ActivatedDialog.h"

class QListWidget;
class QPushButton;

namespace qel::members {

class TQLIndivNameUtilsForm : public qel::ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TQLIndivNameUtilsForm)

public:
    static inline const QString Caption = QStringLiteral("Quick List Individual Names Utilities");
    static constexpr int HelpContext = 377;

    explicit TQLIndivNameUtilsForm(QWidget* parent = nullptr);
    ~TQLIndivNameUtilsForm() override;

    void FormShow() override;
    void RefreshNamesList();
    void NamesListClick(int row);
    void RemoveFromSelectedClick();
    void RemoveFromAllClick();
    // Says how many rows it will remove and asks first.
    void CleanQuickListClick();
    bool FormClose() override;

    QString CurrentName() const;

    QListWidget* NamesList = nullptr;
    QListWidget* QLCatsList = nullptr;
    QPushButton* RemoveFromSelectedButton = nullptr;
    QPushButton* RemoveFromAllButton = nullptr;
    QPushButton* CleanButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void chooseName(const QString& name);
};

} // namespace qel::members
