/*
 * Builds the data-file utilities dialog and carries out its commands on the TDM it was given. The
 * Open/Close page has one toggle per entry of Toggles. The other page passes the selected list
 * row, which is a DataFileRows index, to the functions of DataFileRows, and the global commands
 * loop over all rows or rebuild every index. Each action runs through runShowingErrors, so a
 * failure is shown and the action stops. FormActivate is called afterwards so that the toggle
 * captions match the real state of the tables.
 */
#include "maintenance/datafiles/TDataFileUtilsForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "maintenance/datafiles/DataFileRows.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::core::TDM;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

const QString Finished = QStringLiteral("Finished.");

// One Open/Close toggle: the button's object name, the table it opens and closes, and the caption
// word.
struct Toggle {
    const char* name;
    Table* TDM::*table;
    const char* what; // the caption after "Open " or "Close "
};

// The array position is the button index given to ToggleClick and toggleTable.
constexpr std::array<Toggle, TDataFileUtilsForm::ToggleCount> Toggles{{
    {"OpenFamilyButton", &TDM::tbFamilyInfo, "family"},
    {"OpenIndivButton", &TDM::tbIndivInfo, "individuals"},
    {"OpenOfficesButton", &TDM::tbOffices, "offices"},
    {"OpenTalentsButton", &TDM::tbTalents, "talents"},
    {"OpenU1Button", &TDM::tbUser1, "user 1"},
    {"OpenU2Button", &TDM::tbUser2, "user 2"},
    {"OpenAttButton", &TDM::tbAttendance, "attendance"},
    {"OpenVisButton", &TDM::tbVisitation, "visitation"},
    {"OpenArchiveButton", &TDM::tbArchive, "archive"},
    {"OpenAddChangesButton", &TDM::tbAddChanges, "address changes"},
    {"OpenVisAttButton", &TDM::tbVisAtt, "visitor attendance"},
    {"OpenOrgButton", &TDM::tbOrg, "organizations"},
    {"OpenQLButton", &TDM::tbQL, "Quick List"},
}};

// Shown by mayChangeFiles to a user who is neither AdminUser nor SuperUser.
const QString NoRightsMessage =
    QStringLiteral("Only an administrator can clear or pack data files or erase the index files.");

} // namespace

TDataFileUtilsForm::TDataFileUtilsForm(TDM& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("DataFileUtilsForm"));
    setWindowTitle(Caption);
    Notebook = named(new QTabWidget(this), "Notebook");

    auto* openPage = new QWidget(Notebook);
    auto* openGroup = new QGroupBox(QStringLiteral(" Manually open/close data files "), openPage);
    auto* openGrid = new QGridLayout(openGroup);
    for (int i = 0; i < ToggleCount; ++i) {
        OpenButtons[size_t(i)] = namedButton(openGroup, QString::fromLatin1(Toggles[size_t(i)].name), QString());
        // Fills columns of seven: buttons 0 to 6 go in column 0, and button 8, for example, goes
        // in row 1 of column 1.
        openGrid->addWidget(OpenButtons[size_t(i)], i % 7, i / 7);
        // i is captured by value, so each button keeps its own index.
        connect(OpenButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { ToggleClick(i); });
    }
    (new QVBoxLayout(openPage))->addWidget(openGroup);
    Notebook->addTab(openPage, QStringLiteral("Open/Close"));

    auto* actionPage = new QWidget(Notebook);
    auto* listGroup = new QGroupBox(QStringLiteral(" Data Files List "), actionPage);
    DataFilesList = named(new QListWidget(listGroup), "DataFilesList");
    // List positions equal DataFileRows indexes; selectedRow passes them on unchanged.
    DataFilesList->addItems(DataFileRowTexts());
    DataFilesList->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(listGroup))->addWidget(DataFilesList);

    auto* actionGroup = new QGroupBox(QStringLiteral(" Desired action "), actionPage);
    rbReindex = named(new QRadioButton(QStringLiteral("Re-index data file"), actionGroup), "rbReindex");
    rbClear = named(new QRadioButton(QStringLiteral("Clear data file"), actionGroup), "rbClear");
    rbPack = named(new QRadioButton(QStringLiteral("Pack data file"), actionGroup), "rbPack");
    rbReindex->setChecked(true);
    auto* actionLayout = new QVBoxLayout(actionGroup);
    actionLayout->addWidget(rbReindex);
    actionLayout->addWidget(rbClear);
    actionLayout->addWidget(rbPack);

    ActionButton = namedButton(actionPage, QStringLiteral("ActionButton"), QStringLiteral("Re-index selected data file"));
    GlobalCommands = named(new QToolButton(actionPage), "GlobalCommands");
    GlobalCommands->setText(QStringLiteral("Global commands"));
    GlobalCommands->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(GlobalCommands);
    dfReindexAllFiles = named(menu->addAction(QStringLiteral("Re-index all files")), "dfReindexAllFiles");
    dfEraseAllIndexFiles = named(menu->addAction(QStringLiteral("Erase all index files")), "dfEraseAllIndexFiles");
    dfPack = named(menu->addAction(QStringLiteral("Pack all files")), "dfPack");
    GlobalCommands->setMenu(menu);
    ProgBar = named(new QProgressBar(actionPage), "ProgBar");
    // The range 0 to 29 matches the row numbers the global loops set, so the bar is full at the
    // last row.
    ProgBar->setRange(0, DataFileRowCount - 1);
    ProgBar->hide();
    Prompt = named(new QLabel(actionPage), "Prompt");
    QFont bold = Prompt->font();
    bold.setBold(true);
    Prompt->setFont(bold);
    Prompt->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(actionGroup);
    right->addWidget(ActionButton);
    right->addWidget(GlobalCommands);
    right->addStretch();
    right->addWidget(Prompt);
    right->addWidget(ProgBar);
    auto* pageLayout = new QHBoxLayout(actionPage);
    pageLayout->addWidget(listGroup, 1);
    pageLayout->addLayout(right);
    Notebook->addTab(actionPage, QStringLiteral("Clear/Re-index/Pack"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook);
    layout->addLayout(buttons);
    resize(560, 420);

    // The radio buttons only change the button text; ActionButtonClick reads which one is checked.
    connect(rbReindex, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ActionButton->setText(QStringLiteral("Re-index selected data file"));
    });
    connect(rbClear, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ActionButton->setText(QStringLiteral("Clear selected data file"));
    });
    connect(rbPack, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ActionButton->setText(QStringLiteral("Pack selected data file"));
    });
    connect(ActionButton, &QPushButton::clicked, this, [this] { ActionButtonClick(); });
    connect(dfReindexAllFiles, &QAction::triggered, this, [this] { dfReindexAllFilesClick(); });
    connect(dfEraseAllIndexFiles, &QAction::triggered, this, [this] { dfEraseAllIndexFilesClick(); });
    connect(dfPack, &QAction::triggered, this, [this] { dfPackClick(); });
    // Called here and again on each show, so the captions follow tables that were opened or closed
    // elsewhere while the dialog was hidden.
    FormActivate();
}

void TDataFileUtilsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

Table& TDataFileUtilsForm::toggleTable(int button) const
{
    return *(dm_.*(Toggles[size_t(button)].table));
}

void TDataFileUtilsForm::setToggleCaption(int button)
{
    const QString what = QString::fromLatin1(Toggles[size_t(button)].what);
    // The caption is derived from the table's present isOpen, so it never depends on a count of
    // clicks.
    OpenButtons[size_t(button)]->setText((toggleTable(button).isOpen() ? QStringLiteral("Close ") : QStringLiteral("Open "))
                                         + what);
}

void TDataFileUtilsForm::FormActivate()
{
    for (int i = 0; i < ToggleCount; ++i)
        setToggleCaption(i);
}

void TDataFileUtilsForm::ToggleClick(int button)
{
    Table& table = toggleTable(button);
    // The caption is refreshed even when open or close fails, so it shows the state the table is
    // actually in.
    qel::ui::runShowingErrors(Caption, [&] {
        if (table.isOpen())
            table.close();
        else
            table.open();
    });
    setToggleCaption(button);
}

int TDataFileUtilsForm::selectedRow() const
{
    const QList<QListWidgetItem*> selected = DataFilesList->selectedItems();
    // Single selection, so the first selected item is the only one.
    return selected.isEmpty() ? -1 : DataFilesList->row(selected.first());
}

bool TDataFileUtilsForm::mayChangeFiles()
{
    // Either flag grants the right; a user with neither sees NoRightsMessage and the action is
    // refused.
    if (qel::core::Program().AdminUser || qel::core::Program().SuperUser)
        return true;
    prompts().information(Caption, NoRightsMessage);
    return false;
}

bool TDataFileUtilsForm::askFirst(const QString& question)
{
    return prompts().askYesNo(Caption, question);
}

void TDataFileUtilsForm::ActionButtonClick()
{
    // Re-indexing needs no rights; clearing and packing do.
    if (rbReindex->isChecked()) {
        ReindexData();
    } else if (rbClear->isChecked()) {
        if (!mayChangeFiles())
            return;
        // A row that cannot be cleared now is refused before the question, which says what goes.
        QString question = QStringLiteral("Are you sure? There is no undo for this action!");
        const int row = selectedRow();
        // With no row selected, the check and the counts are skipped and the generic question is
        // asked. ClearData then says that a row must be selected. A row that fails the check
        // returns before any question.
        if (row >= 0 && !qel::ui::runShowingErrors(Caption, [&] {
                CheckClearDataFileRow(dm_, row);
                question = ClearDataFileQuestion(dm_, row);
            }))
            return;
        if (prompts().askIrreversible(Caption, question))
            ClearData();
    } else if (rbPack->isChecked()) {
        if (mayChangeFiles())
            PackData();
    }
}

