#pragma once

#include "printing/selection/SelectionOptions.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace qel::printing {

// "Iterative reports selection": one report run once per chosen item of a pick list (a
// membership status, an office, ...), with the headline per item and, if chosen, one affiliation
// for every run. The affiliation is kept as a value; the selection statement binds it.
class TIterativeReportsSelectionForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TIterativeReportsSelectionForm)

public:
    static inline const QString Caption = QStringLiteral("Iterative reports selection");
    // What the dialog chooses for the window.
    struct Choice {
        QStringList items;                   // IterativeItems, in the order of the selected list
        IterativeField field = IterativeField::MembershipStatus;
        IterativeHeadline headlineMode = IterativeHeadline::AsDefined;
        std::optional<QString> affiliation;  // the affiliation every run is restricted to
    };

    explicit TIterativeReportsSelectionForm(Choice& choice, QWidget* parent = nullptr);

    void FormActivate();
    // A list chosen in "MenuSelectCombo": its items, and both lists emptied first.
    void MenuSelectComboChange();
    void AddSelectedItems();
    void AddAllItems();
    void RemoveSelectedItems();
    void RemoveAllItems();
    void SortItems();
    // "Finished with selections": false, after telling the user, when nothing is selected.
    bool FinishedClick();

    QListWidget* ItemList() const { return items_; }
    QListWidget* SelectedList() const { return selected_; }
    QStringList SelectedItems() const;

    // The list of each entry of "MenuSelectCombo", in its order.
    static constexpr IterativeField Fields[10] = {
        IterativeField::MembershipStatus, IterativeField::SSDept, IterativeField::Office, IterativeField::Talent,
        IterativeField::Activity, IterativeField::User1, IterativeField::User2, IterativeField::User4,
        IterativeField::MaritalStatus, IterativeField::FamilyStatus};

protected:
    void done(int result) override;

private:
    Choice& choice_;
    QComboBox* menu_ = nullptr;
    QComboBox* headline_ = nullptr;
    QComboBox* affiliation_ = nullptr;
    QListWidget* items_ = nullptr;
    QListWidget* selected_ = nullptr;
    QPushButton* addSelected_ = nullptr;
};

} // namespace qel::printing
