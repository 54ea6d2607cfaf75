// The controls of the clerk reports window and where they stand.

#include "modules/clerk/TClerkPrintControl.h"

#include "core/help/TUseHTMLHelp.h"
#include "modules/printouts/PrintPageWidgets.h"
#include "widgets/RecordNavigator.h"
#include "widgets/PrintColumn.h"
#include "platform/ui/DateEdit.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

// Builds page 1 as a child of Pages and stores every control in the window's public pointers,
// which the other methods read later. It has to run before anything uses those pointers.
QWidget* TClerkPrintControl::buildPrintPage()
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("PrintControlPage"));

    // The items' order sets their indexes: 0 basic, 1 abbreviated, 2 denominational, 3 incoming
    // name preview.
    OutputFormCombo = named(new QComboBox(page), "OutputFormCombo");
    OutputFormCombo->addItems({QStringLiteral("Basic Report"), QStringLiteral("Abbreviated Report"),
                               QStringLiteral("Denominational Report"), QStringLiteral("Incoming Name Preview")});
    ChurchAffCombo = named(new QComboBox(page), "ChurchAffCombo");
    // A QComboBox shows its placeholder while its current index is -1, so "No Selection" appears
    // until an affiliation is chosen.
    ChurchAffCombo->setPlaceholderText(NoSelection);
    ChurchAffCombo->setMinimumContentsLength(20);
    // The box's events pass through this window's eventFilter first.
    ChurchAffCombo->installEventFilter(this);
    ReportTitleEdit = named(new QLineEdit(page), "ReportTitleEdit");
    // Report titles are cut off at 40 characters as they are typed.
    ReportTitleEdit->setMaxLength(40);
    ReportAddressCombo = named(new QComboBox(page), "ReportAddressCombo");
    ReportAddressCombo->setMinimumContentsLength(30);
    ReportAddressCombo->installEventFilter(this);
    MembersCombo = named(new QComboBox(page), "MembersCombo");
    MembersCombo->setPlaceholderText(QStringLiteral("Members not yet selected"));
    MembersListButton = namedButton(page, QStringLiteral("MembersListButton"), QStringLiteral("Select"));
    HotListButton = namedButton(page, QStringLiteral("HotListButton"), QStringLiteral("Hot List"));
    cbInvertName = named(new QCheckBox(QStringLiteral("Print Last Name first"), page), "cbInvertName");
    ShadeEdit = named(new QSpinBox(page), "ShadeEdit");
    // The shading percentage stays between 0 and 100.
    ShadeEdit->setRange(0, 100);
    ShadeEdit->setSuffix(QStringLiteral(" %"));
    ShadeEdit->installEventFilter(this);

    // This form layout has no parent yet; it is owned once the grid below takes it.
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Output Form"), OutputFormCombo);
    choices->addRow(QStringLiteral("Affiliation"), ChurchAffCombo);
    choices->addRow(QStringLiteral("Report Title"), ReportTitleEdit);
    choices->addRow(QStringLiteral("Report Address"), ReportAddressCombo);
    auto* members = new QHBoxLayout;
    members->addWidget(MembersCombo, 1);
    members->addWidget(MembersListButton);
    members->addWidget(HotListButton);
    choices->addRow(QStringLiteral("Members List"), members);
    auto* shading = new QHBoxLayout;
    shading->addWidget(cbInvertName);
    shading->addStretch(1);
    shading->addWidget(new QLabel(QStringLiteral("Shading"), page));
    shading->addWidget(ShadeEdit);
    // A row given only a layout spans both columns of the form.
    choices->addRow(shading);

    auto* reports = new QGroupBox(QStringLiteral(" Reports to Print "), page);
    cbSummary = named(new QCheckBox(QStringLiteral("Print summary/title page"), reports), "cbSummary");
    cbIncoming = named(new QCheckBox(QStringLiteral("Incoming report"), reports), "cbIncoming");
    cbOutgoing = named(new QCheckBox(QStringLiteral("Outgoing report"), reports), "cbOutgoing");
    cbAddressChange = named(new QCheckBox(QStringLiteral("Address change report"), reports), "cbAddressChange");
    auto* reportBoxes = new QVBoxLayout(reports);
    // The four boxes stack in this order, summary first.
    for (QCheckBox* box : {cbSummary, cbIncoming, cbOutgoing, cbAddressChange})
        reportBoxes->addWidget(box);

    auto* dates = new QGroupBox(QStringLiteral(" Report Period "), page);
    StartDateEdit = PastDateEdit(dates, QStringLiteral("StartDateEdit"));
    EndDateEdit = PastDateEdit(dates, QStringLiteral("EndDateEdit"));
    auto* dateForm = new QFormLayout(dates);
    dateForm->addRow(QStringLiteral("Select &starting date:"), StartDateEdit);
    dateForm->addRow(QStringLiteral("Select &ending date:"), EndDateEdit);

    // The column brings the destination buttons, the status row, Abort and Begin. The window keeps
    // its screen and PDF buttons and its status label under its own names, and the printer stays
    // chosen until saved choices are applied.
    Column = new PrintColumn(page, {.progressName = "Gauge"});
    rbScreen = Column->Destination->rbScreen;
    rbPdf = Column->Destination->rbPdf;
    Column->Destination->Choose(DestinationGroup::Choice::Printer);
    PrintStatusPanel = Column->Status.status;
    Column->Status.progress->setRange(1, 1);
    SaveParametersButton = namedButton(page, QStringLiteral("SaveParametersButton"), QStringLiteral("Save pa&rameters"));
    AddressChangesButton = namedButton(page, QStringLiteral("AddressChangesButton"), QStringLiteral("&View address changes"));

    // Row 0 holds the choices across both columns, row 1 the report boxes beside the period, and
    // row 2 the print column with the save and view buttons. Setting the grid on the page makes
    // the page own every layout above.
    auto* grid = new QGridLayout(page);
    grid->addLayout(choices, 0, 0, 1, 2);
    grid->addWidget(reports, 1, 0);
    grid->addWidget(dates, 1, 1);
    grid->addLayout(Column->MakeWideLayout({SaveParametersButton, AddressChangesButton}), 2, 0, 1, 2);
    return page;
}

