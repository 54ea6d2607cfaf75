// The controls of the worship planner and where they stand.

#include "modules/worship/TWorshipEventsForm.h"

#include "modules/worship/ElementLists.h"
#include "modules/worship/WorshipPrintPage.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/RecordNavigator.h"
#include "widgets/AddNameButton.h"
#include "widgets/DatasetGrid.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace qel::modules {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Makes a tool button whose click opens its menu straight away. The menu is a child of the button.
QToolButton* menuButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(new QMenu(button));
    return button;
}

// Makes an editable grid that carries the form's caption.
qel::ui::EditableGrid* grid(QWidget* parent, const char* name)
{
    auto* grid = named(new qel::ui::EditableGrid(parent), name);
    grid->setCaption(TWorshipEventsForm::Caption);
    return grid;
}

} // namespace

// Lays out four tabs (events, groups, elements and print) above a button row. The print page
// shares the form's database connection.
void TWorshipEventsForm::buildWindow()
{
    WorshipNotebook = named(new QTabWidget(this), "WorshipNotebook");
    WorshipNotebook->addTab(buildEventsPage(), QStringLiteral("Worship Events"));
    WorshipNotebook->addTab(buildGroupsPage(), QStringLiteral("Worship Groups"));
    WorshipNotebook->addTab(buildElementsPage(), QStringLiteral("Worship Elements"));
    PrintPage = new WorshipPrintPage(connection_, WorshipNotebook);
    WorshipNotebook->addTab(PrintPage, QStringLiteral("Print"));

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the notebook all the spare height, leaving the button row at its natural
    // size.
    layout->addWidget(WorshipNotebook, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow()).close;
    layout->addLayout(buttons);
    resize(1100, 680);
}

