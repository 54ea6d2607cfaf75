#pragma once

// "Archive file": the people removed from the membership with archiving. "Browse/Update" shows and
// corrects the shared archive table's rows (a group that may not post reads them only) and finds
// a name through the archive lookup; "Print" prints the rows archived between two dates as the
// basic, full information or statistics report, to the printer or a preview that stays open
// beside the window, or writes them as a mail-merge file. The window sets no module code.

#include "modules/clerk/ArchiveReport.h"
#include "modules/clerk/tArcPrintParms.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/report/ReportRun.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace qel::widgets {
class PrintColumn;
class RecordNavigator;
}

namespace qel::db {
class Connection;
class Query;
class Table;
} // namespace qel::db
namespace qel::ui {
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::modules {

class TArchiveLookupForm;

class TArchiveNamesForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TArchiveNamesForm)

public:
    static inline const QString Caption = QStringLiteral("Archive file");
    static constexpr int HelpContext = 705;
    static inline const QString AllNames = QStringLiteral("All names in archive file");

    TArchiveNamesForm(qel::db::Table& archive, qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TArchiveNamesForm() override;

    // First showing: printer and font, the boxes and the saved parameters, the archive table and
    // the lookup window.
    void FormShow() override;
    // Keeps a pending change of the archive row, then closes the table; false keeps the window open.
    bool FormClose() override;

    void SetUpDefaults();
    void LoadArcPrintParms();
    void ApplyParms(const tArcPrintParms& parms);
    tArcPrintParms ParmsFromWindow() const;
    void SaveArcPrintParms();

    void SearchButtonClick();
    void OutputFormComboExit();
    void SortOrderComboExit();
    void BeginPrintingButtonClick();
    void MailMerge();

    ArchiveChoices Choices() const;
    qel::db::Query& Result() const { return *tbSQLResult_; }
    TArchiveLookupForm* Lookup() const { return lookup_.get(); }

    // Hooks the tests replace: the lookup window shown modally (true unless cancelled) and the mail
    // merge file's name (nothing on Cancel); the preview of a "Screen" run is the column's.
    std::function<bool(TArchiveLookupForm&)> ShowLookup;
    std::function<std::optional<QString>()> ChooseMergeFile;

    QTabWidget* Pages = nullptr;
    // "Browse/Update".
    QWidget* BrowsePage = nullptr;
    QWidget* ArchiveFields = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QLineEdit* FirstNameEdit = nullptr;
    QLineEdit* MiddleNameEdit = nullptr;
    QLineEdit* LastNameEdit = nullptr;
    QLineEdit* SuffixEdit = nullptr;
    QLineEdit* GoesByEdit = nullptr;
    QLineEdit* Address1Edit = nullptr;
    QLineEdit* Address2Edit = nullptr;
    QLineEdit* CityEdit = nullptr;
    QLineEdit* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QLineEdit* HomePhoneEdit = nullptr;
    QLineEdit* WorkPhoneEdit = nullptr;
    QLineEdit* MemStatEdit = nullptr;
    QLineEdit* AffiliationEdit = nullptr;
    QList<ui::DateEdit*> DateEdits;  // "Birth", "Anniversary", "Baptism", "Join", user dates, "Archive Date"
    QComboBox* LeaveReasonCombo = nullptr;
    QLineEdit* ClerkCommentsEdit = nullptr;
    QPlainTextEdit* ConfidentialMemo = nullptr;
    widgets::RecordNavigator* Navigator = nullptr;
    QPushButton* SearchButton = nullptr;
    // "Print".
    QComboBox* SelectionCombo = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QComboBox* SortOrderCombo = nullptr;
    QComboBox* ChurchAffCombo = nullptr;
    QLineEdit* HeaderEdit = nullptr;
    ui::DateEdit* StartDateEdit = nullptr;
    ui::DateEdit* EndDateEdit = nullptr;
    QCheckBox* cbInvertName = nullptr;
    // The printer, destination, status row, Abort and Begin.
    widgets::PrintColumn* Column = nullptr;
    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbScreen = nullptr;
    QRadioButton* rbDisk = nullptr;
    QPushButton* SaveParametersButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    QWidget* buildBrowsePage();
    QWidget* buildPrintPage();
    void bindFields();

    qel::db::Table& archive_;
    qel::db::Connection& connection_;
    std::unique_ptr<qel::db::Query> tbSQLResult_;
    std::unique_ptr<TArchiveLookupForm> lookup_;
    ui::FieldBinder* binder_ = nullptr;
    // The saved choices as read or last saved: a save writes only what the window changed.
    tArcPrintParms parms_;
};

} // namespace qel::modules