// Builds page 2, keeps it in UpdatePage and returns that same widget.
QWidget* TClerkPrintControl::buildUpdatePage()
{
    UpdatePage = new QWidget(Pages);
    UpdatePage->setObjectName(QStringLiteral("UpdateNamesPage"));
    auto* group = new QGroupBox(QStringLiteral(" Update Clerk Information "), UpdatePage);
    FirstNameEdit = named(new QLineEdit(group), "FirstNameEdit");
    LastNameEdit = named(new QLineEdit(group), "LastNameEdit");
    // The names only show whose record is current: they cannot be edited, and Tab skips them.
    for (QLineEdit* edit : {FirstNameEdit, LastNameEdit}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    // The joining method uses a pick-list box, although its pointer is declared as a plain
    // QComboBox.
    MethodCombo = named(new qel::ui::PickListComboBox(group), "MethodCombo");
    SpecificsEdit = named(new QLineEdit(group), "SpecificsEdit");
    BaptismEdit = PastDateEdit(group, QStringLiteral("BaptismEdit"));
    JoiningEdit = PastDateEdit(group, QStringLiteral("JoiningEdit"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("First Name"), FirstNameEdit);
    form->addRow(QStringLiteral("Last Name"), LastNameEdit);
    form->addRow(QStringLiteral("Joining &Method"), MethodCombo);
    form->addRow(QStringLiteral("Joining S&pecifics"), SpecificsEdit);
    form->addRow(QStringLiteral("&Baptism"), BaptismEdit);
    form->addRow(QStringLiteral("&Joining"), JoiningEdit);

    Navigator = new RecordNavigator(UpdatePage);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    // Only these five navigator buttons show.
    Navigator->setVisibleButtons({RecordNavigator::nbPrior, RecordNavigator::nbNext, RecordNavigator::nbPost,
                                  RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    // Ctrl+PgUp and Ctrl+PgDn move between records, and Ctrl+S posts the change.
    Navigator->setShortcut(RecordNavigator::nbPrior, QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    Navigator->setShortcut(RecordNavigator::nbNext, QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    Navigator->setShortcut(RecordNavigator::nbPost, QKeySequence(Qt::CTRL | Qt::Key_S));
    FindIndividualsButton = namedButton(UpdatePage, QStringLiteral("FindIndividualsButton"), QStringLiteral("&Find individuals"));

    auto* layout = new QVBoxLayout(UpdatePage);
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    row->addWidget(Navigator);
    row->addStretch(1);
    row->addWidget(FindIndividualsButton);
    layout->addLayout(row);
    // The trailing stretch keeps the group and the button row at the top of the page.
    layout->addStretch(1);
    return UpdatePage;
}

} // namespace qel::modules
