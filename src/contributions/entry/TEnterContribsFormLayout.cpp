// The controls of the contribution entry window and where they stand.

#include "contributions/entry/ContribEntryColors.h"
#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatePicker.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Builds the framed, fixed-minimum-width label that shows a read-only value. It is used for the
// envelope-entry name fields and the donation number.
QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(120);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

void TEnterContribsForm::buildLayout()
{
    setObjectName(QStringLiteral("EnterContribsForm"));
    setWindowTitle(Caption);
    // Stores this form's help topic on the window under the property name the help class defines,
    // so code that reads that property from the window finds HelpContext.
    setProperty(qel::core::TUseHTMLHelp::HelpContextProperty, HelpContext);

    // ---- left: the two ways to find the giver
    EntryNotebook = named(new QTabWidget(this), "EntryNotebook");
    // The Name entry page stacks, from top to bottom: the search list (it takes all spare height),
    // the row of Add button and checkboxes, the Enter button, a rule and the address labels.
    auto* namePage = new QWidget(EntryNotebook);
    NameSearch = new SearchingList(QStringLiteral("Select a name to enter/update a contribution"), namePage);
    NameSearch->setObjectName(QStringLiteral("NameSearch"));
    // SearchEdit and NamesList are the search list's own child widgets, not new ones. The wiring
    // connects NamesList's chosen and right-button signals to EnterNewButtonClick and
    // ShowFamilyOfCurrentGiver.
    SearchEdit = NameSearch->SearchEdit();
    NamesList = NameSearch->NamesList();
    AddButton = named(new QToolButton(namePage), "AddButton");
    AddButton->setText(QStringLiteral("Add  "));
    AddButton->setToolTip(QStringLiteral("Add a new name or family to your QEL file"));
    // InstantPopup makes a click anywhere on the button open the menu at once. The button itself
    // has no action of its own.
    AddButton->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(AddButton);
    // The flag tells AddNameClick which case was picked: true for a name in a new family, false
    // for a name added to an existing family.
    connect(addMenu->addAction(QStringLiteral("Add a name to a new family")), &QAction::triggered, this,
            [this] { AddNameClick(true); });
    connect(addMenu->addAction(QStringLiteral("Add a name to an existing family")), &QAction::triggered, this,
            [this] { AddNameClick(false); });
    AddButton->setMenu(addMenu);
    ContributorsOnlyCheck = named(new QCheckBox(QStringLiteral("Contributors only"), namePage), "ContributorsOnlyCheck");
    DisplayAddressCheck = named(new QCheckBox(QStringLiteral("Display address"), namePage), "DisplayAddressCheck");
    // Both this box and DisplayNameCheck below start checked. Their click handlers are connected
    // in the wiring.
    DisplayAddressCheck->setChecked(true);
    EnterNewButton = namedButton(namePage, QStringLiteral("EnterNewButton"), QStringLiteral("&Enter new contribution"));
    auto* nameLayout = new QVBoxLayout(namePage);
    nameLayout->addWidget(NameSearch, 1);
    auto* nameChecks = new QHBoxLayout;
    nameChecks->addWidget(AddButton);
    nameChecks->addWidget(ContributorsOnlyCheck);
    nameChecks->addWidget(DisplayAddressCheck);
    nameChecks->addStretch(1);
    nameLayout->addLayout(nameChecks);
    nameLayout->addWidget(EnterNewButton);
    auto* rule = new QFrame(namePage);
    rule->setFrameShape(QFrame::HLine);
    nameLayout->addWidget(rule);
    // AddressLabels is a fixed-size array. Each label is named with a one-based number, so the
    // first is AddressLabel1.
    for (size_t i = 0; i < AddressLabels.size(); ++i) {
        AddressLabels[i] = new QLabel(namePage);
        AddressLabels[i]->setObjectName(QStringLiteral("AddressLabel%1").arg(i + 1));
        nameLayout->addWidget(AddressLabels[i]);
    }

    auto* envPage = new QWidget(EntryNotebook);
    EnvEntryEdit = named(new QLineEdit(envPage), "EnvEntryEdit");
    // Limits the typed envelope number to 9 characters.
    EnvEntryEdit->setMaxLength(9);
    EnvEnterNewButton = namedButton(envPage, QStringLiteral("EnvEnterNewButton"), QStringLiteral("Enter new contribution"));
    DisplayNameCheck = named(new QCheckBox(QStringLiteral("Display name"), envPage), "DisplayNameCheck");
    DisplayNameCheck->setChecked(true);
    ListEnvNumsButton = namedButton(envPage, QStringLiteral("ListEnvNumsButton"), QStringLiteral("List envelope numbers"));
    auto* envLayout = new QVBoxLayout(envPage);
    auto* envEntry = new QHBoxLayout;
    envEntry->addWidget(new QLabel(QStringLiteral("Envelope # :"), envPage));
    envEntry->addWidget(EnvEntryEdit);
    envEntry->addWidget(EnvEnterNewButton);
    envLayout->addLayout(envEntry);
    envLayout->addWidget(DisplayNameCheck);
    auto* envNames = new QFormLayout;
    // The captions pair with EnvNameLabels by position. EnvNameLabel1 sits beside Last Name, and
    // EnvNameLabel6 beside Envelope #.
    const QStringList envCaptions = {"Last Name", "First", "Title", "Goes By", "Suffix", "Envelope #"};
    for (size_t i = 0; i < EnvNameLabels.size(); ++i) {
        EnvNameLabels[i] = valueLabel(envPage, QStringLiteral("EnvNameLabel%1").arg(i + 1));
        envNames->addRow(envCaptions[int(i)], EnvNameLabels[i]);
    }
    envLayout->addLayout(envNames);
    envLayout->addWidget(ListEnvNumsButton);
    envLayout->addStretch(1);
    // The tab order sets the indexes EntryNotebookChange receives through currentChanged: 0 for
    // Name entry, 1 for Envelope entry.
    EntryNotebook->addTab(namePage, QStringLiteral("Name entry"));
    EntryNotebook->addTab(envPage, QStringLiteral("Envelope entry"));

    ColorsButton = named(new QToolButton(this), "ColorsButton");
    ColorsButton->setText(QStringLiteral("Colors  "));
    ColorsButton->setPopupMode(QToolButton::InstantPopup);
    auto* colorMenu = new QMenu(ColorsButton);
    // Each action keeps its index into ContribEntryColors as its data. Before the menu opens, the
    // wiring checks only the action whose data equals the saved colour preference. A click passes
    // the same index to ColorMenuClick.
    for (int code = 0; code < int(ContribEntryColors.size()); ++code) {
        QAction* item = colorMenu->addAction(QString::fromLatin1(ContribEntryColors[size_t(code)].MenuText));
        item->setCheckable(true);
        item->setData(code);
        connect(item, &QAction::triggered, this, [this, code] { ColorMenuClick(code); });
    }
    ColorsButton->setMenu(colorMenu);

    // ---- the giver's contribution settings
    PrefsGroup = named(new QGroupBox(QStringLiteral(" Contributions Preferences "), this), "PrefsGroup");
    RegularContributorCheck = named(new QCheckBox(QStringLiteral("Regular contributor"), PrefsGroup),
                                    "RegularContributorCheck");
    HotListButton = namedButton(PrefsGroup, QStringLiteral("HotListButton"), QStringLiteral("Hot List"));
    EnvNumEdit = named(new QLineEdit(PrefsGroup), "EnvNumEdit");
    AddressToCombo = named(new QComboBox(PrefsGroup), "AddressToCombo");
    // The wiring hands AddressToChange the item's text, not its index. Renaming these strings
    // changes what that method receives.
    AddressToCombo->addItems({QStringLiteral("Individual"), QStringLiteral("Family"), QStringLiteral("Husband/Wife")});
    PledgesButton = namedButton(PrefsGroup, QStringLiteral("PledgesButton"), QStringLiteral("Set or review pledges"));
    auto* prefs = new QGridLayout(PrefsGroup);
    prefs->addWidget(RegularContributorCheck, 0, 0);
    prefs->addWidget(HotListButton, 0, 1);
    prefs->addWidget(new QLabel(QStringLiteral("Envelope #"), PrefsGroup), 1, 0);
    prefs->addWidget(EnvNumEdit, 1, 1);
    prefs->addWidget(new QLabel(QStringLiteral("Address to"), PrefsGroup), 2, 0);
    prefs->addWidget(AddressToCombo, 2, 1);
    // The Pledges button spans both columns of the last row.
    prefs->addWidget(PledgesButton, 3, 0, 1, 2);

    // ---- middle: the gift and its splits
    DetailsGroup = named(new QGroupBox(QStringLiteral(" Contribution Details "), this), "DetailsGroup");
    StartOnCombo = named(new QComboBox(DetailsGroup), "StartOnCombo");
    StartOnCombo->addItems({QStringLiteral("Deposit ID"), QStringLiteral("Date"), QStringLiteral("Check Number"),
                            QStringLiteral("Account/Amount")});
    // ClickFocus takes the combo out of the Tab order, so it gets focus only when clicked.
    StartOnCombo->setFocusPolicy(Qt::ClickFocus);
    AccountsButton = namedButton(DetailsGroup, QStringLiteral("AccountsButton"), QStringLiteral("Accounts"));
    AccountsButton->setToolTip(QStringLiteral("Define or edit accounts"));
    AssumeCashCheck = named(new QCheckBox(QStringLiteral("Assume blank Check # means cash"), DetailsGroup),
                            "AssumeCashCheck");
    // The binder enables the gift's boxes whenever it shows a row; their panel keeps them off
    // until the first gift is started.
    GiftBoxes = named(new QWidget(DetailsGroup), "GiftBoxes");
    DepositEdit = named(new QLineEdit(GiftBoxes), "DepositEdit");
    // The date box is created by DatePicker. The wiring follows its dateEdited signal into
    // typedDate_.
    ConDateEdit = DatePicker(GiftBoxes, "ConDateEdit");
    CheckNumEdit = named(new QLineEdit(GiftBoxes), "CheckNumEdit");
    // The check number box gets a CaseValidator in upper-case mode, owned by the box.
    CheckNumEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, CheckNumEdit));
    ConGrid = named(new SplitsGrid(DetailsGroup), "ConGrid");
    ConGrid->setCaption(Caption);
    SplitsNavigator = named(new RecordNavigator(DetailsGroup), "SplitsNavigator");
    // The split navigator offers only Delete, Edit, Cancel and Refresh. The wiring's before-action
    // hook sends Delete to ConGrid->DeleteRow and returns false, so the navigator's own delete
    // never runs.
    SplitsNavigator->setVisibleButtons({RecordNavigator::nbDelete, RecordNavigator::nbEdit, RecordNavigator::nbCancel,
                                        RecordNavigator::nbRefresh});
    SplitsNavigator->setHint(RecordNavigator::nbDelete, QStringLiteral("Delete current contributions split"));
    SaveButton = namedButton(DetailsGroup, QStringLiteral("SaveButton"), QStringLiteral("&Save contribution"));
    AbortButton = namedButton(DetailsGroup, QStringLiteral("AbortButton"), QStringLiteral("&Abort contribution"));
    DonationNumLabel = valueLabel(DetailsGroup, QStringLiteral("DonationNumLabel"));
    RunningTotalEdit = named(new QLineEdit(DetailsGroup), "RunningTotalEdit");
    // The running total is read-only and outside the Tab order. A double click on it still reaches
    // GiftPartDoubleClick through the wiring.
    RunningTotalEdit->setReadOnly(true);
    RunningTotalEdit->setFocusPolicy(Qt::NoFocus);
    RunningTotalEdit->setAlignment(Qt::AlignRight);
    RefreshTotalButton = namedButton(DetailsGroup, QStringLiteral("RefreshTotalButton"), QStringLiteral("Refresh Total"));
    auto* details = new QGridLayout(DetailsGroup);
    auto* startOn = new QHBoxLayout;
    startOn->addWidget(new QLabel(QStringLiteral("Start on"), DetailsGroup));
    startOn->addWidget(StartOnCombo);
    startOn->addWidget(AccountsButton);
    startOn->addStretch(1);
    details->addLayout(startOn, 0, 0, 1, 2);
    details->addWidget(AssumeCashCheck, 1, 0, 1, 2);
    auto* giftBoxes = new QFormLayout(GiftBoxes);
    giftBoxes->setContentsMargins(0, 0, 0, 0);
    giftBoxes->addRow(QStringLiteral("Deposit ID"), DepositEdit);
    giftBoxes->addRow(QStringLiteral("Date"), ConDateEdit);
    giftBoxes->addRow(QStringLiteral("Check #"), CheckNumEdit);
    // The three gift rows share one form layout inside GiftBoxes. That panel spans grid rows 2 to
    // 4 across both columns, so it can be enabled or disabled as one unit.
    details->addWidget(GiftBoxes, 2, 0, 3, 2);
    details->addWidget(ConGrid, 5, 0, 1, 2);
    // Row 5 holds the splits grid and is the only stretching row, so extra height in the details
    // group goes to the grid.
    details->setRowStretch(5, 1);
    details->addWidget(SplitsNavigator, 6, 0, 1, 2);
    auto* saveAbort = new QHBoxLayout;
    saveAbort->addWidget(SaveButton);
    saveAbort->addWidget(AbortButton);
    details->addLayout(saveAbort, 7, 0, 1, 2);
    // Rows 8 and 9 put captions in column 0 and values in column 1. The running total shares its
    // cell with the Refresh Total button.
    details->addWidget(new QLabel(QStringLiteral("Donation #"), DetailsGroup), 8, 0);
    details->addWidget(DonationNumLabel, 8, 1);
    details->addWidget(new QLabel(QStringLiteral("Running Total"), DetailsGroup), 9, 0);
    auto* total = new QHBoxLayout;
    total->addWidget(RunningTotalEdit);
    total->addWidget(RefreshTotalButton);
    details->addLayout(total, 9, 1);

    // ---- right: the giver's gifts
    auto* allGroup = new QGroupBox(QStringLiteral("All Contributions"), this);
    // The wiring opens the selected gift through AllContribsListChoose when a row is chosen or
    // Return/Enter is pressed. Header clicks go to AllContribsTitleClick.
    AllContribsList = named(new DatasetGrid(allGroup), "AllContribsList");
    ContribsNavigator = named(new RecordNavigator(allGroup), "ContribsNavigator");
    // Unlike the split navigator, this one offers full record movement plus Delete and Refresh.
    ContribsNavigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                          RecordNavigator::nbLast, RecordNavigator::nbDelete,
                                          RecordNavigator::nbRefresh});
    ContribsNavigator->setHint(RecordNavigator::nbDelete, QStringLiteral("Delete selected contribution"));
    BreakdownButton = namedButton(allGroup, QStringLiteral("BreakdownButton"), QStringLiteral("Display total/breakdown"));
    DepositRegisterButton =
        namedButton(allGroup, QStringLiteral("DepositRegisterButton"), QStringLiteral("Print deposit register"));
    auto* all = new QVBoxLayout(allGroup);
    all->addWidget(AllContribsList, 1);
    all->addWidget(ContribsNavigator);
    all->addWidget(BreakdownButton);
    all->addWidget(DepositRegisterButton);
    auto* helpClose = new QHBoxLayout;
    // addHelpAndClose puts both buttons into the helpClose row and returns them. The help button
    // shows this form's HelpContext topic.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *helpClose, [] { qel::core::ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow());
    HelpButton = closing.help;
    CloseButton = closing.close;
    all->addLayout(helpClose);

    // The stretch before ColorsButton pushes it to the right. The notebook takes stretch 1 so the
    // preferences group keeps its natural height.
    auto* left = new QVBoxLayout;
    auto* colors = new QHBoxLayout;
    colors->addStretch(1);
    colors->addWidget(ColorsButton);
    left->addLayout(colors);
    left->addWidget(EntryNotebook, 1);
    left->addWidget(PrefsGroup);
    auto* layout = new QHBoxLayout(this);
    // The stretch factors 4, 4 and 3 divide extra width among the left column, the details group
    // and the All Contributions group.
    layout->addLayout(left, 4);
    layout->addWidget(DetailsGroup, 4);
    layout->addWidget(allGroup, 3);
    resize(1060, 640);
    // The follower list joins the fixed widgets with every label of both label arrays. A change to
    // the size of AddressLabels or EnvNameLabels is therefore picked up without editing this call.
    NameSearch->SetFollowers(QList<QWidget*>{PrefsGroup, DetailsGroup, AllContribsList, ContribsNavigator, BreakdownButton,
                                             EnterNewButton}
                             << QList<QWidget*>(AddressLabels.begin(), AddressLabels.end())
                             << QList<QWidget*>(EnvNameLabels.begin(), EnvNameLabels.end()));
}

} // namespace qel::contributions
