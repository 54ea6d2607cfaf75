/*
 * Builds and runs a dialog that adds the highlighted person to each ticked quick-list category in
 * one action. The constructor lays out the inherited name search (names_), a list showing the
 * quick-list table's QLCat column, and a checkable list of categories. FormShow links the
 * quick-list table to the individuals table so that list follows the highlighted person, refills
 * the checks and makes the names editable. AddNameButtonClick writes one row per ticked category
 * through quicklist::AddPerson and gathers any refusals into one message. FormClose settles an
 * edited name before it calls relinkPeople.
 */
#include "members/quicklist/TQLAddToSeveralCatsForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "members/quicklist/QuickListRows.h"
#include "members/quicklist/QuickListWindow.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::db::Table;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TQLAddToSeveralCatsForm::TQLAddToSeveralCatsForm(QWidget* parent) : QLPeopleForm(QStringLiteral("Search"), parent)
{
    setObjectName(QStringLiteral("QLAddToSeveralCatsForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    PersonCategories = named(new QListView(this), "PersonCategories");
    PersonCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the QLCat column of the shared quick-list table is shown, so the list holds whatever
    // rows that table currently exposes; once FormShow links the table, those are the highlighted
    // person's categories.
    PersonCategories->setModel(new qel::ui::DataTableModel(*Program().DM->tbQL, {QStringLiteral("QLCat")}, PersonCategories));
    CategoryChecks = named(new QListWidget(this), "CategoryChecks");
    cbClearSelections = named(new QCheckBox(QStringLiteral("Clear selections after each add operation"), this),
                              "cbClearSelections");
    cbClearSelections->setChecked(true);
    AddNameButton = namedButton(this, QStringLiteral("AddNameButton"),
                                QStringLiteral("&Add name to selected categories"), FocusedEnter::Presses);
    AddNameButton->setDefault(true);
    names_->SetFollowers({AddNameButton});

    // Last names and Goes By may be corrected in place here.
    names_->NamesList()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    auto* choices = new QWidget(this);
    auto* choicesLayout = new QVBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->addWidget(CategoryChecks, 1);
    choicesLayout->addWidget(cbClearSelections);
    choicesLayout->addWidget(AddNameButton);

    auto* grid = new QGridLayout(this);
    // The name search spans both grid rows of column 0; the columns stretch 3 to 2 below.
    grid->addWidget(TitledGroup(this, QStringLiteral(" Names to choose from... "), names_), 0, 0, 2, 1);
    grid->addWidget(TitledGroup(this, QStringLiteral(" Quick Lists for Highlighted Name "), PersonCategories), 0, 1);
    grid->addWidget(TitledGroup(this, QStringLiteral(" New category selections "), choices), 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    resize(760, 540);

    connect(AddNameButton, &QPushButton::clicked, this, &TQLAddToSeveralCatsForm::AddNameButtonClick);
}

TQLAddToSeveralCatsForm::~TQLAddToSeveralCatsForm() = default;

void TQLAddToSeveralCatsForm::FormShow()
{
    Table& quickList = *Program().DM->tbQL;
    // Ordered by individual id and unfiltered, the table is then linked to tbIndivInfo on
    // IndivIdField, so its rows follow the current individual; it is opened only after the link is
    // set.
    quickList.setIndexName(QStringLiteral("Indiv ID Num Order"));
    quickList.setFiltered(false);
    quickList.setMasterLink(*Program().DM->tbIndivInfo, IndivIdField);
    if (!quickList.isOpen())
        quickList.open();
    // The checks are rebuilt on every show, all unticked, so categories made since the last show
    // appear and earlier ticks are dropped.
    CategoryChecks->clear();
    for (const QString& category : quicklist::Categories(Program().DM->QELDatabase())) {
        auto* item = new QListWidgetItem(category, CategoryChecks);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    showAllPeople();
    // Editing is switched on only once: the isEditable check keeps editFailed from being connected
    // again on each later show, which would repeat every refusal message.
    if (qel::ui::DataTableModel* names = names_->NamesList()->dataModel(); !names->isEditable()) {
        names->setEditable(true);
        connect(names, &qel::ui::DataTableModel::editFailed, this,
                [](const QString& message) { prompts().refusal(Caption, message); });
    }
    quickList.first();
    names_->FocusSearch();
}

void TQLAddToSeveralCatsForm::AddNameButtonClick()
{
    Table& all = people();
    // Nothing happens when the people table is closed, has no current position, or the search
    // matches nobody.
    if (!all.isOpen() || !all.position() || names_->MatchesNobody())
        return;
    // A category that lists the person already is said, and the others still take them.
    QStringList refusals;
    qel::widgets::StoreForChosen(*names_, [&] {
        all.checkBrowseMode(); // a corrected name is saved before it is copied
        for (int i = 0; i < CategoryChecks->count(); ++i) {
            if (CategoryChecks->item(i)->checkState() != Qt::Checked)
                continue;
            // Each ticked category is written on its own; a refused write yields a message that is
            // collected instead of ending the loop. With three ticked and one already listing the
            // person, two rows are added and one message is shown.
            if (const std::optional<QString> refused = RefusalOfWrite(
                    [&] { quicklist::AddPerson(*Program().DM->tbQL, all, CategoryChecks->item(i)->text()); }))
                refusals << *refused;
        }
    });
    if (!refusals.isEmpty())
        prompts().information(Caption, refusals.join(QLatin1Char('\r')));
    // The ticks are cleared only while the box is checked, which the constructor sets by default.
    if (cbClearSelections->isChecked())
        for (int i = 0; i < CategoryChecks->count(); ++i)
            CategoryChecks->item(i)->setCheckState(Qt::Unchecked);
    // The person stays: a category listing them already refuses them again. One deleted at
    // another desk leaves their name in the box, choosing no one.
    if (!names_->MatchesNobody())
        KeepChosenPerson();
}

bool TQLAddToSeveralCatsForm::FormClose()
{
    // A name corrected in the list is saved or given up as the user answers.
    if (!qel::ui::SettleTypedRows(*this, {&people()}, Caption, QStringLiteral("Save the changes to this name?")))
        return false;
    relinkPeople();
    return true;
}

} // namespace qel::members
