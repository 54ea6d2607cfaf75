/*
 * Edits the contribution accounts pick list in a 300-row, one-column table backed by an
 * AccountsBuffer. FormShow loads Program().ContribAccountsPickList into the buffer and the table,
 * and turns editing off where the pick list store may not be written. Each typed change passes the
 * delegate, which asks mayChange before a changed line is taken; itemChanged then copies it into
 * the buffer, while the showing_ flag keeps the table's own refills from being copied back. Save,
 * Insert Line and Delete Line each take any open typing first, then check the list against what
 * shown_ recorded.
 */
#include "contributions/accounts/TDefineConAccForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListsTableStore.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/OpenEditor.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace qel::contributions {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// At most 30 characters typed, the caret placed at the end; a changed line is taken only when
// `mayChange` allows it.
class AccountDelegate final : public QStyledItemDelegate {
public:
    AccountDelegate(std::function<bool()> mayChange, QObject* parent)
        : QStyledItemDelegate(parent), mayChange_(std::move(mayChange))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(AccountsBuffer::MaxLength);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.data(Qt::EditRole).toString());
        // Clears the selection and puts the caret at the end, so typing adds to the name instead
        // of replacing it.
        edit->deselect();
        edit->end(false);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Unchanged text is taken without asking. When mayChange refuses, the edit is dropped, and
        // the table has already been reloaded from the program's list.
        if (static_cast<QLineEdit*>(editor)->text() != index.data(Qt::EditRole).toString() && !mayChange_())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<bool()> mayChange_;
};

} // namespace

const QString TDefineConAccForm::LimitMessage =
    QStringLiteral("You cannot have more than 300 accounts. You must\r\ndelete one or more before you can insert any lines.");

TDefineConAccForm::TDefineConAccForm(QWidget* parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("DefineConAccForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    // One row for each buffer slot, so a row number is a buffer index throughout.
    AccountsEdit = named(new QTableWidget(AccountsBuffer::MaxAccounts, 1, this), "AccountsEdit");
    AccountsEdit->horizontalHeader()->hide();
    AccountsEdit->horizontalHeader()->setStretchLastSection(true);
    AccountsEdit->verticalHeader()->setDefaultSectionSize(20);
    AccountsEdit->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    AccountsEdit->setSelectionMode(QAbstractItemView::SingleSelection);
    AccountsEdit->setEditTriggers(QAbstractItemView::AllEditTriggers);
    AccountsEdit->setItemDelegate(new AccountDelegate([this] { return mayChange(); }, AccountsEdit));
    // Every row gets an item up front; showBuffer, takeTyping and itemChanged all read item(row,
    // 0) and expect it to exist.
    for (int row = 0; row < AccountsBuffer::MaxAccounts; ++row)
        AccountsEdit->setItem(row, 0, new QTableWidgetItem);

    SaveButton = namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save changes"));
    SaveButton->setDefault(true);
    InsertLineButton = namedButton(this, QStringLiteral("InsertLineButton"), QStringLiteral("Insert Line"));
    DeleteLineButton = namedButton(this, QStringLiteral("DeleteLineButton"), QStringLiteral("Delete Line"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {SaveButton, InsertLineButton, DeleteLineButton})
        buttons->addWidget(b);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.helpText = QStringLiteral("Help"), .closeText = QStringLiteral("Close")});
    HelpButton = closing.help;
    CloseButton = closing.close;
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(AccountsEdit, 1);
    layout->addLayout(buttons);
    resize(420, 480);

    connect(AccountsEdit, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Skips changes made by the code itself. Without this, each text set by showBuffer would
        // be written back into the buffer.
        if (showing_)
            return;
        buffer_.SetEntry(item->row(), item->text());
        // Blanks around the name go as it is typed in.
        if (item->text() != buffer_.Entry(item->row())) {
            // The rewrite is guarded as well, so it does not run this handler again. For example,
            // "  Building " is stored and shown as "Building".
            showing_ = true;
            item->setText(buffer_.Entry(item->row()));
            showing_ = false;
        }
    });
    connect(SaveButton, &QPushButton::clicked, this, &TDefineConAccForm::SaveButtonClick);
    connect(InsertLineButton, &QPushButton::clicked, this, &TDefineConAccForm::InsertLineButtonClick);
    connect(DeleteLineButton, &QPushButton::clicked, this, &TDefineConAccForm::DeleteLineButtonClick);
}

TDefineConAccForm::~TDefineConAccForm() = default;

