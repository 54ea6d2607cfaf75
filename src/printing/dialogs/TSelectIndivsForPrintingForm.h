#pragma once

#include "members/widgets/ActivatedDialog.h"

#include "platform/db/DetailLink.h"

#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;
class SearchingList;

namespace qel::db {
class Table;
}  // namespace qel::db

// "Select individuals for printing": the people a run of the "Individuals" choice prints, found
// by typing a name and added one by one. `chosen` receives each person's "Indiv ID Num" in the
// order added; the dialog ends with Cancel when nobody was chosen.
class TSelectIndivsForPrintingForm : public ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TSelectIndivsForPrintingForm)

public:
    TSelectIndivsForPrintingForm(qel::db::Table& individuals, QStringList& chosen, QWidget* parent = nullptr);

    void FormShow() override;
    bool FormClose() override;
    // "&Add name to list" (and a double click in the grid).
    void AddNameButtonClick();
    // "&Remove name from list".
    void RemoveNameButtonClick();
    // "Use First Name" / "Use Goes By": switches the name shown and kept in the preferences.
    void ModeButtonClick();

    SearchingList* Names() const { return names_; }
    QListWidget* SelectedNames() const { return selected_; }
    bool UseGoesBy() const { return useGoesBy_; }

protected:
    void done(int result) override;

private:
    void applyMode();

    qel::db::Table& individuals_;
    QStringList& chosen_;
    SearchingList* names_ = nullptr;
    QListWidget* selected_ = nullptr;
    QPushButton* modeButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    bool useGoesBy_ = true;
    std::optional<qel::db::MasterLinkInfo> link_;  // the link the caller had, restored on closing
};

// The choice of individuals of a run on the current set's individuals: fills `chosen` and returns
// false when nobody was chosen (the run is then cancelled).
bool ChooseIndividualsForPrinting(QStringList& chosen, QWidget* owner);
