/*
 * Keeps the members list for the clerk's report: the left list shows the membership statuses, the
 * right one the statuses chosen as members. The constructor builds the controls and fills both
 * lists at once; "Add picks to list" appends every selected status, Remove and Esc take the
 * selected entry out, and OK hands the right-hand entries to StoreMembersList. "Edit Pick List"
 * edits the statuses through the same store the dialog was given.
 */
#include "modules/clerk/TSelectMembersListForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "printing/dialogs/MembersListEditing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using qel::ui::namedButton;

namespace {

// The help page that the row's Help button opens through ShowHelpContext.
constexpr int HelpContext = 701;

} // namespace

TSelectMembersListForm::TSelectMembersListForm(PickListStore& store, QWidget* parent)
    : QDialog(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("SelectMembersListForm"));
    setWindowTitle(QStringLiteral("Select Members List from Membership Status Pick List Items"));
    PickList = qel::ui::named(new QListWidget(this), "PickList");
    // Shift and Ctrl select several statuses at once, so one click of "Add picks to list" can copy
    // them all.
    PickList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelectionsList = qel::ui::named(new QListWidget(this), "SelectionsList");
    CopyToButton = namedButton(this, QStringLiteral("CopyToButton"), QStringLiteral("Add picks to list"));
    RemoveItemButton = namedButton(this, QStringLiteral("RemoveItemButton"), QStringLiteral("Remove selected item"));
    EditListButton = namedButton(this, QStringLiteral("EditListButton"), QStringLiteral("Edit Pick List"));
    auto* buttons = new QHBoxLayout;
    // The row shows only Ok and Help; Ok runs OKButtonClick and Help opens this dialog's help
    // page. The row's Ok button is kept in OKButton.
    OKButton = qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); },
                                    {.helpText = QStringLiteral("Help"),
                                     .buttons = {qel::ui::OkRowButton::Ok, qel::ui::OkRowButton::Help},
                                     .okDefault = qel::ui::WindowDefault::No},
                                    [] { ShowHelpContext(HelpContext); })
                   .ok;

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Membership Status Pick List "), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Members List"), this), 0, 1);
    grid->addWidget(PickList, 1, 0);
    grid->addWidget(SelectionsList, 1, 1);
    grid->addWidget(CopyToButton, 2, 0);
    grid->addWidget(RemoveItemButton, 2, 1);
    grid->addWidget(EditListButton, 3, 0);
    grid->addLayout(buttons, 3, 1);

    connect(CopyToButton, &QPushButton::clicked, this, &TSelectMembersListForm::CopyToButtonClick);
    connect(RemoveItemButton, &QPushButton::clicked, this, &TSelectMembersListForm::RemoveItemButtonClick);
    connect(EditListButton, &QPushButton::clicked, this, &TSelectMembersListForm::EditListButtonClick);
    resize(520, 380);
    // Fills both lists at once, so the dialog shows the current lists with no further call.
    FormActivate();
}

void TSelectMembersListForm::FormActivate()
{
    // Clearing first lets FormActivate run again without doubling either list.
    PickList->clear();
    PickList->addItems(MembershipStatusList);
    SelectionsList->clear();
    SelectionsList->addItems(MembersList);
}

QStringList TSelectMembersListForm::Selections() const
{
    return ListItems(*SelectionsList);
}

void TSelectMembersListForm::CopyToButtonClick()
{
    // Walks by index, so picks land in list order from top to bottom, and a status already on the
    // right is added again.
    for (int i = 0; i < PickList->count(); ++i)
        if (PickList->item(i)->isSelected())
            SelectionsList->addItem(PickList->item(i)->text());
}

void TSelectMembersListForm::RemoveItemButtonClick()
{
    RemoveSelectedItem(*SelectionsList);
}

void TSelectMembersListForm::EditListButtonClick()
{
    EditMembershipStatuses(store_, this, *PickList);
}

bool TSelectMembersListForm::OKButtonClick()
{
    // The chosen entries go to the store together with the dialog's title; the result is
    // OKButtonClick's result.
    return StoreMembersList(store_, Selections(), windowTitle());
}

void TSelectMembersListForm::keyPressEvent(QKeyEvent* event)
{
    // Esc takes the selected item off the list; the window closes only by its close box or OK.
    if (event->key() == Qt::Key_Escape) {
        RemoveItemButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qel::modules