void TDataFileUtilsForm::ReindexData()
{
    const int row = selectedRow();
    if (row < 0) {
        prompts().information(Caption, QStringLiteral("You must select a data file to reindex first!"));
        return;
    }
    // The wait cursor is held for the work and for the message that follows.
    const qel::ui::HourglassCursor wait;
    if (qel::ui::runShowingErrors(Caption, [&] { ReindexDataFileRow(dm_, row); }))
        prompts().information(Caption, Finished);
    // Called even after a failure, since a re-index may have reopened main tables.
    FormActivate();
}

void TDataFileUtilsForm::ClearData()
{
    const int row = selectedRow();
    if (row < 0) {
        prompts().information(Caption, QStringLiteral("You must select a data file to clear first!"));
        return;
    }
    const qel::ui::HourglassCursor wait;
    if (qel::ui::runShowingErrors(Caption, [&] { ClearDataFileRow(dm_, row); }))
        prompts().information(Caption, Finished);
    FormActivate();
}

void TDataFileUtilsForm::PackData()
{
    const int row = selectedRow();
    if (row < 0) {
        prompts().information(Caption, QStringLiteral("You must select a data file to pack first!"));
        return;
    }
    QStringList unindexed;
    {
        const qel::ui::HourglassCursor wait;
        if (!qel::ui::runShowingErrors(Caption, [&] { unindexed = PackDataFileRow(dm_, row); })) {
            FormActivate();
            return;
        }
    }
    // The tables of the row are reported before "Finished."
    showUnindexed(unindexed);
    prompts().information(Caption, Finished);
    FormActivate();
}

void TDataFileUtilsForm::showUnindexed(const QStringList& tables)
{
    // One "No Index." message per table; the name itself is not used.
    for ([[maybe_unused]] const QString& table : tables)
        prompts().information(Caption, QStringLiteral("No Index."));
}

void TDataFileUtilsForm::showProgress(const QString& prompt)
{
    ProgBar->setValue(0);
    ProgBar->show();
    // Each widget is repainted at once, since the work that follows runs on this thread without
    // returning to the event loop.
    ProgBar->repaint();
    Prompt->setText(prompt);
    Prompt->show();
    Prompt->repaint();
}

void TDataFileUtilsForm::hideProgress()
{
    ProgBar->hide();
    Prompt->hide();
}

void TDataFileUtilsForm::dfReindexAllFilesClick()
{
    if (!askFirst(QStringLiteral("Re-index all data files now?")))
        return;
    // done stays false if any row fails. The loop stops at that row, and the rows before it remain
    // re-indexed.
    bool done = false;
    {
        const qel::ui::HourglassCursor wait;
        showProgress(QStringLiteral("Re-indexing...   "));
        done = qel::ui::runShowingErrors(Caption, [&] {
            for (int row = 0; row < DataFileRowCount; ++row) {
                ProgBar->setValue(row);
                ProgBar->repaint();
                ReindexDataFileRow(dm_, row);
            }
        });
    }
    if (done)
        prompts().information(Caption, QStringLiteral("Finished global re-index."));
    hideProgress();
    FormActivate();
}

void TDataFileUtilsForm::dfPackClick()
{
    if (!mayChangeFiles() || !askFirst(QStringLiteral("Pack all data files now?")))
        return;
    bool done = false;
    QStringList unindexed;
    {
        const qel::ui::HourglassCursor wait;
        showProgress(QStringLiteral("Packing...   "));
        done = qel::ui::runShowingErrors(Caption, [&] {
            for (int row = 0; row < DataFileRowCount; ++row) {
                ProgBar->setValue(row);
                ProgBar->repaint();
                // Names gathered before a failing row are still shown after the loop.
                unindexed << PackDataFileRow(dm_, row);
            }
        });
    }
    showUnindexed(unindexed);
    if (done)
        prompts().information(Caption, QStringLiteral("Finished global file pack."));
    hideProgress();
    FormActivate();
}

void TDataFileUtilsForm::dfEraseAllIndexFilesClick()
{
    if (!mayChangeFiles()
        || !askFirst(QStringLiteral("Erase and rebuild all index files now? QEL must be restarted afterwards.")))
        return;
    bool done = false;
    {
        const qel::ui::HourglassCursor wait;
        Prompt->setText(QStringLiteral("Erasing indices...   "));
        Prompt->show();
        Prompt->repaint();
        // The main data files are closed before the rebuild, and opened again only if it fails.
        dm_.CloseMainDataFiles();
        done = qel::ui::runShowingErrors(Caption, [&] { RebuildIndexes(dm_); });
        Prompt->hide();
    }
    if (!done) {
        // Nothing was changed: the set stays in use.
        qel::ui::runShowingErrors(Caption, [&] { dm_.OpenMainDataFiles(); });
        FormActivate();
        return;
    }
    prompts().information(Caption, QStringLiteral("Finished erasing indices.\rYou must restart QEL now."));
    // The flag is set before accept(), so whoever opened the dialog can read ProgramMustEnd once
    // it has closed.
    programMustEnd_ = true;
    accept();
}

} // namespace qel::maintenance
