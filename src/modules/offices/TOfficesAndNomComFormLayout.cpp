// The controls of the office-terms window and where they stand.

#include "modules/offices/TOfficesAndNomComForm.h"

#include "modules/offices/NomComPrintPage.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/RecordNavigator.h"
#include "widgets/AddNameButton.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// A term initial-date editor under its two-line label.
QWidget* initialDate(QWidget* parent, const QString& caption, qel::ui::DateEdit*& edit, const char* name)
{
    // The box is parented to the given page, and its layout has zero margins so that the two label
    // lines and the editor line up with the other widgets in the terms row.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(new QLabel(QStringLiteral("initial date:"), box));
    // The editor goes back through the reference, so the caller's member (TermStartInitialEdit or
    // TermEndInitialEdit) points at it once this returns. Only the surrounding box is placed in
    // the caller's layout.
    edit = named(new qel::ui::DateEdit(box), name);
    layout->addWidget(edit);
    return box;
}

} // namespace

// The four addTab calls give the tabs indices 0 to 3 in the same order as the Page enum (pgByName,
// pgByOffice, pgCommittees, pgPrint). Inserting or reordering a tab here would shift every page
// number that NomComPagesPageChange receives.
void TOfficesAndNomComForm::buildWindow()
{
    NomComPages = named(new QTabWidget(this), "NomComPages");
    // In a tab caption a single & marks a keyboard mnemonic, so && is needed to show a literal
    // ampersand.
    NomComPages->addTab(buildNamesPage(), QStringLiteral("  Offices, positions, && terms by NAME  "));
    NomComPages->addTab(buildOfficePage(), QStringLiteral("  Positions && terms by OFFICE  "));
    NomComPages->addTab(buildCommitteesPage(), QStringLiteral("  Define nominating committees  "));
    // The print page needs the database connection. It is parented to the tab widget before being
    // added as the fourth tab.
    PrintPage = new NomComPrintPage(connection_, NomComPages);
    NomComPages->addTab(PrintPage, QStringLiteral("  Print  "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NomComPages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Only the close button is kept from the help-and-close row. The stretch added before it
    // pushes the row's buttons to the right edge.
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow()).close;
    layout->addLayout(buttons);
    resize(1000, 640);
}

QWidget* TOfficesAndNomComForm::buildNamesPage()
{
    auto* page = new QWidget(this);
    // The names list is not built here; it is the grid inside the searching list. Giving it an
    // object name lets it be found by name, like the controls created through named().
    Names = named(new SearchingList(QStringLiteral("Enter Individual for Search..."), page), "Names");
    NamesList = Names->NamesList();
    NamesList->setObjectName(QStringLiteral("NamesList"));
    // The & before N gives the button the Alt+N mnemonic.
    GetNewNameButton = namedButton(page, QStringLiteral("GetNewNameButton"), QStringLiteral("&New name"));
    // The add-name button on page 0 and AddButton2 on page 1 both call AddName. The flag passed in
    // says whether the name goes into a new family or an existing one.
    AddButton = MakeAddNameButton(page, "AddButton", [this](bool newFamily) { AddName(newFamily); });

    auto* views = new QGroupBox(page);
    rbCurrentOffices = named(new QRadioButton(QStringLiteral("Current offices"), views), "rbCurrentOffices");
    rbHistories = named(new QRadioButton(QStringLiteral("Offices history"), views), "rbHistories");
    rbInterests = named(new QRadioButton(QStringLiteral("Interests"), views), "rbInterests");
    // Starting with "Current offices" checked matches the form's initial view_ of vwCurrent.
    rbCurrentOffices->setChecked(true);
    auto* viewLayout = new QHBoxLayout(views);
    viewLayout->addWidget(rbCurrentOffices);
    viewLayout->addWidget(rbHistories);
    viewLayout->addWidget(rbInterests);

    OfficesGrid = named(new qel::ui::EditableGrid(page), "OfficesGrid");
    OfficesGrid->setCaption(Caption);
    OffsNav = named(new RecordNavigator(page), "OffsNav");
    // Only these eight buttons show on the offices navigator. Any other navigator button, such as
    // first or last, stays hidden.
    OffsNav->setVisibleButtons({RecordNavigator::nbPrior, RecordNavigator::nbNext, RecordNavigator::nbInsert,
                                RecordNavigator::nbDelete, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                RecordNavigator::nbCancel, RecordNavigator::nbRefresh});

    HistoryButton = named(new QToolButton(page), "HistoryButton");
    HistoryButton->setText(QStringLiteral("History  "));
    // InstantPopup opens the menu as soon as the button is clicked, so the button has no action of
    // its own apart from the menu.
    HistoryButton->setPopupMode(QToolButton::InstantPopup);
    auto* history = new QMenu(HistoryButton);
    // Passing this as the context object ties each menu action to the form, so Qt drops the
    // connection if the form is destroyed first.
    history->addAction(QStringLiteral("Copy selected item to history"), this, [this] { Copyselecteditemtohistory1Click(); });
    history->addAction(QStringLiteral("Copy all of name's current offices to history"), this,
                       [this] { Copyallofnamesitemstohistory1Click(); });
    history->addAction(QStringLiteral("Copy all currents offices of all names to history"), this,
                       [this] { Copyallcurrentsofficesofallnamestohistory1Click(); });
    HistoryButton->setMenu(history);
    EditOfficesButton = namedButton(page, QStringLiteral("EditOfficesButton"), QStringLiteral("Edit offices"));

    Names->SetFollowers({OfficesGrid, OffsNav, HistoryButton});

    auto* left = new QVBoxLayout;
    left->addWidget(Names, 1);
    auto* nameButtons = new QHBoxLayout;
    nameButtons->addWidget(GetNewNameButton);
    nameButtons->addWidget(AddButton);
    nameButtons->addStretch(1);
    left->addLayout(nameButtons);

    auto* right = new QVBoxLayout;
    right->addWidget(views);
    right->addWidget(OfficesGrid, 1);
    right->addWidget(OffsNav);
    auto* terms = new QHBoxLayout;
    terms->addWidget(initialDate(page, QStringLiteral("Term Start "), TermStartInitialEdit, "TermStartInitialEdit"));
    terms->addWidget(initialDate(page, QStringLiteral("Term End"), TermEndInitialEdit, "TermEndInitialEdit"));
    terms->addStretch(1);
    terms->addWidget(HistoryButton);
    terms->addWidget(EditOfficesButton);
    right->addLayout(terms);

    // The names column and the offices column share the page width 2 to 3.
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    return page;
}

QWidget* TOfficesAndNomComForm::buildOfficePage()
{
    auto* page = new QWidget(this);
    OfficesCombo = named(new QComboBox(page), "OfficesCombo");
    // The combo keeps room for at least 30 characters, so long office names are not cut off when
    // the list is narrow.
    OfficesCombo->setMinimumContentsLength(30);
    ByOfficeGrid = named(new DatasetGrid(page), "ByOfficeGrid");
    // Clicking anywhere in the holders grid selects the whole row, that is, one holder.
    ByOfficeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PositionCombo = named(new QComboBox(page), "PositionCombo");
    // The position can be typed freely, but NoInsert keeps typed text out of the combo's item
    // list.
    PositionCombo->setEditable(true);
    PositionCombo->setInsertPolicy(QComboBox::NoInsert);
    oStartDateEdit = named(new qel::ui::DateEdit(page), "oStartDateEdit");
    oEndDateEdit = named(new qel::ui::DateEdit(page), "oEndDateEdit");
    OfficeRowNav = named(new RecordNavigator(page), "OfficeRowNav");
    // This navigator shows only edit, post, cancel and refresh, so it neither moves between
    // holders nor adds or removes them. Adding and removing names is done through the buttons
    // listed below.
    OfficeRowNav->setVisibleButtons({RecordNavigator::nbEdit, RecordNavigator::nbPost, RecordNavigator::nbCancel,
                                     RecordNavigator::nbRefresh});
    AddANameButton = namedButton(page, QStringLiteral("AddANameButton"), QStringLiteral("Add a name to the selected office"));
    AddManyNamesButton = namedButton(page, QStringLiteral("AddManyNamesButton"), QStringLiteral("Add many names to a church office"));
    RemoveButton = namedButton(page, QStringLiteral("RemoveButton"), QStringLiteral("Remove selected name from office"));
    EditOfficesButton2 = namedButton(page, QStringLiteral("EditOfficesButton2"), QStringLiteral("Edit offices list"));
    AddButton2 = MakeAddNameButton(page, "AddButton2", [this](bool newFamily) { AddName(newFamily); });

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select office"), page));
    left->addWidget(OfficesCombo);
    left->addWidget(ByOfficeGrid, 1);

    auto* row = new QGridLayout;
    row->addWidget(new QLabel(QStringLiteral("Position"), page), 0, 0);
    row->addWidget(PositionCombo, 0, 1);
    row->addWidget(new QLabel(QStringLiteral("Term Start"), page), 1, 0);
    row->addWidget(oStartDateEdit, 1, 1);
    row->addWidget(new QLabel(QStringLiteral("Term End"), page), 2, 0);
    row->addWidget(oEndDateEdit, 2, 1);
    row->addWidget(OfficeRowNav, 3, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(row);
    right->addSpacing(12);
    // The casts give the braced list a single element type. Without them the list would mix
    // QPushButton* and the QToolButton* of AddButton2, and its type could not be deduced.
    for (QWidget* button : {static_cast<QWidget*>(AddANameButton), static_cast<QWidget*>(AddManyNamesButton),
                            static_cast<QWidget*>(RemoveButton), static_cast<QWidget*>(EditOfficesButton2),
                            static_cast<QWidget*>(AddButton2)})
        right->addWidget(button);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    // The office column takes twice the width of the button column.
    layout->addLayout(right, 1);
    return page;
}

QWidget* TOfficesAndNomComForm::buildCommitteesPage()
{
    auto* page = new QWidget(this);
    // Each of the three committee grids gets the window caption, the same as OfficesGrid on page
    // 0.
    ComIDGrid = named(new qel::ui::EditableGrid(page), "ComIDGrid");
    ComIDGrid->setCaption(Caption);
    CommNav = named(new RecordNavigator(page), "CommNav");
    MembersGrid = named(new qel::ui::EditableGrid(page), "MembersGrid");
    MembersGrid->setCaption(Caption);
    MemNav = named(new RecordNavigator(page), "MemNav");
    OfficesGrid2 = named(new qel::ui::EditableGrid(page), "OfficesGrid2");
    OfficesGrid2->setCaption(Caption);
    OfficeNav = named(new RecordNavigator(page), "OfficeNav");
    // The members and offices navigators share one button set that has no Edit button. CommNav is
    // not given a set here, so it keeps whatever RecordNavigator shows by default.
    for (RecordNavigator* nav : {MemNav, OfficeNav})
        nav->setVisibleButtons({RecordNavigator::nbPrior, RecordNavigator::nbNext, RecordNavigator::nbInsert,
                                RecordNavigator::nbDelete, RecordNavigator::nbPost, RecordNavigator::nbCancel,
                                RecordNavigator::nbRefresh});
    AddAllOfficesButton = namedButton(page, QStringLiteral("AddAllOfficesButton"), QStringLiteral("Add all offices"));
    ClearAllButton = namedButton(page, QStringLiteral("ClearAllButton"),
                                 QStringLiteral("Clear all committees, members, and offices"));
    ClearItemsButton = named(new QToolButton(page), "ClearItemsButton");
    ClearItemsButton->setText(QStringLiteral("Clear items "));
    // Like the History button, this one opens its menu on the first click and has no action of its
    // own.
    ClearItemsButton->setPopupMode(QToolButton::InstantPopup);
    auto* clear = new QMenu(ClearItemsButton);
    // The & marks C and O as the mnemonics of the two menu entries.
    clear->addAction(QStringLiteral("Clear &committee members"), this, [this] { Clearcommitteemembers1Click(); });
    clear->addAction(QStringLiteral("Clear &offices"), this, [this] { Clearoffices1Click(); });
    ClearItemsButton->setMenu(clear);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Committee Titles and Leadership"), page));
    layout->addWidget(ComIDGrid, 1);
    layout->addWidget(CommNav);
    auto* lower = new QHBoxLayout;
    auto* members = new QVBoxLayout;
    members->addWidget(new QLabel(QStringLiteral("Committee Members"), page));
    members->addWidget(MembersGrid, 1);
    members->addWidget(MemNav);
    auto* offices = new QVBoxLayout;
    offices->addWidget(new QLabel(QStringLiteral("Offices"), page));
    offices->addWidget(OfficesGrid2, 1);
    offices->addWidget(OfficeNav);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddAllOfficesButton);
    buttons->addWidget(ClearItemsButton);
    buttons->addStretch(1);
    // The stretch above the clear-all button pushes it to the bottom of the column, apart from the
    // less sweeping buttons above it.
    buttons->addWidget(ClearAllButton);
    // The members grid, the offices grid and the button column share the width 2 : 2 : 1.
    lower->addLayout(members, 2);
    lower->addLayout(offices, 2);
    lower->addLayout(buttons, 1);
    // Both the committee grid and this lower row are added with stretch 1, so the page's spare
    // height is split evenly between them.
    layout->addLayout(lower, 1);
    return page;
}

} // namespace qel::modules
