#pragma once

// "Enter attendance": a date, an event and optionally an affiliation are chosen, the names list is
// narrowed to one of fourteen groups, and people are marked present one at a time: by picking the
// name, by typing the start of the last name, or by scanning the bar code that types their ID and
// Enter. Each mark appends a row to the shared attendance table, a detail of the names list while
// the window is open. The people marked since the list was last cleared are listed beside it, and
// a right-click on one of them removes that mark again.
//
// The main window creates it, calls PresetAffiliation and SetForAllNames, shows it modally and
// frees it. The session's printer is selected again when the window is freed.

#include "attendance/entry/AttendanceGroups.h"
#include "attendance/entry/MarkedNames.h"
#include "attendance/entry/NameTagLayout.h"
#include "attendance/entry/PhoneKioskEntry.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/db/Query.h"
#include "platform/report/PrinterChoice.h"
#include "platform/report/ReportRun.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace qel::widgets {
class SearchingList;
class DatasetGrid;
}

namespace qel::ui {
class DateEdit;
}
namespace qel::report {
class ReportCanvas;
class ReportDocument;
}

namespace qel::attendance {

class TAttPhoneNumEntryForm;

class TAttendanceUpdateForm : public ui::ActivatedDialog, public PhoneKioskEntry {
    Q_OBJECT
    Q_DISABLE_COPY(TAttendanceUpdateForm)

public:
    static inline const QString Caption = QStringLiteral("Enter attendance");
    static constexpr const char* NoSelection = "No Selection";

    explicit TAttendanceUpdateForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TAttendanceUpdateForm() override;

    // The names grid's layout: section "Attendance Update Grid" of "AttUpdateGrid.Ini" in the data
    // folder, read when the window opens and written when it closes.
    static QString LayoutFile();

    // Replaceable by tests: quick name entry (returns NewIndivID), the family window of a person,
    // and the pick-list editor.
    std::function<qint32(bool newFamily)> QuickNameEntry;
    std::function<void(qint32 familyId, qint32 indivId)> ShowFamily;
    std::function<void(int listNumber)> EditPickList;

    // Shows the affiliation remembered in AffiliationChoiceIndex, or "No Selection".
    void PresetAffiliation();
    // The set-up of the window when it is first shown (tests call it directly).
    void FormShow() override;
    // Keeps the names grid's layout.
    bool FormClose() override;

    // The groups: each reads its names into the names list (groups 2 to 13 with the item chosen
    // in ListItems) and clears the marked list.
    void SetForAllNames();
    void SetForRegularAttenders();
    void SetForItem(AttendanceGroup group);
    void PerformQuery(AttendanceGroup group, const QVariant& item, const QString& heading);

    void GroupComboChange();
    void ListItemsClick();
    void AffiliationChange();
    // "&Mark name present" (and Enter in the search box, a double click on a name).
    void SaveButtonClick();
    // "Get list": everyone marked at the date and event, after a confirmation.
    void GetListButtonClick();
    // Right-click on the marked list: removes the selected mark after a confirmation.
    void RemoveMarkedName();
    // "Add a name to a new family" / "... to an existing family".
    void AddName(bool newFamily);
    // Gives the person just added the attribute of the current group and reads the group again.
    void SetField(qint32 NewIndivID);
    // Right-click on a name: the family window of that person's household.
    void ShowFamilyOfCurrentName();
    void EditEventsList();
    void EditAffiliationList();

    // The items of "By Phone # ": refused without a date and an event; otherwise the phone-number
    // kiosk runs with the attendance table off the names list, its mark button saying `caption`.
    void PhoneKioskClick(const QString& caption);
    // Shows the kiosk modally (replaceable by tests).
    std::function<void(TAttPhoneNumEntryForm& kiosk)> ShowKiosk;
    // The user who logged in to the set; nothing when the set needs no login.
    std::optional<QString> LoggedInUser;
    // What the kiosk asks of this window (see PhoneKioskEntry; PrintNameTagsFor is below).
    std::optional<QString> KioskUser() const override { return LoggedInUser; }
    bool KioskMarks() const override { return MarkMode; }
    bool KioskTags() const override { return NameTagMode; }
    std::optional<QString> MarkFromKiosk(qint32 indivId, const QString& nameLine) override;

