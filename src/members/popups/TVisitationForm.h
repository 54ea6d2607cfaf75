#pragma once

// "Visitation records for ...": the visits of the person on screen (the shared visits table, a
// detail of the shared individuals), edited in a grid, with the comments of the current visit.
//
// The caller creates it, shows it modally, reads VisitPosted, makes DM->tbVisitation inactive and
// frees it. The window sets ActiveModule to amVisitation and leaves it so.

#include "members/popups/PersonGridForm.h"

#include <QDate>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qel::ui {
class FieldBinder;
}

namespace qel::members {

class TVisitationForm : public PersonGridForm {
    Q_OBJECT
    Q_DISABLE_COPY(TVisitationForm)

public:
    static constexpr int HelpContext = 103;

    explicit TVisitationForm(QWidget* parent = nullptr);
    ~TVisitationForm() override;

    // The grid's layout file ("VisitsGrid.Ini" in the data folder, section "Visits Grid").
    static QString LayoutFile();
    // Whether the logged-in group may use the visits at all.
    static bool MayUseVisitation();

    void FormShow() override;
    // The closing sequence; false when a pending row could not be saved and the window stays.
    bool FormClose() override;

    // Set when a visit row was saved while the window was open.
    bool VisitPosted = false;

    qel::ui::EditableGrid* VisitsGrid = nullptr;
    QPlainTextEdit* VisitsComments = nullptr;
    QToolButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    qel::ui::FieldBinder* binder_ = nullptr;
};

// The date of the person's latest visit (the current person of the shared individuals), read
// through the shared visits table; nothing when the person has no visit.
std::optional<QDate> LatestVisitDate();

} // namespace qel::members
