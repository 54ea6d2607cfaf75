#pragma once

#include "platform/ui/ActivatedDialog.h"

#include "platform/db/DetailLink.h"

#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;
namespace qel::widgets {
class SearchingList;
}

namespace qel::db {
class Table;
}  // namespace qel::db

namespace qel::members {

// "Select individuals for printing": the people a printout is restricted to (the print-names
// run, the statements), found by typing a name and added one by one. `chosen` receives each
// person's "Indiv ID Num" (decimal text) in the order added, a person as often as added; the
// dialog ends with Cancel when nobody was chosen. The names shown (Goes By or First Name) follow
// the preferences and a change is kept there. A window with a grid section keeps the grid's
// column layout in the workstation's grid settings under it.
class SelectIndividualsForm : public qel::ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(SelectIndividualsForm)

public:
    static inline const QString Caption = QStringLiteral("Select individuals for printing");
    SelectIndividualsForm(qel::db::Table& individuals, QStringList& chosen, const QString& gridSection,
                          QWidget* parent = nullptr);

    void FormShow() override;
    bool FormClose() override;
    // "&Add name to list" (and a double click in the grid).
    void AddNameButtonClick();
    // "&Remove name from list".
    void RemoveNameButtonClick();
    // "Use First Name" / "Use Goes By": switches the name shown and kept in the preferences.
    void ModeButtonClick();

    widgets::SearchingList* Names() const { return names_; }
    QListWidget* SelectedNames() const { return selected_; }
    bool UseGoesBy() const { return useGoesBy_; }

protected:
    void done(int result) override;

private:
    void applyMode();
    QString layoutFile() const;

    qel::db::Table& individuals_;
    QStringList& chosen_;
    QString gridSection_;
    widgets::SearchingList* names_ = nullptr;
    QListWidget* selected_ = nullptr;
    QPushButton* modeButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    bool useGoesBy_ = true;
    std::optional<qel::db::MasterLinkInfo> link_;  // the link the caller had, restored on closing
};

} // namespace qel::members
