/*
 * Lists the data-file sets of the configuration table and keeps the table's cursor on the row
 * selected in the list, so the table's current row is always the set the dialog acts on. Execute
 * first remembers the ConfigIdNum of the set in use; Cancel, or a chosen set whose data folder is
 * missing, moves the cursor back to that set by key. OK or a double click on another set runs the
 * close-data-files callback and then loads the now current configuration. Choosing the set already
 * in use loads nothing.
 */
#include "TOpenQELFileForm.h"

#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace qel::core {

namespace {

constexpr int OpenFileHelp = 4;

} // namespace

TOpenQELFileForm::TOpenQELFileForm(TConfigurationTable& table, std::function<void()> closeMainDataFiles,
                                   QWidget* parent)
    : QDialog(parent)
    , table_(table)
    , closeMainDataFiles_(std::move(closeMainDataFiles))
{
    setObjectName(QStringLiteral("OpenQELFileForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, OpenFileHelp);

    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    // List rows follow the table's rows in the same order, so a list index is also a cursor
    // position for selectionChanged.
    for (const ConfigurationRow& row : table_.Rows())
        FileList->addItem(row.FileDescription);
    // On an empty table RecNo is -1, which leaves the list with no row selected.
    FileList->setCurrentRow(table_.RecNo());

    auto* buttons = new QHBoxLayout;
    const qel::ui::OkCancelButtons made =
        qel::ui::addOkCancel(*this, *buttons, [this] { return OKClick(); }, qel::ui::loginRow());
    OKBtn = made.ok;
    CancelBtn = made.cancel;

    // Connected only after the first selection is made, so filling the list does not move the
    // cursor.
    connect(FileList, &QListWidget::currentRowChanged, this, &TOpenQELFileForm::selectionChanged);
    connect(FileList, &QListWidget::itemDoubleClicked, this, &TOpenQELFileForm::ListDoubleClick);

    auto* text = new QVBoxLayout;
    for (const char* line : {"Select the QEL", "Data File you ", "wish to use:"})
        text->addWidget(new QLabel(QString::fromLatin1(line), this));
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(text);
    top->addWidget(FileList, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Also done here so OKClick has a key to compare with even when the dialog is shown without
    // Execute.
    rememberSetInUse();
}

void TOpenQELFileForm::rememberSetInUse()
{
    rememberedConfigId_ = table_.Current().ConfigIdNum;
}

bool TOpenQELFileForm::Execute()
{
    rememberSetInUse();
    // The list may still show an earlier choice, so it is set again from the cursor.
    FileList->setCurrentRow(table_.RecNo());
    if (exec() == QDialog::Accepted)
        return true;
    returnToSetInUse();
    return false;
}

// Walks the cursor from the first row: row 2 means First, Next, Next. Row -1 (no selection) leaves
// it on the first row, and a row past the end stops at Eof.
void TOpenQELFileForm::selectionChanged(int row)
{
    table_.First();
    for (int i = 0; i < row && !table_.Eof(); ++i)
        table_.Next();
}

void TOpenQELFileForm::returnToSetInUse()
{
    // By its key: sets that share a rank are told apart.
    table_.LocateConfigIdNum(rememberedConfigId_);
    // Without blocking, setting the row would run selectionChanged and walk the cursor again by
    // position.
    const QSignalBlocker quiet(FileList);
    FileList->setCurrentRow(table_.RecNo());
}

bool TOpenQELFileForm::switchToSelected()
{
    // The cursor goes back to the set in use, so nothing is closed or loaded.
    if (!DataFolderExists(table_.Current().DataFilesPath)) {
        qel::ui::prompts().warning(Caption, QStringLiteral("The path for the data file you have selected\ris not valid. "
                                                           "Go to File|Configuration, select\rConfiguration Update "
                                                           "to look for a valid Data\rFiles Path."));
        returnToSetInUse();
        return false;
    }
    if (closeMainDataFiles_)
        closeMainDataFiles_();
    LoadCurrentConfiguration();
    return true;
}

bool TOpenQELFileForm::OKClick()
{
    // By its key: two sets may bear the same name.
    if (table_.Current().ConfigIdNum == rememberedConfigId_)
        return true;
    return switchToSelected();
}

void TOpenQELFileForm::ListDoubleClick()
{
    // A double click on the set in use does nothing, and the window stays open.
    if (table_.Current().ConfigIdNum == rememberedConfigId_)
        return;
    if (switchToSelected())
        accept();
}

} // namespace qel::core