    // Name tags and bar-code labels. The function buttons follow the settings' general use; the
    // labels show the label printer's settings, or "No label printer defined yet".
    void UpdateNameTagInfo();
    // Makes the label printer, with the name tags' paper and roll, the session's printer.
    void UpdatePrinterAndFont();
    // What the next tag prints: the names list's current row, the memo's lines, or nothing.
    enum class TagSource { NamesList, Memo, Nothing };
    TagSource NameTagSource = TagSource::Nothing;
    // Prints the tag NameTagSource says on the label printer, or shows it in the preview (which
    // prints to a PDF file) where no label printer is defined or no printer installed; then
    // nothing is to print. False when there was nothing to print.
    bool PrintTheNameTag();
    // The tag of one person (the phone-number kiosk prints its own rows).
    void PrintNameTagsFor(const QList<NameTagPerson>& people) override;
    // "Print name tag only for name below": the memo's one or two lines, then an empty memo.
    void PrintNameTagOnlyButtonClick();
    // "Name tag setup" and "Print bar code" (for the current name).
    void NameTagSetupButtonClick();
    void SpeedButton1Click();
    // The current row of the names list as a tag's person.
    NameTagPerson CurrentPerson() const;

    // Where a label goes: straight to the label printer (tests record it instead).
    std::function<void(const qel::report::ReportDocument& label, const qel::report::PrinterChoice& printer)> PrintLabel;
    // Without a label printer: the preview (tests record it instead).
    qel::report::ReportRun::PreviewHandler PreviewLabel;

    AttendanceGroup CurrentGroup() const;
    // The marked list's IDs ("person/row"), line by line.
    const QStringList& MarkedIDs() const { return marked_->MarkedIDs; }
    qel::db::Query& SQLAttIndivInfo() { return names_; }

    bool MarkMode = true;
    bool NameTagMode = false;

    ui::DateEdit* DateEdit = nullptr;
    QComboBox* EventCombo = nullptr;
    QComboBox* ChurchAffCombo = nullptr;
    QComboBox* GroupCombo = nullptr;
    QLabel* ListLabel = nullptr;
    QListWidget* ListItems = nullptr;
    QLabel* NamesToProcessLabel = nullptr;
    widgets::SearchingList* Names = nullptr;
    QLineEdit* SearchEdit = nullptr;
    widgets::DatasetGrid* NamesList = nullptr;
    QListWidget* MarkedNamesList = nullptr;
    QLabel* MarkedLabel = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* GetListButton = nullptr;
    QToolButton* AddButton = nullptr;
    QToolButton* PhoneButton = nullptr;
    QPushButton* EditEventsButton = nullptr;
    QRadioButton* rbMarkOnly = nullptr;
    QRadioButton* rbMarkAndTag = nullptr;
    QRadioButton* rbTagOnly = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* NameTagPrinterLabel = nullptr;
    QLabel* LabelSizeLabel = nullptr;
    QLabel* SourceLabel = nullptr;
    QLabel* NameToPrintLabel = nullptr;
    QLabel* OptionsLabel = nullptr;
    QPushButton* NameTagSetupButton = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPlainTextEdit* NameTagMemo = nullptr;
    QPushButton* PrintNameTagOnlyButton = nullptr;

protected:
    // Enter marks the highlighted name only from the search box and the names list (wired with
    // the window); elsewhere (the date, the event, the lists of the left side) it moves on.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    QWidget* buildNameTagBox();
    void wire();
    void fillEvents();
    void applyAffiliationFilter();
    void rerunGroup();
    // The status line under the marked names: what the last mark did, a refusal in warning colour.
    void showStatus(const QString& text, bool refusal);
    // A refused mark: said on the status line with a beep, never in a box that would take the next scan.
    void refuseScan(const QString& text);
    // Stands on the scanned person; the text of a refused scan, nothing when found.
    std::optional<QString> findScanned(qint32 id);
    void focusSearch();
    void setFunction(bool mark, bool tag);
    // A tag drawn by `draw` goes to the label printer; refused while the printer has no name.
    bool printTag(const std::function<void(qel::report::ReportCanvas&)>& draw);
    // A label goes to the label printer, or where none can print it (no label printer named, no
    // printer installed) to the preview, which prints to a PDF file.
    void sendLabel(std::shared_ptr<const qel::report::ReportDocument> label, const qel::report::PrinterChoice& printer,
                   const QString& title);

    qel::db::Connection& connection_;
    qel::db::Query names_;
    std::unique_ptr<MarkedNames> marked_;
    // Printing leaves the session's printer as it found it.
    qel::report::PrinterChoiceGuard printer_;
    // The affiliation box's text the names list was last filtered by.
    QString shownAffiliation_;
};

} // namespace qel::attendance
