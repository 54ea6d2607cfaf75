/*
 * Dialog over a PrintNamesMacros store and the PrintNamesModel window whose settings it saves.
 * Each button calls one store operation: SaveNew, UpdateSelected or DeleteSelected. Each returns
 * an optional refusal text, which `tell` shows. Saving or updating without a refusal closes the
 * dialog with accept, while deleting leaves it open. Every close goes through `done`, which first
 * settles any names edited in the grid.
 */
#include "printing/macros/TSaveMacroForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"
#include "printing/macros/PrintNamesMacros.h"
#include "printing/names/PrintNamesModel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace qel::core;

namespace qel::printing {

namespace {

// An empty optional means the store accepted the action, so nothing is shown.
void tell(const std::optional<QString>& message)
{
    if (message)
        qel::ui::prompts().information(TSaveMacroForm::Caption, *message);
}

} // namespace

TSaveMacroForm::TSaveMacroForm(PrintNamesMacros& macros, PrintNamesModel& window, QWidget* parent)
    : QDialog(parent)
    , macros_(macros)
    , window_(window)
{
    setObjectName(QStringLiteral("SaveMacroForm"));
    setWindowTitle(Caption);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Type in name for new macro:"), this), 0, 0, 1, 2);
    MacroNameEdit = qel::ui::named(new QLineEdit(this), "MacroNameEdit");
    // Forty characters, the same width the grid gives the name column below.
    MacroNameEdit->setMaxLength(40);
    layout->addWidget(MacroNameEdit, 1, 0, 1, 2);
    // A name typed and Enter: the new macro is saved.
    connect(MacroNameEdit, &QLineEdit::returnPressed, this, [this] { SaveNewButtonClick(); });
    MacroGrid = qel::ui::named(new qel::ui::EditableGrid(this), "MacroGrid");
    MacroGrid->setCaption(Caption);
    MacroGrid->setTable(macros.Macros(), {QStringLiteral("Macro Name")});
    MacroGrid->setColumnWidthChars(QStringLiteral("Macro Name"), 40);
    MacroGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(MacroGrid, 2, 0, 6, 1);

    // Builds one named button in column 1 at `row` and wires its click to `slot`. The grid spans
    // rows 2–7 in column 0 beside the buttons.
    const auto button = [this, layout](const char* name, const QString& text, int row, auto slot) {
        QPushButton* b = qel::ui::namedButton(this, QString::fromLatin1(name), text);
        connect(b, &QPushButton::clicked, this, slot);
        layout->addWidget(b, row, 1);
        return b;
    };
    button("SaveNewButton", QStringLiteral("&Save new macro"), 2, [this] { SaveNewButtonClick(); });
    button("UpdateButton", QStringLiteral("&Update selected macro"), 3, [this] { UpdateButtonClick(); });
    button("DeleteButton", QStringLiteral("Delete selected macro"), 4, [this] { DeleteButtonClick(); });
    button("CloseButton", QStringLiteral("Close"), 5, [this] { reject(); });
    button("HelpButton", QStringLiteral("&Help"), 6, [this] { ShowHelpContext(window_.HelpContext()); });
    // The empty row 7 takes the extra height, so the buttons stay packed at the top.
    layout->setRowStretch(7, 1);
    resize(560, 320);
}

void TSaveMacroForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set after the base show so that each opening starts typing in the name field.
    MacroNameEdit->setFocus();
}

void TSaveMacroForm::SaveNewButtonClick()
{
    // `saved` is set only once SaveNew has returned inside the lambda. If the lambda does not
    // finish, the dialog stays open and focus goes back to the name.
    bool saved = false;
    qel::ui::runShowingErrors(Caption, [&] {
        const std::optional<QString> refused = macros_.SaveNew(window_, MacroNameEdit->text());
        tell(refused);
        saved = !refused;
    });
    if (saved)
        accept();
    else
        MacroNameEdit->setFocus();
}

void TSaveMacroForm::UpdateButtonClick()
{
    // Same flow as saving, but on a refusal focus stays where it was.
    bool saved = false;
    qel::ui::runShowingErrors(Caption, [&] {
        const std::optional<QString> refused = macros_.UpdateSelected(window_);
        tell(refused);
        saved = !refused;
    });
    if (saved)
        accept();
}

void TSaveMacroForm::DeleteButtonClick()
{
    // With no current macro there is nothing to delete, so no question is asked.
    if (!macros_.Macros().hasRecord())
        return;
    if (!qel::ui::prompts().askIrreversible(Caption, QStringLiteral("Are you sure?")))
        return;
    qel::ui::runShowingErrors(Caption, [this] { tell(macros_.DeleteSelected()); });
}

// accept, reject and the window's close all end here. QDialog::done runs only when SettleTypedRows
// returns true, otherwise the dialog stays open.
void TSaveMacroForm::done(int result)
{
    // A name changed in the grid is kept or given up as the user answers.
    if (qel::ui::SettleTypedRows(*this, {&macros_.Macros()}, Caption, QStringLiteral("Save the changes to the macro names?")))
        QDialog::done(result);
}

} // namespace qel::printing
