/*
 * Lets the user add items from one of five pick lists to a person's own rows of that list's table,
 * and remove them again. Prepare chooses the list's ListInfo entry and sets the captions. It holds
 * the person through HeldPerson and fills the pick list. It then builds a private Table over the
 * list's schema table, links it to the held person and shows it in SelectionsList through a
 * DataTableModel. Execute runs Prepare, shows the window modally and then calls Finish, which
 * closes that table. Adds and deletes go through the private table and check first that the held
 * person is still there.
 */
#include "members/popups/TPickFromMenuForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickLists.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/HeldPerson.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace qel::members {

using namespace qel::core;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// One entry per per-person list: the schema table name, the item column, the pick-list id, the
// help context, the delete prompt prefix and the three captions.
struct ListInfo {
    const char* table;
    const char* itemField;
    PickListId list;
    int helpContext;
    const char* deleteQuestion;
    // Captions of the three built-in lists; the user lists take their user captions.
    const char* caption;
    const char* listLabel;
    const char* editCaption;
};

// Entry 0 (Offices) also supplies the constructor's captions until Prepare runs. The null captions
// of User1 and User2 are how Prepare knows to build their captions from the preferences.
constexpr std::array<ListInfo, 5> Lists{{
    {"Offices", "Office", PickListId::Offices, 79, "Delete selected office : \r", "Pick Offices", "Offices Pick List",
     "Edit Offices Pick List"},
    {"Talents", "Talent", PickListId::Talents, 80, "Delete selected talent : \r", "Pick Talents", "Talents Pick List",
     "Edit talents pick list"},
    {"Activities", "Activity", PickListId::Activities, 107, "Delete selected activity : \r", "Pick Activities",
     "Activities Pick List", "Edit activities pick list"},
    {"User1", "User 1 Item", PickListId::User1, 81, "Delete selected User 1 item : \r", nullptr, nullptr, nullptr},
    {"User2", "User 2 Item", PickListId::User2, 82, "Delete selected User 2 item : \r", nullptr, nullptr, nullptr},
}};

// A linear search. An empty optional, or a list not in the table, gives nullptr; Prepare turns
// that into false, and the other members into no-ops or an empty field name.
const ListInfo* infoOf(std::optional<PickListId> list)
{
    const auto info = std::find_if(Lists.begin(), Lists.end(), [list](const ListInfo& entry) { return entry.list == list; });
    return info == Lists.end() ? nullptr : &*info;
}

} // namespace

TPickFromMenuForm::TPickFromMenuForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PickFromMenuForm"));
    setWindowTitle(QString::fromLatin1(Lists[0].caption));
    setProperty(TUseHTMLHelp::HelpContextProperty, 400);
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };

    ListLabel = named(new QLabel(QString::fromLatin1(Lists[0].listLabel), this), "ListLabel");
    PickList = named(new QListWidget(this), "PickList");
    // With extended selection, several picks can be copied in one click.
    PickList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListLabel->setBuddy(PickList);
    auto* selectionsLabel = new QLabel(QStringLiteral("Your Selections"), this);
    SelectionsList = named(new QListView(this), "SelectionsList");
    // Read-only: rows leave this list only through RemoveItemButton.
    SelectionsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    selectionsLabel->setBuddy(SelectionsList);
    CopyToButton = namedButton(this, QStringLiteral("CopyToButton"), QStringLiteral("Add picks to list"));
    RemoveItemButton = namedButton(this, QStringLiteral("RemoveItemButton"), QStringLiteral("Remove selected item"));
    EditListButton = namedButton(this, QStringLiteral("EditListButton"), QString::fromLatin1(Lists[0].editCaption));
    // Escape removes the selected item, as in the original window; the close box still closes.
    RemoveItemButton->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* grid = new QGridLayout(this);
    grid->addWidget(ListLabel, 0, 0);
    grid->addWidget(PickList, 1, 0, 3, 1);
    grid->addWidget(CopyToButton, 1, 1, Qt::AlignTop);
    grid->addWidget(RemoveItemButton, 2, 1, Qt::AlignTop);
    grid->addWidget(selectionsLabel, 0, 2);
    grid->addWidget(SelectionsList, 1, 2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditListButton);
    buttons->addStretch(1);
    qel::ui::HelpAndCloseRow okAndHelp = qel::ui::okAndHelpRow();
    okAndHelp.helpText = QStringLiteral("Help");
    okAndHelp.closeDefault = qel::ui::WindowDefault::Yes;
    const qel::ui::HelpAndCloseButtons made = qel::ui::addHelpAndClose(
        *this, *buttons, [this] { ShowHelpContext(property(TUseHTMLHelp::HelpContextProperty).toInt()); }, okAndHelp);
    OKButton = made.close;
    HelpButton = made.help;
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(3, 1); // the lists take the height, not the captions
    resize(560, 380);

    // A double-click copies every selected line, not only the one clicked, because
    // CopyToButtonClick reads the whole selection.
    connect(PickList, &QListWidget::itemDoubleClicked, this, &TPickFromMenuForm::CopyToButtonClick);
    connect(CopyToButton, &QPushButton::clicked, this, &TPickFromMenuForm::CopyToButtonClick);
    connect(RemoveItemButton, &QPushButton::clicked, this, &TPickFromMenuForm::RemoveItemButtonClick);
    connect(EditListButton, &QPushButton::clicked, this, &TPickFromMenuForm::EditListButtonClick);
}