void TDefineConAccForm::FormShow()
{
    buffer_.Load(Program().ContribAccountsPickList);
    showBuffer();
    // A group that may not write the accounts list changes nothing of it: the lines read only.
    const bool mayWrite = PickListsTableStore(*Program().DM->tbPickLists).MayWrite();
    for (QPushButton* changing : {SaveButton, InsertLineButton, DeleteLineButton})
        changing->setEnabled(mayWrite);
    // Without write access the rows also stop opening editors, so neither buttons nor typing can
    // change the list.
    if (!mayWrite)
        AccountsEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Records the list as shown; later checks compare the store against it to detect changes made
    // elsewhere.
    shown_.Shown(PickListId::ContribAccounts, Program().ContribAccountsPickList);
    AccountsEdit->setCurrentCell(0, 0);
    AccountsEdit->setFocus();
}

void TDefineConAccForm::showBuffer()
{
    showing_ = true;
    for (int row = 0; row < AccountsBuffer::MaxAccounts; ++row)
        AccountsEdit->item(row, 0)->setText(buffer_.Entry(row));
    showing_ = false;
}

void TDefineConAccForm::takeTyping()
{
    // A line still being typed hands its text to its item (and so to the buffer).
    qel::ui::commitOpenEditor(*AccountsEdit);
    // Any row whose trimmed text differs from its buffer entry is taken again, so the buffer
    // matches the table before a button acts.
    for (int row = 0; row < AccountsBuffer::MaxAccounts; ++row)
        if (AccountsEdit->item(row, 0)->text().trimmed() != buffer_.Entry(row))
            buffer_.SetEntry(row, AccountsEdit->item(row, 0)->text());
}

bool TDefineConAccForm::mayChange(const std::optional<QStringList>& typed)
{
    // If the guarded work does not reach its end, `may` stays false and the change is refused.
    bool may = false;
    guarded([&] {
        PickListsTableStore store(*Program().DM->tbPickLists);
        const std::optional<QString> refusal =
            shown_.ChangedElsewhere(store, QStringLiteral("Contribution accounts"), typed);
        may = !refusal;
        if (refusal) {
            // On refusal the typed changes are dropped: the buffer and table are reloaded from
            // Program().ContribAccountsPickList before the reason is shown.
            buffer_.Load(Program().ContribAccountsPickList);
            showBuffer();
            qel::ui::prompts().refusal(Caption, *refusal);
        }
    });
    return may;
}

int TDefineConAccForm::currentRow() const
{
    // With no current cell (-1), the buttons act on row 0.
    return qMax(0, AccountsEdit->currentRow());
}

bool TDefineConAccForm::SaveButtonClick()
{
    takeTyping();
    if (!mayChange(buffer_.List()))
        return false;
    const QStringList before = Program().ContribAccountsPickList;
    return guarded([&] {
        // SavePickList is given only the id, so the new list goes into the program state first. If
        // saving throws, the old list is put back and the exception passed on; the dialog is
        // accepted only after a successful save.
        Program().ContribAccountsPickList = buffer_.List();
        try {
            PickListsTableStore store(*Program().DM->tbPickLists);
            SavePickList(store, PickListId::ContribAccounts);
        } catch (...) {
            Program().ContribAccountsPickList = before;
            throw;
        }
        accept();
    });
}

void TDefineConAccForm::InsertLineButtonClick()
{
    takeTyping();
    if (!mayChange())
        return;
    const int row = currentRow();
    // Full tells the user about the limit. Nothing, meaning an empty buffer or a row out of range,
    // returns silently.
    switch (buffer_.InsertLine(row)) {
    case AccountsBuffer::InsertResult::Full: qel::ui::prompts().information(Caption, LimitMessage); return;
    case AccountsBuffer::InsertResult::Nothing: return;
    case AccountsBuffer::InsertResult::Inserted: break;
    }
    showBuffer();
    // The current cell stays on the new empty row.
    AccountsEdit->setCurrentCell(row, 0);
    AccountsEdit->setFocus(); // typing goes on in the new line
}

void TDefineConAccForm::DeleteLineButtonClick()
{
    takeTyping();
    if (!mayChange())
        return;
    const int row = currentRow();
    // Does nothing for a row past the last name.
    if (!buffer_.DeleteLine(row))
        return;
    showBuffer();
    AccountsEdit->setCurrentCell(row, 0);
    AccountsEdit->setFocus();
}

} // namespace qel::contributions
