#pragma once

// "Account Contributors List": who gave to one contribution account in a period, as a name list, a
// name-and-amount list (prior, period and year to date), mailing labels, address postcards or
// envelopes. The choices are saved for every workstation of the set in tAccConPrintParms; the
// saved choices are read once, when the window opens. The window reads the set through queries of
// its own and leaves the data module's shared tables as they are.

#include "members/envelopes/EnvelopePrinting.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

#include <QFont>

namespace qel::widgets {
class PrintColumn;
}
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace qel::core {
class TPreferences;
}
namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
class InchEdit;
}

namespace qel::contributions {

class tAccConPrintParms;

class TAccountContribForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAccountContribForm)

public:
    static inline const QString Caption = QStringLiteral("Account Contributors List");
    // The window has no help topic of its own: Help opens the contents.
    static constexpr int HelpContext = 1;
    // The items of the output-form list, in its order (the number the parameter record keeps).
    enum class OutputForm { NameOnly, NameAndAmount, MailingLabels, Postcards, Envelopes };

    TAccountContribForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TAccountContribForm() override;

    // The saved choices and the envelope layout (once, when the window first shows).
    void FormShow() override;

    // False when nothing was loaded (no file, or a short one).
    bool LoadAccConParms();
    void AccConParmsToForm(const tAccConPrintParms& parms);
    void FormToAccConParms(tAccConPrintParms& parms) const;
    // Saves the window's choices; a failure is shown and the old file kept.
    bool SaveAccConParms();

    // A form chosen by the user: its page, "Use titles" and its font.
    void OutputFormComboChange();
    // The printer font of the output form: Courier New 12 for "Name & Amount", Times New Roman 12 else.
    void ChangeFonts();
    void RetAddComboChange();
    void NameFormalityComboChange();
    void SaveOffsetsButtonClick();
    void EnvDefButtonClick();
    void BeginPrintingButtonClick();

    const QFont& PrintFont() const;
    OutputForm ChosenForm() const;

    ui::DateEdit* ReportDateEdit = nullptr;
    ui::DateEdit* FromEdit = nullptr;
    ui::DateEdit* ToEdit = nullptr;
    QComboBox* AccountCombo = nullptr;
    QComboBox* RetAddCombo = nullptr;
    ui::InchEdit* TopMarginEdit = nullptr;
    ui::InchEdit* BottomMarginEdit = nullptr;
    QComboBox* NameFormalityCombo = nullptr;
    QCheckBox* cbUseTitles = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* Notebook = nullptr;
    QRadioButton* rbLabels2Up = nullptr;
    QRadioButton* rbLabels3Up = nullptr;
    QRadioButton* rbDotMatrix = nullptr;
    ui::InchEdit* FromLeftEdit = nullptr;
    ui::InchEdit* FromTopEdit = nullptr;
    QPushButton* SaveOffsetsButton = nullptr;
    QRadioButton* rbNormal = nullptr;
    QRadioButton* rbInverted = nullptr;
    QCheckBox* cbPCRetAdd = nullptr;
    QRadioButton* rbSingle = nullptr;
    QRadioButton* rbContinuous = nullptr;
    QPushButton* EnvDefButton = nullptr;
    QCheckBox* cbEnvRetAdd = nullptr;
    QPushButton* SaveParametersButton = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the tests.
    widgets::PrintColumn* Column = nullptr;

private:
    void buildLayout();
    QWidget* labelPage();
    QWidget* postcardPage();
    QWidget* envelopePage();
    // The notebook page and "Use titles" of the chosen form.
    void showFormPage();
    // The name style and the label offsets of the shared preferences.
    void showPreferences();
    // Saves what the window changed in the shared preferences since `before`; a save refused or
    // failed is told, and the preferences and the boxes showing them are back as they were.
    void savePreferences(const core::TPreferences& before);
    void showCount(int printed, int total);
    void printChosenForm(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run);

    qel::db::Connection& connection_;
    members::ReturnAddress returnAddress_;
};

} // namespace qel::contributions