TPickFromMenuForm::~TPickFromMenuForm() = default;

QString TPickFromMenuForm::itemField() const
{
    const ListInfo* info = infoOf(list_);
    return info ? QString::fromLatin1(info->itemField) : QString();
}

bool TPickFromMenuForm::Prepare(PickListId list)
{
    // An unknown list fails before any state changes, so list_ keeps its earlier value.
    const ListInfo* info = infoOf(list);
    if (!info)
        return false;
    list_ = list;
    QString title;
    if (info->caption) {
        title = QString::fromLatin1(info->caption);
        ListLabel->setText(QString::fromLatin1(info->listLabel));
        EditListButton->setText(QString::fromLatin1(info->editCaption));
    } else {
        // For example, a User 1 caption of "Skills" gives the title "Pick Skills", the label
        // "Skills Pick List" and the button "Edit Skills pick list".
        const QString caption = Program().GlobalPreferences.UserFieldCaptions(list == PickListId::User1 ? TPreferences::ufUser1 : TPreferences::ufUser2);
        title = QStringLiteral("Pick ") + caption;
        ListLabel->setText(caption + QStringLiteral(" Pick List"));
        EditListButton->setText(QStringLiteral("Edit ") + caption + QStringLiteral(" pick list"));
    }
    // Whose items these are, held by number: the window never follows the shared table elsewhere.
    held_.reset();
    // held_ goes before table_, the same order the members end in, so the hold is released while
    // the table it linked still exists.
    table_.reset();
    // HeldPerson takes the current person of the shared individuals. With no person, Prepare fails
    // and no table is built.
    held_ = std::make_unique<widgets::HeldPerson>(*this, *Program().DM->tbIndivInfo);
    if (!held_->IsHeld())
        return false;
    setWindowTitle(title + QStringLiteral(" for ") + held_->Name());
    // Every widget gets the list's help context, so context help from any of them opens the same
    // topic.
    for (QWidget* w : std::initializer_list<QWidget*>{this, PickList, SelectionsList, CopyToButton, RemoveItemButton,
                                                      EditListButton, OKButton, HelpButton})
        w->setProperty(TUseHTMLHelp::HelpContextProperty, info->helpContext);
    fillPickList();

    // A private table, not the shared one, over the list's schema table; the name must be in the
    // schema because findTable's result is dereferenced.
    table_ = std::make_unique<Table>(Program().DM->QELDatabase(), *schema::findTable(QString::fromLatin1(info->table)));
    table_->setObjectName(QStringLiteral("tb") + QString::fromLatin1(info->table));
    // Rows are indexed by person so that LinkRows can narrow the table to the held person.
    table_->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    held_->LinkRows(*table_);
    // Replaces the model of an earlier Prepare before the new table is shown.
    delete model_;
    model_ = new qel::ui::DataTableModel(*table_, {itemField()}, this);
    SelectionsList->setModel(model_);
    // The selection moves the table's cursor, and the table's cursor moves the selection. The
    // position and row checks stop each from triggering the other again.
    connect(SelectionsList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && table_ && table_->isOpen() && table_->position() != current.row())
                    table_->moveTo(current.row());
            });
    connect(model_, &qel::ui::DataTableModel::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            SelectionsList->setCurrentIndex(model_->index(row, 0));
    });
    // The table is opened last, after it is linked. On failure the error is shown, and Execute
    // returns Rejected without showing the window.
    try {
        table_->open();
    } catch (const qel::db::Error& error) {
        qel::ui::showError(windowTitle(), error);
        return false;
    }
    return true;
}

