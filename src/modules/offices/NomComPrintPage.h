#pragma once

// The "  Print  " page of the office-terms window: nomination forms and the full committee list
// (to the printer or the screen), the sub-committee and office roster text files.

#include "modules/offices/CommitteeFiles.h"
#include "modules/offices/NomComReports.h"
#include "modules/offices/OfficesAndNomComCaption.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace qel::widgets {
class DatasetGrid;
class PrintColumn;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace qel::db {
class Connection;
}

namespace qel::modules {

class NomComPrintPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(NomComPrintPage)

public:
    static inline const QString& Caption = OfficesAndNomComCaption;
    // The items of the output-form list, in its order (also the set-up pages).
    enum class OutputForm { NominationForms, FullCommittee, SubCommittees, OfficeRoster };

    explicit NomComPrintPage(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~NomComPrintPage() override;

    // The offices the roster's "Select offices" offers.
    void FillOffices(const QStringList& offices);
    // The page is entered: the first output form, its set-up, an empty headline.
    void PageEntered();
    void FocusBegin();

    // Replaceable by tests: the offices pick dialog (the chosen offices; nothing on Cancel).
    std::function<std::optional<QStringList>()> PickOffices;

    void OutputFormComboChange();
    void GetOfficesListButtonClick();
    void OfficesUpButtonClick();
    void OfficesDownButtonClick();
    void BeginPrintingButtonClick();
    // What the set-up asks of the printed outputs and the roster.
    qel::modules::NominationChoices Choices() const;
    qel::modules::RosterChoices RosterChoices() const;
    QStringList RosterOffices() const;

    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* SetupNotebook = nullptr;
    widgets::DatasetGrid* CommitteeList = nullptr;
    QCheckBox* cbHighlightYear = nullptr;
    QSpinBox* YearEdit = nullptr;
    QCheckBox* cbLineShade = nullptr;
    QSpinBox* ShadeIntervalEdit = nullptr;
    QCheckBox* cbPageNumbers = nullptr;
    QSpinBox* LinesPerInchEdit = nullptr;
    QPlainTextEdit* HeadlineMemo = nullptr;
    QPushButton* GetOfficesListButton = nullptr;
    QPushButton* ClearListBoxButton = nullptr;
    QListWidget* OfficesListBox = nullptr;
    QPushButton* OfficesUpButton = nullptr;
    QPushButton* OfficesDownButton = nullptr;
    QRadioButton* rbUseFirstName = nullptr;
    QRadioButton* rbUseGoesBy = nullptr;
    QCheckBox* cbExOfficio = nullptr;
    QCheckBox* cbEmeritus = nullptr;
    QCheckBox* cbPastors = nullptr;
    QCheckBox* cbInvertNames = nullptr;
    // The printer, destination ("Disk file" for the text files), status row, Abort and Begin;
    // its LastRun and PreviewHandler serve the tests.
    widgets::PrintColumn* Column = nullptr;
    QRadioButton* rbScreen = nullptr;
    QLabel* StatusPanel = nullptr;

private:
    // The chosen item of the output-form list (the first while none is chosen).
    OutputForm chosenForm() const;
    QWidget* buildNominationSetup();
    QWidget* buildListSetup();
    QWidget* buildFileSetup();
    QWidget* buildRosterSetup();
    void swapOffices(int from, int to);
    void writeFile(const QString& title, const std::function<QString()>& text);

    qel::db::Connection& connection_;
    QStringList offices_;
};

} // namespace qel::modules
