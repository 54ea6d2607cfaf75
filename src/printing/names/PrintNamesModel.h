#pragma once

#include "printing/names/FormState.h"
#include "printing/names/GridDateList.h"
#include "printing/names/OutputForms.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/SelectionCriteria.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/selection/SelectionDialogValues.h"
#include "printing/selection/SelectionOptions.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <optional>
#include <vector>

namespace qel::core {
struct SettingsResult;
}

namespace qel::printing {

class tPrintParms;
struct PrintRequest;

// What the print-names window asks of the outside while its rules run: the pick dialogs and the
// selection dialogs. The window gives the real ones; tests give scripted ones.
class PrintNamesDialogs {
public:
    virtual ~PrintNamesDialogs() = default;
    // The multi-pick dialog on a list; nothing when nothing was chosen.
    virtual QStringList PickFromMenu(qel::core::PickListId list) = 0;
    // "Iterative reports selection": true on OK (the model's iterative items are then set).
    virtual bool IterativeReportsSelection() = 0;
    virtual void SelectAttendance() = 0;
    virtual void SelectVisitation() = 0;
    virtual void SelectDates() = 0;
    // The categories of the quick list, each once.
    virtual QStringList QuickListCategories() = 0;
};

// The pages of the window.
enum class PrintNamesPage { Selection = 0, PrintControl = 1 };

// The church-directory layouts of the "Church directory" presets, in the order of the menu.
enum class DirectoryPreset { PhoneLeft, PhoneCenter, PhoneCenterWithPictures, PhoneRight, Pictorial, PictorialWithPhone };

// Every rule of the print-names window, on the states of its controls: the output forms, the
// destinations, the formality, the sort, the set-up pages, the first-step modes and the criteria of
// the Selection page, and the copy to and from the print-parameter record. The window shows these
// states and passes the user's clicks and choices back; it has no rules of its own.
class PrintNamesModel {
public:
    PrintNamesModel();
    PrintNamesModel(const PrintNamesModel&) = delete;
    PrintNamesModel& operator=(const PrintNamesModel&) = delete;

    FormState& form() { return form_; }
    const FormState& form() const { return form_; }
    void SetDialogs(PrintNamesDialogs* dialogs) { dialogs_ = dialogs; }

    // --- opening ---
    // The window's set-up, run once when it is first shown: captions and lists from the
    // preferences and pick lists, the defaults, the default parameter file, the output form's rules.
    // A settings or parameter file that cannot be read leaves the defaults; the messages for the
    // user (if any) are returned.
    QString Open();
    void SetUpPrintParms();

    // --- Print Control page ---
    void OutputFormComboChange();
    // The choices as they now stand are the user's own (a preset, the wizard or a load set them):
    // the next output form gives back nothing that the current one had set.
    void KeepOutputFormEffects() { formEffects_.clear(); }
    void SetFormality();
    void NameFormalityComboChange();
    void SetNotebookPageIndex();
    void SortComboChange();
    // False after telling the user when the sort cannot be used with the output form.
    bool SortAndOutputFormCheck();
    void RetAddComboChange();
    void DateToPrintComboChange();
    void DirectoryFormatComboChange();