QWidget* TWorshipEventsForm::buildEventsPage()
{
    auto* page = new QWidget(this);
    EventsGrid = grid(page, "EventsGrid");
    EventsNav = named(new RecordNavigator(page), "EventsNav");
    EventNameEdit = named(new qel::ui::HistoryComboBox(page), "EventNameEdit");
    EventLocationEdit = named(new qel::ui::HistoryComboBox(page), "EventLocationEdit");
    // The casts give the initializer list a single element type, so that both boxes get the same
    // minimum width.
    for (QComboBox* box : {static_cast<QComboBox*>(EventNameEdit), static_cast<QComboBox*>(EventLocationEdit)})
        box->setMinimumContentsLength(20);
    ClearHistoriesButton = menuButton(page, "ClearHistoriesButton", QStringLiteral("Clear histories "));
    ClearHistoriesButton->menu()->addAction(QStringLiteral("Clear event name history"), this,
                                            [this] { Cleareventnamehistory1Click(); });
    ClearHistoriesButton->menu()->addAction(QStringLiteral("Clear location history"), this,
                                            [this] { Clearlocationhistory1Click(); });
    CommentsMemo = named(new QPlainTextEdit(page), "CommentsMemo");

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Event Name"), EventNameEdit);
    boxes->addRow(QStringLiteral("Location"), EventLocationEdit);
    auto* histories = new QVBoxLayout;
    histories->addLayout(boxes);
    histories->addWidget(new QLabel(QStringLiteral("Double-click a box to edit its history list."), page));
    histories->addWidget(ClearHistoriesButton, 0, Qt::AlignLeft);
    histories->addStretch(1);
    auto* comments = new QVBoxLayout;
    comments->addWidget(new QLabel(QStringLiteral("Event Comments/Evaluation"), page));
    comments->addWidget(CommentsMemo, 1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(histories, 1);
    lower->addLayout(comments, 2);

    // The events grid takes two parts of the height and the history and comments area one part.
    // Within that area the comments take twice the width of the histories.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(EventsGrid, 2);
    layout->addWidget(EventsNav);
    layout->addLayout(lower, 1);
    return page;
}

// Stacks the groups box above the praise team box with equal height. Both grids are placed on this
// page.
QWidget* TWorshipEventsForm::buildGroupsPage()
{
    auto* page = new QWidget(this);
    GroupsGrid = grid(page, "GroupsGrid");
    GroupsNav = named(new RecordNavigator(page), "GroupsNav");
    ResponsibilitiesMemo = named(new QPlainTextEdit(page), "ResponsibilitiesMemo");
    PraiseEventsGrid = named(new DatasetGrid(page), "PraiseEventsGrid");
    PraiseEventsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PraiseGrid = grid(page, "PraiseGrid");
    PraiseNav = named(new RecordNavigator(page), "PraiseNav");
    // The praise navigator shows only the buttons listed here, so first and last are not among
    // them.
    PraiseNav->setVisibleButtons({RecordNavigator::nbPrior, RecordNavigator::nbNext, RecordNavigator::nbInsert,
                                  RecordNavigator::nbDelete, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                  RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    AddButton = MakeAddNameButton(page, "AddButton", [this](bool newFamily) { AddName(newFamily); });

    auto* groups = new QGroupBox(QStringLiteral("Worship Groups"), page);
    auto* groupsLayout = new QGridLayout(groups);
    groupsLayout->addWidget(GroupsGrid, 0, 0);
    groupsLayout->addWidget(GroupsNav, 1, 0);
    auto* memo = new QVBoxLayout;
    memo->addWidget(new QLabel(QStringLiteral("Possible Responsibilities (one a line)"), groups));
    memo->addWidget(ResponsibilitiesMemo, 1);
    // The responsibilities memo spans both rows, so it sits beside the groups grid and its
    // navigator.
    groupsLayout->addLayout(memo, 0, 1, 2, 1);
    groupsLayout->setColumnStretch(0, 3);
    groupsLayout->setColumnStretch(1, 1);

    auto* praise = new QGroupBox(QStringLiteral("Praise/Worship Team"), page);
    auto* praiseLayout = new QGridLayout(praise);
    praiseLayout->addWidget(new QLabel(QStringLiteral("Event"), praise), 0, 0);
    praiseLayout->addWidget(new QLabel(QStringLiteral("Team members"), praise), 0, 1);
    // The event grid spans rows 1 and 2, so it runs beside both the team grid and the team's
    // button row.
    praiseLayout->addWidget(PraiseEventsGrid, 1, 0, 2, 1);
    praiseLayout->addWidget(PraiseGrid, 1, 1);
    auto* praiseButtons = new QHBoxLayout;
    praiseButtons->addWidget(PraiseNav);
    praiseButtons->addStretch(1);
    praiseButtons->addWidget(AddButton);
    praiseLayout->addLayout(praiseButtons, 2, 1);
    praiseLayout->setColumnStretch(0, 1);
    praiseLayout->setColumnStretch(1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(groups, 1);
    layout->addWidget(praise, 1);
    return page;
}

// Builds the elements page, from top to bottom: the event chooser, the elements grid, a row of
// buttons, and a two-column box of the element's fields.
QWidget* TWorshipEventsForm::buildElementsPage()
{
    auto* page = new QWidget(this);
    EventChoiceCombo = named(new QComboBox(page), "EventChoiceCombo");
    EventChoiceCombo->setMinimumContentsLength(60);
    FirstElementStartTimeEdit = named(new QLineEdit(page), "FirstElementStartTimeEdit");
    FirstElementStartTimeEdit->setMaximumWidth(110);
    ElementsGrid = grid(page, "ElementsGrid");
    ElementsNav = named(new RecordNavigator(page), "ElementsNav");

    ParticipantTypeCombo = named(new QComboBox(page), "ParticipantTypeCombo");
    // The empty first item means no type is chosen yet.
    ParticipantTypeCombo->addItems({QString(), qel::modules::IndividualType, qel::modules::GroupType,
                                    qel::modules::CongregationType});
    ParticipantNameEdit = named(new QLineEdit(page), "ParticipantNameEdit");
    GetNameButton = namedButton(page, QStringLiteral("GetNameButton"), QStringLiteral("..."));
    GetNameButton->setToolTip(QStringLiteral("Look up the participant"));
    PhoneButton = namedButton(page, QStringLiteral("PhoneButton"), QStringLiteral("Phones"));
    PhoneButton->setToolTip(QStringLiteral("Type the participant's name and phones"));
    ElementEdit = named(new QComboBox(page), "ElementEdit");
    ElementEdit->setEditable(true);
    // NoInsert keeps typed text out of the list, so the suggestions come only from
    // setElementItems.
    ElementEdit->setInsertPolicy(QComboBox::NoInsert);
    ElementEdit->setMaxVisibleItems(22);
    TitleEdit = named(new QLineEdit(page), "TitleEdit");
    ElementTimeEdit = named(new QSpinBox(page), "ElementTimeEdit");
    ElementTimeEdit->setRange(0, 999);
    ElementTimeEdit->setSuffix(QStringLiteral(" min."));
    LocationEdit = named(new QLineEdit(page), "LocationEdit");
    AudioEdit = named(new QLineEdit(page), "AudioEdit");
    VisualEdit = named(new QLineEdit(page), "VisualEdit");
    LightingEdit = named(new QLineEdit(page), "LightingEdit");
    DeaconEdit = named(new QLineEdit(page), "DeaconEdit");
    TemplatesButton = menuButton(page, "TemplatesButton", QStringLiteral("Templates "));
    TemplatesButton->menu()->addAction(QStringLiteral("Load a template"), this, [this] { Loadatemplate1Click(); });
    TemplatesButton->menu()->addAction(QStringLiteral("Save/delete template"), this, [this] { Saveastemplate1Click(); });
    // The object name is "Button1", not the member's name.
    ClearElementsButton = namedButton(page, QStringLiteral("Button1"), QStringLiteral("Clear all elements"));

    // A service is typed by keyboard: a new element, then its boxes down each column.
    ElementsNav->setShortcut(RecordNavigator::nbInsert, QKeySequence(QStringLiteral("Ctrl+N")));
    ElementsNav->setShortcut(RecordNavigator::nbPost, QKeySequence(QStringLiteral("Ctrl+S")));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Event"), page));
    top->addWidget(EventChoiceCombo, 1);
    top->addWidget(new QLabel(QStringLiteral("First Element Start Time"), page));
    top->addWidget(FirstElementStartTimeEdit);

    auto* element = new QGroupBox(QStringLiteral("Element"), page);
    auto* form = new QHBoxLayout(element);
    // Two grid columns sit side by side. rows holds the next free row of each column.
    const std::array<QGridLayout*, 2> columns{new QGridLayout, new QGridLayout};
    std::array<int, 2> rows{};
    // caption places a label without advancing the row. add places a label and a box and then
    // advances. The name row uses caption because a layout, not a widget, fills its second cell.
    const auto caption = [&](int column, const QString& label) {
        columns[column]->addWidget(new QLabel(label, element), rows[column], 0);
    };
    const auto add = [&](int column, const QString& label, QWidget* box) {
        caption(column, label);
        columns[column]->addWidget(box, rows[column]++, 1);
    };
    add(0, QStringLiteral("Participant Type"), ParticipantTypeCombo);
    auto* name = new QHBoxLayout;
    name->addWidget(ParticipantNameEdit, 1);
    name->addWidget(GetNameButton);
    name->addWidget(PhoneButton);
    caption(0, QStringLiteral("Participant/Group Name"));
    columns[0]->addLayout(name, rows[0]++, 1);
    add(0, QStringLiteral("Element"), ElementEdit);
    add(0, QStringLiteral("Title"), TitleEdit);
    add(0, QStringLiteral("Deacon"), DeaconEdit);
    add(1, QStringLiteral("Minutes"), ElementTimeEdit);
    add(1, QStringLiteral("Location"), LocationEdit);
    add(1, QStringLiteral("Audio"), AudioEdit);
    add(1, QStringLiteral("Visual"), VisualEdit);
    add(1, QStringLiteral("Lighting"), LightingEdit);
    form->addLayout(columns[0], 3);
    form->addLayout(columns[1], 2);
    // In each column the boxes widen with the window, and an empty stretch row after the last
    // field takes the spare height, keeping the fields at the top.
    for (int c = 0; c < 2; ++c) {
        columns[c]->setColumnStretch(1, 1);
        columns[c]->setRowStretch(rows[c], 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ElementsNav);
    buttons->addStretch(1);
    buttons->addWidget(TemplatesButton);
    buttons->addWidget(ClearElementsButton);

    // Only the elements grid stretches. The chooser, the buttons and the element box keep their
    // natural height.
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(ElementsGrid, 1);
    layout->addLayout(buttons);
    layout->addWidget(element);
    return page;
}

} // namespace qel::modules
