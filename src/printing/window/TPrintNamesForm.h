#pragma once

#include "printing/names/PrintNamesModel.h"
#include "printing/run/PrintRunDriver.h"

#include <QDialog>
#include <QHash>

namespace qel::widgets {
class PrintColumn;
}
class QAbstractButton;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace qel::db {
class Connection;
}

namespace qel::printing {

// "Print Names": the window from which every name list, label run, directory and export is
// produced. Its rules live in PrintNamesModel; the window shows the model's states, passes the
// user's clicks and choices to it, and opens the dialogs. Created, shown modally and freed by the
// main window's "Print names" command; Printing().PrintNamesForm points to it while it is up.
class TPrintNamesForm : public QDialog, private PrintNamesDialogs {
    Q_OBJECT
    Q_DISABLE_COPY(TPrintNamesForm)

public:
    explicit TPrintNamesForm(qel::db::Connection& connection, QWidget* owner = nullptr);
    ~TPrintNamesForm() override;

    PrintNamesModel& Model() { return model_; }

    // The set-up of the window (FormActivate); runs once, when the window is first shown.
    void FormActivate();
    // Closing: the selection tables go back to the records window's links, the run lists are emptied.
    void FormClose();

    // Shows the model's states in the controls.
    void Refresh();

    // The printer and font, the destination, the status row, Abort and Begin of the Print Control
    // page; the print run writes its status there.
    widgets::PrintColumn* Column = nullptr;
    // The hooks "Begin Printing" runs with: tests replace the preview, the print dialog and the
    // clipboard. The window adds its own checks and dialogs to them.
    PrintRunHooks RunHooks;

    // "Begin Printing": refuses a ticked criterion without a value, copies the controls into the
    // session's print-parameter record and runs the window's choices on its print column, with
    // the window's checks and dialogs added to RunHooks.
    void BeginPrintingButtonClick();

    // "Save Pa&rameters".
    void SaveParmsButtonClick();

    // "Get macro" and "Save as &Macro".
    void GetMacroButtonClick();
    void SaveMacroButtonClick();
    // "Dymo printer setup" of the label and bar-code pages: the printer chosen there becomes the
    // label printer; the printer of the other printouts stays, and Cancel changes nothing.
    void DymoPrinterSetupButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PrintNamesDialogs
    QStringList PickFromMenu(qel::core::PickListId list) override;
    bool IterativeReportsSelection() override;
    void SelectAttendance() override;
    void SelectVisitation() override;
    void SelectDates() override;
    QStringList QuickListCategories() override;

    QWidget* buildSelectionPage();
    QWidget* buildPrintControlPage();
    QWidget* buildSetupPage(int index);
    QMenu* buildVideoMenu(bool printControl);
    QMenu* buildPreferencesMenu();
    QMenu* buildPresetsMenu();
    QMenu* buildWizardsMenu();
    // The controls of the setup pages that have their own handlers: the label printer's buttons,
    // the bar-code stock, the rotary copies and the attendance-grid dates.
    void addSetupExtras(int page, QFormLayout* form, QWidget* parent);
    void refreshSetupExtras();
    // Runs a handler that may have a message for the user, then shows the model again.
    void tellAfter(const std::function<std::optional<QString>()>& action);
    // "Override phone confidentiality" on the set-up page shown, when it is one of the pages whose
    // outputs show a home phone.
    void showOverridePhonesBox();
    // The set-up dialogs of the church-directory page: "Phones", "Page setup", "Status markers".
    void OpenDirectorySetup(const QString& button);

    // Controls bound to the model's state of the same name.
    QAbstractButton* button(const QString& name, QWidget* parent);
    QComboBox* combo(const QString& name, QWidget* parent);
    QLineEdit* lineEdit(const QString& name, QWidget* parent, int maxLength = 0, bool capitals = false);
    // Binds an edit made elsewhere to the model's edit of its name.
    void bindEdit(QLineEdit* edit);
    // The print column, bound to the model: the printer and font edits, the destination group
    // (which shows "Screen" for a "Printer" that is not installed) and Begin.
    void buildPrintColumn(QWidget* page);
    void refreshPrintColumn();
    QPushButton* push(const QString& name, const QString& caption, QWidget* parent);
    void act(const std::function<void()>& action);

    PrintNamesModel model_;
    qel::db::Connection& connection_;
    bool setUpDone_ = false;
    bool refreshing_ = false;
    QTabWidget* pages_ = nullptr;
    QStackedWidget* setupNotebook_ = nullptr;
    QLabel* qlCaption_ = nullptr;
    QWidget* dymoPanel_ = nullptr;
    QWidget* gridList_ = nullptr;
    QWidget* numRolLabel_ = nullptr;
    QAbstractButton* overridePhones_ = nullptr;
    QHash<int, QWidget*> overridePhonesSlots_;  // by set-up page
    QHash<QString, QAbstractButton*> buttons_;
    QHash<QString, QComboBox*> combos_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QWidget*> others_;
};

// The main window's "Print names" command: creates the window, shows it modally and frees it.
void OpenPrintNames(qel::db::Connection& connection, QWidget* owner);

} // namespace qel::printing
