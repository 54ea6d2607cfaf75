// The controls of the attendance entry window and what they call.
#include "attendance/entry/TAttendanceUpdateForm.h"

#include "platform/ui/ButtonRow.h"
#include "widgets/SearchingList.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/ScrollingPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::widgets;

using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace qel::attendance {

// Creates every control of the window, stores each one in its member and lays them out in three
// columns; wire() connects to those members, so it has to run after this.
void TAttendanceUpdateForm::buildWindow()
{
    auto* choices = new QGroupBox(QStringLiteral(" Date, event and affiliation "), this);
    DateEdit = named(new qel::ui::DateEdit(choices), "DateEdit");
    // Attendance lies behind: "3/5/45" is 1945, never a year still to come.
    DateEdit->setCenturyStart(qel::text::pastCenturyStart());
    EventCombo = named(new qel::ui::PickListComboBox(choices), "EventCombo");
    EventCombo->setMinimumContentsLength(20);
    ChurchAffCombo = named(new qel::ui::PickListComboBox(choices), "ChurchAffCombo");
    ChurchAffCombo->setMinimumContentsLength(20);
    // The placeholder shows only while the affiliation text is empty.
    ChurchAffCombo->lineEdit()->setPlaceholderText(QString::fromLatin1(NoSelection));
    EditEventsButton = namedButton(choices, QStringLiteral("EditEventsButton"), QStringLiteral("Edit events list"));
    auto* choiceForm = new QFormLayout(choices);
    choiceForm->addRow(QStringLiteral("&Date"), DateEdit);
    choiceForm->addRow(QStringLiteral("&Event"), EventCombo);
    // An empty label puts the button in the field column, right under the event box.
    choiceForm->addRow(QString(), EditEventsButton);
    choiceForm->addRow(QStringLiteral("A&ffiliation"), ChurchAffCombo);

    auto* groups = new QGroupBox(QStringLiteral(" Names to process "), this);
    GroupCombo = named(new QComboBox(groups), "GroupCombo");
    // One entry per group in index order, so index n of the combo shows the text of GroupAt(n).
    for (int group = 0; group < AttendanceGroupCount; ++group)
        GroupCombo->addItem(GroupItemText(GroupAt(group)));
    ListLabel = named(new QLabel(groups), "ListLabel");
    ListItems = named(new QListWidget(groups), "ListItems");
    auto* groupLayout = new QVBoxLayout(groups);
    groupLayout->addWidget(GroupCombo);
    groupLayout->addWidget(ListLabel);
    // Stretch 1 gives the list all spare height in this box; the combo and the label keep their
    // natural size.
    groupLayout->addWidget(ListItems, 1);

    auto* function = new QGroupBox(QStringLiteral(" Function "), this);
    rbMarkOnly = named(new QRadioButton(QStringLiteral("Mark attendance only"), function), "rbMarkOnly");
    rbMarkAndTag = named(new QRadioButton(QStringLiteral("Mark attendance && print name tag"), function), "rbMarkAndTag");
    rbTagOnly = named(new QRadioButton(QStringLiteral("Print name tag only"), function), "rbTagOnly");
    // Checked while toggled has no handler yet, so if wire() runs later, this does not call
    // setFunction by itself.
    rbMarkOnly->setChecked(true);
    // The group keeps exactly one of the three buttons checked; checking another unchecks the
    // previous one.
    auto* modes = new QButtonGroup(function);
    auto* functionLayout = new QVBoxLayout(function);
    for (QRadioButton* b : {rbMarkOnly, rbMarkAndTag, rbTagOnly}) {
        modes->addButton(b);
        functionLayout->addWidget(b);
    }

    // The choices scroll on a short screen; the names and the marks beside them stay in view.
    auto* leftPanel = new QWidget;
    auto* left = new QVBoxLayout(leftPanel);
    // Zero margins let the boxes fill the scroll area's width without an extra border of space.
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(choices);
    // Only the group box stretches; the other boxes keep their natural height.
    left->addWidget(groups, 1);
    left->addWidget(function);
    left->addWidget(buildNameTagBox());

    NamesToProcessLabel = named(new QLabel(this), "NamesToProcessLabel");
    QFont heading = NamesToProcessLabel->font();
    heading.setBold(true);
    NamesToProcessLabel->setFont(heading);
    Names = new SearchingList(QStringLiteral("&Type a last name, or scan an ID"), this);
    Names->SetDigitsAreIds(true);
    SearchEdit = Names->SearchEdit();
    NamesList = Names->NamesList();
    Names->setDataset(names_, {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    // The columns go in the order given to setDataset: 0 is last name, 1 goes-by, 2 suffix, so
    // they are 20, 20 and 6 characters wide.
    NamesList->setColumnWidthChars(0, 20);
    NamesList->setColumnWidthChars(1, 20);
    NamesList->setColumnWidthChars(2, 6);
    // Not the default button: Enter in the event box must never mark whoever is highlighted.
    SaveButton = namedButton(this, QStringLiteral("SaveButton"),
                             QStringLiteral("&Mark name present"), FocusedEnter::Presses);
    Names->SetFollowers({SaveButton});
    AddButton = named(new QToolButton(this), "AddButton");
    AddButton->setText(QStringLiteral("Add  "));
    // With InstantPopup, any click opens the menu; the button has no action of its own.
    AddButton->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(AddButton);
    // true adds the name under a new family and false under an existing one, matching the two menu
    // texts.
    addMenu->addAction(QStringLiteral("Add a name to a new family"), this, [this] { AddName(true); });
    addMenu->addAction(QStringLiteral("Add a name to an existing family"), this, [this] { AddName(false); });
    AddButton->setMenu(addMenu);
    PhoneButton = named(new QToolButton(this), "PhoneButton");
    PhoneButton->setText(QStringLiteral("By Phone # "));
    PhoneButton->setPopupMode(QToolButton::InstantPopup);
    auto* phoneMenu = new QMenu(PhoneButton);
    // Each of the three entries captures its own caption by value, so PhoneKioskClick gets that
    // exact text, for example "Mark Present".
    for (const QString& caption : {QStringLiteral("Print Name Tags"), QStringLiteral("Mark Present"),
                                   QStringLiteral("Print Name Tags/Mark Present")})
        phoneMenu->addAction(QStringLiteral("Save button says \"%1\"").arg(caption), this,
                             [this, caption] { PhoneKioskClick(caption); });
    PhoneButton->setMenu(phoneMenu);
    auto* middleButtons = new QHBoxLayout;
    middleButtons->addWidget(SaveButton);
    middleButtons->addWidget(AddButton);
    middleButtons->addWidget(PhoneButton);
    middleButtons->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(NamesToProcessLabel);
    middle->addWidget(Names, 1);
    middle->addLayout(middleButtons);

    auto* markedBox = new QGroupBox(QStringLiteral(" Names marked present "), this);
    MarkedNamesList = named(new QListWidget(markedBox), "MarkedNamesList");
    // One line a name: each mark scrolls to the end without measuring every name marked before it.
    MarkedNamesList->setUniformItemSizes(true);
    // With CustomContextMenu, a right-click emits customContextMenuRequested instead of showing a
    // menu; wire() sends that signal to RemoveMarkedName.
    MarkedNamesList->setContextMenuPolicy(Qt::CustomContextMenu);
    MarkedNamesList->setToolTip(QStringLiteral("Right-click a name to remove its mark"));
    MarkedLabel = named(new QLabel(markedBox), "MarkedLabel");
    // Word wrap lets long text break onto new lines instead of widening the right column.
    MarkedLabel->setWordWrap(true);
    GetListButton = namedButton(markedBox, QStringLiteral("GetListButton"), QStringLiteral("Get list"));
    auto* markedLayout = new QVBoxLayout(markedBox);
    markedLayout->addWidget(MarkedNamesList, 1);
    markedLayout->addWidget(MarkedLabel);
    markedLayout->addWidget(GetListButton);

    auto* right = new QVBoxLayout;
    right->addWidget(markedBox, 1);
    qel::ui::HelpAndCloseRow closeRow = qel::ui::closeAloneRow();
    closeRow.alignment = Qt::AlignRight;
    // addHelpAndClose puts the right-aligned row under the marked box; only its close button is
    // kept, in CloseButton.
    CloseButton = qel::ui::addHelpAndClose(*this, *right, {}, closeRow).close;

    auto* layout = new QHBoxLayout(this);
    // Stretch factors of 3, 4 and 3 split spare width 30%, 40% and 30%: at 980 pixels, before
    // margins and spacing, that is about 294, 392 and 294.
    layout->addWidget(new qel::ui::ScrollingPage(leftPanel, this), 3);
    layout->addLayout(middle, 4);
    layout->addLayout(right, 3);
    qel::ui::resizeWithinScreen(*this, QSize(980, 600));
}

// Builds the name tag group for the left column. The five labels start empty and get their text
// outside this method, and the caller places the returned box in its layout.
QWidget* TAttendanceUpdateForm::buildNameTagBox()
{
    auto* box = new QGroupBox(QStringLiteral(" Name tags "), this);
    NameTagPrinterLabel = named(new QLabel(box), "NameTagPrinterLabel");
    LabelSizeLabel = named(new QLabel(box), "LabelSizeLabel");
    SourceLabel = named(new QLabel(box), "SourceLabel");
    NameToPrintLabel = named(new QLabel(box), "NameToPrintLabel");
    OptionsLabel = named(new QLabel(box), "OptionsLabel");
    // The stored names are shown as they are.
    for (QLabel* label : {NameTagPrinterLabel, LabelSizeLabel, SourceLabel, NameToPrintLabel, OptionsLabel})
        label->setTextFormat(Qt::PlainText);
    NameTagSetupButton = namedButton(box, QStringLiteral("NameTagSetupButton"), QStringLiteral("Name tag setup"));
    SpeedButton1 = named(new QToolButton(box), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Print bar code"));
    SpeedButton1->setToolTip(QStringLiteral("Print a bar-code label of the name selected in the list"));
    NameTagMemo = named(new QPlainTextEdit(box), "NameTagMemo");
    // Tab moves to the next control instead of typing a tab into the note.
    NameTagMemo->setTabChangesFocus(true);
    // Three text lines plus 12 pixels for frame and margins; with a 16-pixel line spacing, the box
    // is 60 pixels high.
    NameTagMemo->setFixedHeight(NameTagMemo->fontMetrics().lineSpacing() * 3 + 12);
    PrintNameTagOnlyButton = namedButton(box, QStringLiteral("PrintNameTagOnlyButton"),
                                         QStringLiteral("Print name tag only for name below"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NameTagSetupButton);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    // The labels go in the order they were created: printer, size, source, name, options, from top
    // to bottom.
    for (QLabel* label : {NameTagPrinterLabel, LabelSizeLabel, SourceLabel, NameToPrintLabel, OptionsLabel})
        layout->addWidget(label);
    layout->addLayout(buttons);
    layout->addWidget(PrintNameTagOnlyButton);
    layout->addWidget(NameTagMemo);
    return box;
}

// Connects each control to its handler. Every lambda has this window as its context, so the
// connections end when the window is destroyed.
void TAttendanceUpdateForm::wire()
{
    // toggled fires both for the button that loses the check and for the one that gains it.
    // Testing on makes each switch call setFunction once, with the pairs (true, false), (true,
    // true) and (false, true).
    connect(rbMarkOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) setFunction(true, false); });
    connect(rbMarkAndTag, &QRadioButton::toggled, this, [this](bool on) { if (on) setFunction(true, true); });
    connect(rbTagOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) setFunction(false, true); });
    connect(NameTagSetupButton, &QPushButton::clicked, this, [this] { NameTagSetupButtonClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(PrintNameTagOnlyButton, &QPushButton::clicked, this, [this] { PrintNameTagOnlyButtonClick(); });
    connect(GroupCombo, &QComboBox::currentIndexChanged, this, [this] { GroupComboChange(); });
    connect(ListItems, &QListWidget::itemClicked, this, [this] { ListItemsClick(); });
    // Both picking from the list and finishing typed text call AffiliationChange, so one choice
    // can reach it twice, once for each signal.
    connect(ChurchAffCombo, &QComboBox::currentIndexChanged, this, [this] { AffiliationChange(); });
    connect(ChurchAffCombo->lineEdit(), &QLineEdit::editingFinished, this, [this] { AffiliationChange(); });
    // Any change of the date or of the event text empties marked_, so it holds only marks made
    // under the current date and event.
    connect(DateEdit, &qel::ui::DateEdit::dateChanged, this, [this] { marked_->clear(); });
    connect(EventCombo, &QComboBox::currentTextChanged, this, [this] { marked_->clear(); });
    // Four routes lead to SaveButtonClick: this button, choosing a row in the grid, and Enter in
    // either the search box or the grid.
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(GetListButton, &QPushButton::clicked, this, [this] { GetListButtonClick(); });
    connect(EditEventsButton, &QPushButton::clicked, this, [this] { EditEventsList(); });
    connect(NamesList, &DatasetGrid::chosen, this, [this] { SaveButtonClick(); });
    // The casts give the list a single element type, since the search box and the grid are
    // different classes.
    for (QWidget* box : {static_cast<QWidget*>(SearchEdit), static_cast<QWidget*>(NamesList)})
        qel::ui::runOnEnter(box, [this] { SaveButtonClick(); });
    connect(NamesList, &DatasetGrid::rightButtonReleased, this, [this] { ShowFamilyOfCurrentName(); });
    connect(MarkedNamesList, &QListWidget::customContextMenuRequested, this, [this] { RemoveMarkedName(); });
    // Double-clicking a combo opens the editor of its list: the events list for the event box and
    // the affiliations list for the affiliation box.
    qel::ui::onDoubleClick(EventCombo, [this] { EditEventsList(); });
    qel::ui::onDoubleClick(ChurchAffCombo, [this] { EditAffiliationList(); });
}

} // namespace qel::attendance
