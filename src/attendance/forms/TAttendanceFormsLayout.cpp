// The controls of the attendance forms window and what they call.
#include "attendance/forms/TAttendanceForms.h"

#include "core/help/TUseHTMLHelp.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PickListComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qel::widgets;

using qel::ui::named;

namespace qel::attendance {

namespace {

// The help's contents page: the attendance forms have no topic of their own.
constexpr int HelpContents = 1;

// Builds a combo box of fixed choices through named with `name` and selects the item at index
// `current`. The interval list starts on its second item ("Week"), and the size and orientation
// lists start on their first.
QComboBox* fixedList(QWidget* parent, const char* name, const QStringList& items, int current)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

// A number box whose range check is the window's: it takes any number and reports it when left.
QSpinBox* numberBox(QWidget* parent, const char* name, int maximum, int value)
{
    auto* box = named(new QSpinBox(parent), name);
    // The lower bound of -999 lets a zero or negative number be typed and reach CellsChange or
    // BlankLinesChange, which decide what is accepted; the spin box itself only clamps above
    // `maximum`.
    box->setRange(-999, maximum);
    box->setValue(value);
    // With keyboard tracking off, valueChanged fires when editing ends (Enter or leaving the box),
    // not on each keystroke. Typing "12" therefore gives one check of 12, not a check of 1
    // followed by one of 12.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

void TAttendanceForms::buildWindow()
{
    auto* groups = new QGroupBox(QStringLiteral(" Names to print "), this);
    GroupCombo = named(new QComboBox(groups), "GroupCombo");
    // Adds one item per group, in FormsGroups order, so index i of the combo is the i-th entry of
    // FormsGroups.
    for (const AttendanceGroup group : FormsGroups)
        GroupCombo->addItem(GroupItemText(group));
    ListLabel = named(new QLabel(groups), "ListLabel");
    ListItems = named(new QListWidget(groups), "ListItems");
    ListLabel->setBuddy(ListItems);
    auto* groupLayout = new QVBoxLayout(groups);
    auto* groupLabel = new QLabel(QStringLiteral("&Group"), groups);
    groupLabel->setBuddy(GroupCombo);
    groupLayout->addWidget(groupLabel);
    groupLayout->addWidget(GroupCombo);
    groupLayout->addWidget(ListLabel);
    // Stretch factor 1 gives the name list all the spare height of the box.
    groupLayout->addWidget(ListItems, 1);

    auto* kind = new QGroupBox(QStringLiteral(" Form "), this);
    rbAttendanceForm = named(new QRadioButton(QStringLiteral("A&ttendance Form"), kind), "rbAttendanceForm");
    rbRollBook = named(new QRadioButton(QStringLiteral("&Roll book pages"), kind), "rbRollBook");
    // The attendance form is the kind chosen at first, which matches RollBookBox starting disabled
    // below.
    rbAttendanceForm->setChecked(true);
    cbPrintTitles = named(new QCheckBox(QStringLiteral("Print t&itles"), kind), "cbPrintTitles");
    cbPrintSuffix = named(new QCheckBox(QStringLiteral("Print s&uffix"), kind), "cbPrintSuffix");
    cbPrintBarCode = named(new QCheckBox(QStringLiteral("Print &bar code"), kind), "cbPrintBarCode");
    cbPrintBarCode->setChecked(true);
    HeaderEdit = named(new QLineEdit(kind), "HeaderEdit");
    // The headline typed for the page is capped at 50 characters.
    HeaderEdit->setMaxLength(50);
    ChurchAffCombo = named(new qel::ui::PickListComboBox(kind), "ChurchAffCombo");
    ChurchAffCombo->setMinimumContentsLength(20);
    // The placeholder shows "No Selection" while the box is empty; the box's text itself stays
    // empty.
    ChurchAffCombo->lineEdit()->setPlaceholderText(QString::fromLatin1(NoSelection));
    auto* kindForm = new QFormLayout(kind);
    kindForm->addRow(rbAttendanceForm);
    kindForm->addRow(rbRollBook);
    kindForm->addRow(cbPrintTitles);
    kindForm->addRow(cbPrintSuffix);
    kindForm->addRow(cbPrintBarCode);
    kindForm->addRow(QStringLiteral("&Headline"), HeaderEdit);
    kindForm->addRow(QStringLiteral("A&ffiliation"), ChurchAffCombo);

    RollBookBox = named(new QGroupBox(QStringLiteral(" Roll book pages setup "), this), "RollBookBox");
    StartDateEdit = named(new qel::ui::DateEdit(RollBookBox), "StartDateEdit");
    IntervalCombo = fixedList(RollBookBox, "IntervalCombo",
                              {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Biweekly"),
                               QStringLiteral("Month"), QStringLiteral("Write-in")},
                              1);
    BoxSizeCombo = fixedList(RollBookBox, "BoxSizeCombo",
                             {QStringLiteral("Small (6 lpi)"), QStringLiteral("Medium (5 lpi)"), QStringLiteral("Large (4 lpi)")}, 0);
    OrientationCombo = fixedList(RollBookBox, "OrientationCombo", {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, 0);
    // The box's own maximum of 999 is wider than the range in the label, so the window's check
    // decides what is accepted, not the spin box.
    CellsLabel = named(new QLabel(QStringLiteral("Cells (1-13)"), RollBookBox), "CellsLabel");
    // The box starts at PortraitCells, which matches Portrait, the orientation box's first item.
    CellsEdit = numberBox(RollBookBox, "CellsEdit", 999, PortraitCells);
    CellsLabel->setBuddy(CellsEdit);
    BlankLinesEdit = numberBox(RollBookBox, "BlankLinesEdit", 9999, 5);
    ShadingEdit = named(new QSpinBox(RollBookBox), "ShadingEdit");
    // Unlike the cells and blank-lines boxes, shading is clamped to 0–100 by the spin box itself.
    ShadingEdit->setRange(0, 100);
    ShadingEdit->setSuffix(QStringLiteral(" %"));
    auto* rollForm = new QFormLayout(RollBookBox);
    rollForm->addRow(QStringLiteral("&Starting Date"), StartDateEdit);
    rollForm->addRow(QStringLiteral("I&nterval"), IntervalCombo);
    rollForm->addRow(QStringLiteral("Bo&x Size"), BoxSizeCombo);
    rollForm->addRow(QStringLiteral("&Orientation"), OrientationCombo);
    rollForm->addRow(CellsLabel, CellsEdit);
    rollForm->addRow(QStringLiteral("Blank &Lines"), BlankLinesEdit);
    rollForm->addRow(QStringLiteral("Sh&ading"), ShadingEdit);
    // The roll-book settings stay disabled while the attendance form is the chosen kind.
    RollBookBox->setEnabled(false);
    // Only the box's caption turns bold for roll books, not what is in it.
    QFont plain = font();
    plain.setBold(false);
    // A font set on a child keeps its own bold setting when the parent's font changes, so these
    // children stay plain when the box turns bold. Widgets nested deeper inherit the plain font
    // from these direct children.
    for (QWidget* child : RollBookBox->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setFont(plain);

    // The column builds the printer box, the destination, the status row and the Abort and Print
    // buttons; the window keeps pointers to those parts instead of making its own.
    Column = new PrintColumn(this, {.progressName = "ProgressBar",
                                    .abortCaption = QStringLiteral("&Abort printing"),
                                    .beginName = "PrintButton",
                                    .beginCaption = QStringLiteral("&Print")});
    Printer = Column->Printer;
    Destination = Column->Destination;
    // The status panel shows while a print runs, and after one that wrote a file; the window
    // counts nothing.
    PrintingLabel = Column->Status.status;
    // Renamed so the status label can be found as "PrintingLabel" like the window's other named
    // controls.
    PrintingLabel->setObjectName(QStringLiteral("PrintingLabel"));
    PrintingLabel->hide();
    Column->Status.count->hide();
    ProgressBar = Column->Status.progress;
    // A range of 0 to 1 leaves the bar two states: empty at 0 and full at 1.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    PrintButton = Column->Begin;
    // As the default button, Print is the one pressed by Enter anywhere in the dialog.
    PrintButton->setDefault(true);
    AbortPrintingButton = Column->Abort;

    auto* right = new QVBoxLayout;
    right->addWidget(kind);
    right->addWidget(RollBookBox);
    auto* top = new QHBoxLayout;
    // The names box takes the spare width; the column of form settings keeps its natural width.
    top->addWidget(groups, 1);
    top->addLayout(right);
    auto* output = new QHBoxLayout;
    output->addWidget(Printer, 1);
    output->addWidget(Destination);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    buttons->addWidget(AbortPrintingButton);
    // The help button opens the help's contents page; only the close button is kept as a member.
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(HelpContents); }, qel::ui::plainAcceptingRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(output);
    layout->addLayout(Column->Status.layout);
    layout->addLayout(buttons);
}

void TAttendanceForms::wire()
{
    connect(GroupCombo, &QComboBox::currentIndexChanged, this, [this] { GroupComboChange(); });
    // The affiliation is re-read both when an item is picked and when typed text is finished, so a
    // typed name that matches no item also narrows the names.
    connect(ChurchAffCombo, &QComboBox::currentIndexChanged, this, [this] { AffiliationChange(); });
    connect(ChurchAffCombo->lineEdit(), &QLineEdit::editingFinished, this, [this] { AffiliationChange(); });
    // The two radio buttons share a parent and are exclusive, so switching either way toggles
    // rbRollBook; this one connection covers both directions.
    connect(rbRollBook, &QRadioButton::toggled, this, [this] { FormKindChange(); });
    connect(OrientationCombo, &QComboBox::currentIndexChanged, this, [this] { OrientationChange(); });
    // Because keyboard tracking is off, these checks run once per finished edit.
    connect(CellsEdit, &QSpinBox::valueChanged, this, [this] { CellsChange(); });
    connect(BlankLinesEdit, &QSpinBox::valueChanged, this, [this] { BlankLinesChange(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(AbortPrintingButton, &QPushButton::clicked, this, [this] { AbortPrintingButtonClick(); });
    // A double-click on the affiliation box opens its list for editing; a double-click on the
    // shading box opens the shading setting.
    qel::ui::onDoubleClick(ChurchAffCombo, [this] { EditAffiliationList(); });
    qel::ui::onDoubleClick(ShadingEdit, [this] { EditShading(); });
}

} // namespace qel::attendance
