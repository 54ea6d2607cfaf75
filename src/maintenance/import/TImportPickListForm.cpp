/*
 * Lets the user tick pick-list files in a chosen folder and hands them to ImportPickListFiles,
 * which works on the store the window owns. Each SetChosenFolder call shows the folder, enables
 * importing only for a non-empty one, and refills the list, unticked, from AvailablePickListFiles.
 * ImportButtonClick gathers the ticked names in list order and runs the import through
 * runShowingErrors. The window is accepted only when that call reports success.
 * iImportPickListsClick opens the window modally on a store built over the set's PickLists table.
 */
#include "maintenance/import/TImportPickListForm.h"

#include "maintenance/import/PickListFileImport.h"

#include "core/CoreDesktop.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListsTableStore.h"
#include "platform/db/Error.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;

namespace {
}

// The window owns the store for its whole life; every import click writes through it.
TImportPickListForm::TImportPickListForm(std::unique_ptr<qel::core::PickListStore> store, QWidget* parent)
    : QDialog(parent)
    , store_(std::move(store))
{
    setObjectName(QStringLiteral("ImportPickListForm"));
    setWindowTitle(Caption);
    setProperty(qel::core::TUseHTMLHelp::HelpContextProperty, HelpTopic);

    GetPathButton = namedButton(this, QStringLiteral("GetPathButton"), QStringLiteral("Get path to pick lists"));
    PathLabel = named(new QLabel(this), "PathLabel");
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PickListCheckList = named(new QListWidget(this), "PickListCheckList");
    ImportButton = namedButton(this, QStringLiteral("ImportButton"), QStringLiteral("&Import selected pick lists"));
    // As the default button, Enter starts the import.
    ImportButton->setDefault(true);
    ImportButton->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GetPathButton, 0, Qt::AlignLeft);
    auto* path = new QHBoxLayout;
    path->addWidget(named(new QLabel(QStringLiteral("Path to pick lists : "), this), "PathCaption"));
    path->addWidget(PathLabel, 1);
    layout->addLayout(path);
    layout->addWidget(PickListCheckList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ImportButton);
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpTopic); });
    layout->addLayout(buttons);
    setMinimumSize(420, 380);

    connect(GetPathButton, &QPushButton::clicked, this, [this] { GetPathButtonClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] {
        // Only a run that went through closes the window; after a failure it stays open, with the
        // same ticks.
        if (ImportButtonClick())
            accept();
    });
}

// Defined here rather than in the header, because unique_ptr needs PickListStore complete to
// delete it, and the header only declares it.
TImportPickListForm::~TImportPickListForm() = default;

void TImportPickListForm::SetChosenFolder(const QString& folder)
{
    folder_ = folder;
    PathLabel->setText(QDir::toNativeSeparators(folder));
    // Without a folder nothing is looked up (not even in the root of the drive).
    ImportButton->setEnabled(!folder.isEmpty());
    // The list is rebuilt on every call, so ticks made in an earlier folder are dropped.
    LoadAvailablePickLists();
}

void TImportPickListForm::GetPathButtonClick()
{
    // Whatever the browser returns is taken as it is; an empty answer clears the folder and
    // disables importing.
    SetChosenFolder(qel::core::BrowseForFolder(QStringLiteral("Search for pick lists..."), folder_));
}

void TImportPickListForm::LoadAvailablePickLists()
{
    // Cleared first, so files of an earlier folder do not stay in the list.
    PickListCheckList->clear();
    for (const QString& name : AvailablePickListFiles(folder_)) {
        auto* item = new QListWidgetItem(name, PickListCheckList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

bool TImportPickListForm::ImportButtonClick()
{
    // The names are gathered in list order; with nothing ticked, an empty list is still handed on.
    QStringList ticked;
    for (int i = 0; i < PickListCheckList->count(); ++i)
        if (PickListCheckList->item(i)->checkState() == Qt::Checked)
            ticked.append(PickListCheckList->item(i)->text());
    // "Done." is shown only when runShowingErrors reports success, and that same result decides
    // whether the window closes.
    const bool done = qel::ui::runShowingErrors(Caption, [&] { ImportPickListFiles(*store_, folder_, ticked); });
    if (done)
        qel::ui::prompts().information(Caption, QStringLiteral("Done."));
    return done;
}

void iImportPickListsClick(QWidget* mainForm)
{
    // The window lives on the stack for the modal exec and builds its store over the data module's
    // PickLists table.
    TImportPickListForm form(std::make_unique<qel::core::PickListsTableStore>(*qel::core::Program().DM->tbPickLists), mainForm);
    form.exec();
}

} // namespace qel::maintenance