    // The chosen item of the output-form list; none while no item is chosen.
    std::optional<OutputForm> ChosenOutputForm() const { return OutputFormOf(form_.itemIndex(pn::OutputFormCombo)); }
    // "PDF file" is the chosen destination.
    bool PdfChosen() const { return form_.checked(pn::rbPdf); }
    int SetupPageIndex() const { return setupPage_; }
    int HelpContext() const { return helpContext_; }
    bool FormalNames() const { return formalNames_; }
    QString OrderClause() const { return orderClause_; }
    QString DateColumnName() const { return dateColumnName_; }
    PrintNamesPage Page() const { return page_; }
    // The first label position on the first sheet (1 to 20 for 2-up stock, else 1 to 30) and the
    // number of columns of the name lists (1 to 3), as their spin boxes show them.
    int StartingLabel() const;
    int ListColumns() const;
    // "ASCII Export": the ticked entries of the field list (check boxes "ASCIIField0" to
    // "ASCIIField53"), in list order; "Select all choices" and "Clear" tick or untick them all.
    QList<int> AsciiFields() const;
    void ASCIISetAllButtonClick() { tickAsciiFields(true); }
    void ASCIIClearAllButtonClick() { tickAsciiFields(false); }
    static QString AsciiFieldButton(int field) { return QStringLiteral("ASCIIField%1").arg(field); }
    // "Save" beside the label offsets: both offsets into this workstation's preferences and their
    // file; the message when a text is no number (nothing is then stored) or the file fails.
    std::optional<QString> SaveOffsets();
    // The workstation's label offsets into their boxes.
    void ShowLabelOffsets();
    // The user's change of page (PageControl1Change). The choices of the Selection page stay,
    // except the first change after a preset, which clears the selection choices: a preset's
    // criteria serve its own list, never silently a later one.
    void SetPage(PrintNamesPage page);

    // --- presets ---
    // Each preset starts from cleared selection choices, so presets never pile up.
    void SetBirthdaysForPresetList(const QString& monthName, int month);
    void SetAnniversarysForPresetList(const QString& monthName, int month);
    void PresetDirSetup(DirectoryPreset layout);
    void plNewsAlphaClick();
    void plNewsBulkClick();
    // The dates criterion's values (the "Dates" box turns it on).
    DateCriterion DatesCriterion;
    bool DirectoryWithPictures = false;
    // A preset set the window up; the next change of page clears its choices. Any clearing of
    // the selection choices (a saved selection, the wizard, "Clear") ends it.
    bool PresetApplied = false;

    // --- printer, labels and grid dates ---
    // The label-printer panels' "Save": the label size and source and the printer name into
    // the label-printer settings and their file; the message when the file cannot be written.
    std::optional<QString> DymoPrinterSaveButtonClick();
    std::optional<QString> DymoBCSaveButtonClick();
    // The label printer chosen in a printer set-up: its name (40 characters at most) is kept and
    // saved at once, and both panels show it.
    std::optional<QString> SetLabelPrinter(const QString& printerName);
    // The rotary cards per name (TrackBar, 1 to MaxRotaryCopies) and its label.
    static constexpr int MaxRotaryCopies = 10;
    int RotaryCopies() const { return rotaryCopies_; }
    void TrackBarChange(int position);
    GridDateList& GridDates() { return gridDates_; }
    const GridDateList& GridDates() const { return gridDates_; }

    // --- record ---
    // Copies the controls into the record; false (nothing copied past the bad field) with the
    // message when the tab space is no number.
    bool FormToPrintParms(tPrintParms& parms, QString* error = nullptr);
    // Copies the record into the controls. The destination rule of the loaded output form is
    // applied again, so a form that cannot go to disk never goes there.
    void PrintParmsToForm(const tPrintParms& parms);
    // "Save Parameters": the controls into PrintParms and the default file; the message on failure.
    std::optional<QString> SaveParameters();

    // --- Selection page ---
    void rbMultiFieldClick();
    void rbQuickListClick();
    void rbAllNamesClick();
    void rbIndividualsClick();
    void rbIterativeReportsClick();
    FirstStep FirstStepMode() const;

    // The criterion routine of the box `box` (its click handler calls it).
    void ToggleCriterion(const QString& box);
    // The double-click of a pick-list combo: empties it and runs its box's routine again.
    void PickComboDoubleClick(const QString& combo);
    void ClearSelectionFlags();
    void EnableCriterionBoxes();
    void ClearSelectionChoices();
    void ResetSelectionControls();
    // Leaving an age field: false, after a warning and with the focus sent back, when the text is
    // not an age of 0 to 120 or the "to" age is below the "from" age. An empty field is no bound.
    bool AgeFromEditExit();
    bool AgeToEditExit();
    // Before a run: a ticked criterion with nothing to select by would select everyone. Its message,
    // with the Selection page and the criterion's input brought up; nothing when every ticked
    // criterion has a value.
    std::optional<QString> CriterionWithoutValue();
    // The captions of the ticked criterion boxes a run selects by ("Dates", "Newsletter list").
    QStringList CriteriaInForce() const;