void TPickFromMenuForm::fillPickList()
{
    // Rebuilt from the list's current items, so the edits made in EditListButtonClick appear; the
    // selected lines are lost.
    PickList->clear();
    if (const ListInfo* info = infoOf(list_))
        PickList->addItems(PickListItems(info->list));
}

int TPickFromMenuForm::Execute(PickListId list, qint32 indivId)
{
    Q_UNUSED(indivId) // the person the shared individuals stand on, whom Prepare holds
    if (!Prepare(list))
        return QDialog::Rejected;
    const int result = qel::ui::showModal(*this);
    // Runs whatever the modal result, so the table is never left open after the window.
    Finish();
    return result;
}

void TPickFromMenuForm::Finish()
{
    // The table is closed but kept, so a later Prepare can replace it.
    if (table_)
        table_->close();
}

void TPickFromMenuForm::CopyToButtonClick()
{
    // held_ exists whenever table_ does, since Prepare builds the table only after the person is
    // held. Nothing is added once the person is Gone.
    if (!table_ || !table_->isOpen() || held_->Gone())
        return;
    // In list order, whatever order the lines were selected in; a person may hold an item twice.
    QList<int> rows;
    for (const QListWidgetItem* item : PickList->selectedItems())
        rows << PickList->row(item);
    std::sort(rows.begin(), rows.end());
    // Write runs all the appends and reports whether they were stored. On failure, a row left
    // half-appended is cancelled so the table does not stay in edit.
    const bool stored = held_->Write(
        [&] {
            for (int row : std::as_const(rows)) {
                table_->append();
                table_->setValue(itemField(), PickList->item(row)->text());
                table_->post();
            }
        },
        table_.get());
    if (!stored && table_->isOpen() && table_->isEditing())
        table_->cancel();
}

void TPickFromMenuForm::RemoveItemButtonClick()
{
    const ListInfo* info = infoOf(list_);
    // Refused by name for someone deleted at another workstation, as an add is: before the
    // question, and again after it, which another desk may have taken to delete them.
    if (!info || !table_ || !table_->isOpen() || !table_->position() || !held_->StillOnFile())
        return;
    // For example, with the current row "Treasurer" the question is "Delete selected office :
    // \rTreasurer?".
    const QString question = QString::fromLatin1(info->deleteQuestion) + table_->value(itemField()).toString()
                           + QLatin1Char('?');
    if (!qel::ui::prompts().askIrreversible(windowTitle(), question) || !held_->StillOnFile())
        return;
    try {
        // Deletes the table's current row, which SelectionsList's current index keeps in step.
        table_->deleteRecord();
    } catch (const qel::db::Error& error) {
        qel::ui::showError(windowTitle(), error);
    }
}

void TPickFromMenuForm::EditListButtonClick()
{
    // Nothing is edited before Prepare has set list_, but the list is refilled either way.
    if (EditPickList && infoOf(list_))
        EditPickList(*EditorNumberOfPickList(*list_));
    fillPickList();
}

} // namespace qel::members
