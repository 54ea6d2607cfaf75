/*
 * Runs the Add Names to Quick List window on top of the people list from QLPeopleForm. FormShow
 * reads the categories, opens the shared quick-list table in name order and filters it to the
 * first category; picking or typing a category filters it again through chooseCategory. Each add
 * posts one QuickList row for the person under the cursor, shows the stored name under New names
 * added and moves the people on by one. FormClose gives the quick-list table back and links the
 * people to the household again.
 */
#include "members/quicklist/TAddNamesToQLForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/StoreRules.h"
#include "members/quicklist/QuickListRows.h"
#include "members/quicklist/QuickListWindow.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TAddNamesToQLForm::TAddNamesToQLForm(QWidget* parent) : QLPeopleForm(QStringLiteral("Search"), parent)
{
    setObjectName(QStringLiteral("AddNamesToQLForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    AddNameButton = namedButton(this, QStringLiteral("AddNameButton"),
                                QStringLiteral("&Add name to category"), FocusedEnter::Presses);
    AddNameButton->setDefault(true);
    names_->SetFollowers({AddNameButton});
    CategoryNames = named(new QListView(this), "CategoryNames");
    CategoryNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list reads the QLName column of the shared quick-list table.
    CategoryNames->setModel(new qel::ui::DataTableModel(*Program().DM->tbQL, {QStringLiteral("QLName")}, CategoryNames));
    NewNames = named(new QListWidget(this), "NewNames");
    NewCatEdit = named(new QLineEdit(this), "NewCatEdit");
    // Category names are limited to 30 characters as typed.
    NewCatEdit->setMaxLength(30);
    AddToQLButton = namedButton(this, QStringLiteral("AddToQLButton"), QStringLiteral("Add New Category"));
    QLCatsList = named(new QListWidget(this), "QLCatsList");

    auto* choose = new QWidget(this);
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    chooseLayout->addWidget(names_, 1);
    chooseLayout->addWidget(AddNameButton);
    auto* newCategory = new QWidget(this);
    auto* newLayout = new QHBoxLayout(newCategory);
    newLayout->setContentsMargins(0, 0, 0, 0);
    newLayout->addWidget(NewCatEdit, 1);
    newLayout->addWidget(AddToQLButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(TitledGroup(this, QStringLiteral(" Names to choose from... "), choose), 0, 0, 3, 1);
    grid->addWidget(TitledGroup(this, QStringLiteral(" Names already in category "), CategoryNames), 0, 1, 2, 1);
    grid->addWidget(TitledGroup(this, QStringLiteral(" New names added "), NewNames), 2, 1);
    grid->addWidget(TitledGroup(this, QStringLiteral(" Enter a New Category Name... "), newCategory), 0, 2);
    grid->addWidget(TitledGroup(this, QStringLiteral(" ...or Select a Current Category "), QLCatsList), 1, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.helpText = QStringLiteral("Help"),
         .order = qel::ui::HelpCloseOrder::CloseFirst,
         .closeRole = qel::ui::CloseRole::Accept});
    HelpButton = closing.help;
    CloseButton = closing.close;
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    resize(900, 520);

    connect(AddNameButton, &QPushButton::clicked, this, &TAddNamesToQLForm::AddNameButtonClick);
    // Choosing a row in the grid adds that person, the same as the button.
    connect(names_->NamesList(), &DatasetGrid::chosen, this, &TAddNamesToQLForm::AddNameButtonClick);
    connect(AddToQLButton, &QPushButton::clicked, this, &TAddNamesToQLForm::AddToQLButtonClick);
    // Enter after a new category's name adds the category (it pressed "Add name to category", which
    // then asked for a category).
    qel::ui::runOnEnter(NewCatEdit, [this] { AddToQLButtonClick(); });
    connect(QLCatsList, &QListWidget::currentRowChanged, this, [this](int row) {
        // A change to the category already current is not filtered again, so its New names added
        // list is kept.
        if (row >= 0 && QLCatsList->item(row)->text() != Program().CurrentQLCategory.str())
            QLCatsListClick(row);
    });
}

TAddNamesToQLForm::~TAddNamesToQLForm() = default;

void TAddNamesToQLForm::FormShow()
{
    NewCatEdit->clear();
    const QStringList categories = quicklist::Categories(Program().DM->QELDatabase());
    // Remembered so that an add with nothing selected can say "select" when categories exist and
    // "create" when there are none.
    categoriesFound_ = !categories.isEmpty();
    {
        // Blocked so that selecting row 0 does not run QLCatsListClick; FormShow chooses the
        // category itself below.
        const QSignalBlocker quiet(QLCatsList);
        QLCatsList->clear();
        QLCatsList->addItems(categories);
        if (!categories.isEmpty())
            QLCatsList->setCurrentRow(0);
    }
    // With no categories, value(0) yields an empty QString, and that is what the table is filtered
    // on.
    Program().CurrentQLCategory = categories.value(0);
    // The table is opened over every row before chooseCategory narrows it.
    OpenSharedQuickList(QStringLiteral("QLName Order"));
    chooseCategory(Program().CurrentQLCategory);
    showAllPeople();
    Program().DM->tbQL->first();
    names_->FocusSearch();
}

void TAddNamesToQLForm::chooseCategory(const QString& category)
{
    Program().CurrentQLCategory = category;
    // A bound value: any character of the name filters as typed.
    Program().DM->tbQL->setFilter(Filter::where(QStringLiteral("QLCat"), Op::Equal, category));
    Program().DM->tbQL->setFiltered(true);
    NewNames->clear();
}

void TAddNamesToQLForm::QLCatsListClick(int row)
{
    // Guards against rows outside the list, such as -1 when the list has been cleared.
    if (row < 0 || row >= QLCatsList->count())
        return;
    chooseCategory(QLCatsList->item(row)->text());
    people().first();
    // The people return to the first row, and clearing the search leaves that row chosen.
    names_->ClearSearch(); // the first person, as the empty text names
    names_->FocusSearch();
}

void TAddNamesToQLForm::AddToQLButtonClick()
{
    // Blanks typed around the name are no part of it.
    const QString name = NewCatEdit->text().trimmed();
    // A name of blanks only trims to empty and is refused.
    if (name.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You cannot leave the New Category Edit box blank!"));
        NewCatEdit->setFocus();
        return;
    }
    if (name.contains(QLatin1Char('\''))) {
        prompts().information(Caption, QStringLiteral("You cannot use an apostrophe in a Quick List Category name."));
        NewCatEdit->setFocus();
        return;
    }
    {
        // Blocked so that only chooseCategory runs, without moving the people. The new category
        // exists only in this list until a name is added under it, because categories are read
        // from the rows.
        const QSignalBlocker quiet(QLCatsList);
        QLCatsList->addItem(name);
        QLCatsList->setCurrentRow(QLCatsList->count() - 1);
    }
    // The filter now matches no rows, so the names already in the category show none.
    chooseCategory(name);
    NewCatEdit->clear();
}

void TAddNamesToQLForm::AddNameButtonClick()
{
    // No current category means there is nothing to add the person to.
    if (QLCatsList->count() == 0 || QLCatsList->currentRow() < 0) {
        prompts().information(Caption, categoriesFound_ ? QStringLiteral("You must select a Category first!")
                                                        : QStringLiteral("You must create a Category first!"));
        return;
    }
    Table& all = people();
    // Nothing is added when the table has no current row or the search text matches no one.
    if (!all.isOpen() || !all.position() || names_->MatchesNobody())
        return;
    StoreForChosen(*names_, [&] {
        // If AddPerson throws, next is never reached, so a refused person stays under the cursor.
        const std::optional<QString> refused = RefusalOfWrite([&] {
            NewNames->addItem(quicklist::AddPerson(*Program().DM->tbQL, all, Program().CurrentQLCategory));
            // The list moves on to the next person, whom the box then names: the next click adds them.
            all.next();
        });
        if (refused) // listed already: said as the attendance window says it, and the person stays chosen
            prompts().information(Caption, *refused);
    });
    // A person deleted at another desk leaves their name in the box, choosing no one.
    if (!names_->MatchesNobody())
        KeepChosenPerson();
}

bool TAddNamesToQLForm::FormClose()
{
    // The quick-list table is given back first, then the people are linked to the household again.
    ReleaseSharedQuickList();
    relinkPeople();
    return true;
}

} // namespace qel::members