    // The "to" age of an age group whose "to" field is empty.
    static constexpr int NoUpperAgeBound = 200;
    // Whether the run selects by the criterion.
    bool Selects(SelectionFlag criterion) const { return criteria_[flagPlace(criterion)]; }
    bool DymoPanelShown() const { return dymoPanelShown_; }
    bool ChildFilterNeeded = false;
    bool SuppressCriterionPrompts = false;

    // Run lists, emptied when the window closes.
    QStringList ChosenIndividualIDs;
    QStringList IterativeItems;
    IterativeField IterativeReportField = IterativeField::MembershipStatus;
    std::optional<QString> IterativeAffiliation;
    IterativeHeadline IterativeHeadlineMode = IterativeHeadline::AsDefined;
    void ClearRunLists();
    // The dates, visits and attendance criteria their dialogs chose.
    SelectionDialogValues DialogValues;

    // The choices as the selection statement takes them.
    SelectionOptions ToSelectionOptions() const;
    // The choices as a run takes them, from `parms`, the record the controls were copied into.
    PrintRequest Request(const tPrintParms& parms) const;

    // The criterion boxes of the Selection page, in the order of the page.
    static const QStringList& CriterionBoxes();
    static const QStringList& PhoneBoxes();

private:
    void addControls();
    void addSelectionControls();
    void applyDestinationRule(DestinationRule rule);
    // Enables or disables "Printer", "Screen" and "PDF file" together.
    void enableReportDestinations(bool enabled);
    // A choice of another control that the output form makes (a check box, a combo's item, or the
    // destination), kept with what it held before; see formEffects_.
    void forceChoice(const QString& control, int value);
    int choiceValue(const QString& control) const;
    void setChoiceValue(const QString& control, int value);
    void giveBackFormEffects();
    // Enables and captions "One label per husband/wife" for the output form; false (disabled) when
    // the form has no such choice.
    bool showCoupleBox(std::optional<OutputForm> outputForm);
    void setFirstStep(FirstStep step);
    void setSelects(SelectionFlag criterion, bool on) { criteria_[flagPlace(criterion)] = on; }
    static size_t flagPlace(SelectionFlag criterion) { return static_cast<size_t>(criterion); }
    void showQuickListControls(bool show);
    void clearCriteria(bool disableBoxes);
    void areaCodeOrExchange(const QString& box);
    void addMessage(const qel::core::SettingsResult& result);
    void labelStockChosen(int lastLabel);
    void showLabelPrinter(bool addressLabels, bool barCodeLabels);
    void applyDatesPreset(DateField field, const QString& headline, int month);
    void applyNewsletterPreset(bool bulkMail);
    void tickAsciiFields(bool ticked);
    static QString inchesText(double value);

    FormState form_;
    PrintNamesDialogs* dialogs_ = nullptr;
    FirstStep firstStep_ = FirstStep::FieldBased;
    std::bitset<SelectionFlagCount> criteria_;
    int setupPage_ = 0;
    int helpContext_ = 0;
    bool formalNames_ = true;
    QString orderClause_;
    QString dateColumnName_ = QStringLiteral("Birth");
    PrintNamesPage page_ = PrintNamesPage::Selection;
    bool dymoPanelShown_ = false;
    int startingLabelMax_ = 30;
    std::optional<int> tabSpaceFormat_;  // the directory format whose tab space TabSpaceEdit shows
    int rotaryCopies_ = 1;
    GridDateList gridDates_;
    QStringList messages_;
    // What the chosen output form set in other controls (the sort, the couple and spouse boxes, the
    // grid interval, the destination) and what they held before. The next output form first gives
    // back each that still holds the form's value, so a form only passed over (arrowing down the
    // list) leaves nothing behind, and a choice the user made since is kept.
    struct FormEffect {
        QString control;
        int before;
        int value;
    };
    std::vector<FormEffect> formEffects_;
};

} // namespace qel::printing
