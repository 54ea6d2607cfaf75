// The controls of the statements window and their places.

#include "contributions/statements/StatementControls.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/TPledgeStatementOptionsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::named;
using qel::ui::namedButton;

// Builds four group boxes, the message menu and the run controls, then places them in three
// columns above the status row. Every signal is connected only at the end, after the combos are
// filled, so the change handlers never run while the window is being built.
void TStatementsForm::buildLayout()
{
    auto* typeBox = new QGroupBox(QStringLiteral(" Statement Type "), this);
    StatementsCombo = fixedListCombo(typeBox, "StatementsCombo", StatementTypeTexts);
    PledgeSetupButton = namedButton(typeBox, QStringLiteral("PledgeSetupButton"), QStringLiteral("&Pledge statement options"));
    // Starts disabled; nothing in this method enables it.
    PledgeSetupButton->setEnabled(false);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(StatementsCombo);
    typeLayout->addWidget(PledgeSetupButton, 0, Qt::AlignLeft);

    auto* datesBox = new QGroupBox(QStringLiteral(" Dates "), this);
    ReportDateEdit = named(new qel::ui::DateEdit(datesBox), "ReportDateEdit");
    FromEdit = named(new qel::ui::DateEdit(datesBox), "FromEdit");
    ToEdit = named(new qel::ui::DateEdit(datesBox), "ToEdit");
    PriorEdit = named(new qel::ui::DateEdit(datesBox), "PriorEdit");
    // A layout without a parent; addRow below takes ownership of it.
    auto* period = new QHBoxLayout;
    period->addWidget(FromEdit);
    period->addWidget(new QLabel(QStringLiteral("to"), datesBox));
    period->addWidget(ToEdit);
    auto* datesForm = new QFormLayout(datesBox);
    datesForm->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    datesForm->addRow(QStringLiteral("Current Period"), period);
    datesForm->addRow(QStringLiteral("Prior Period Start"), PriorEdit);

    auto* layoutBox = new QGroupBox(QStringLiteral(" Layout "), this);
    SortCombo = fixedListCombo(layoutBox, "SortCombo", SortOrderTexts);
    SortCombo->setEnabled(false);  // statements always come in name order
    RetAddCombo = named(new QComboBox(layoutBox), "RetAddCombo");
    EnvTypeCombo = fixedListCombo(layoutBox, "EnvTypeCombo", EnvelopeTypeTexts);
    TopMarginEdit = MakeMarginEdit(layoutBox, "TopMarginEdit");
    BottomMarginEdit = MakeMarginEdit(layoutBox, "BottomMarginEdit");
    auto* layoutForm = new QFormLayout(layoutBox);
    layoutForm->addRow(QStringLiteral("Sort Order"), SortCombo);
    layoutForm->addRow(QStringLiteral("Return Address"), RetAddCombo);
    layoutForm->addRow(QStringLiteral("Envelope Type"), EnvTypeCombo);
    layoutForm->addRow(QStringLiteral("Top Margin"), TopMarginEdit);
    layoutForm->addRow(QStringLiteral("Bottom Margin"), BottomMarginEdit);

    auto* optionsBox = new QGroupBox(QStringLiteral(" Options "), this);
    cbAutoNum = named(new QCheckBox(QStringLiteral("Automatic statement numbering"), optionsBox), "cbAutoNum");
    StatementStartEdit = named(new QSpinBox(optionsBox), "StatementStartEdit");
    // Up to nine digits, which fits in the spin box's int.
    StatementStartEdit->setRange(0, 999999999);
    IDTextEdit = named(new QLineEdit(optionsBox), "IDTextEdit");
    // Caps the ID text at 20 characters.
    IDTextEdit->setMaxLength(20);
    cbUseTitles = named(new QCheckBox(QStringLiteral("Use Titles"), optionsBox), "cbUseTitles");
    cbIndividualStatement =
        named(new QCheckBox(QStringLiteral("Print individ. statements"), optionsBox), "cbIndividualStatement");
    cbPrintEnvNum = named(new QCheckBox(QStringLiteral("Print envelope number"), optionsBox), "cbPrintEnvNum");
    cbIncludeNonGivers =
        named(new QCheckBox(QStringLiteral("Include non-givers this period"), optionsBox), "cbIncludeNonGivers");
    // Starts disabled, and this method never enables it.
    cbIncludeNonGivers->setEnabled(false);
    auto* optionsForm = new QFormLayout(optionsBox);
    optionsForm->addRow(cbAutoNum);
    optionsForm->addRow(QStringLiteral("Starting number : "), StatementStartEdit);
    optionsForm->addRow(QStringLiteral("ID Text : "), IDTextEdit);
    // Each check box gets a row of its own, spanning both form columns.
    for (QCheckBox* box : {cbUseTitles, cbIndividualStatement, cbPrintEnvNum, cbIncludeNonGivers})
        optionsForm->addRow(box);

    // The menu's position items come back in a fixed order, and the lambda passes the chosen
    // item's index to MessagePositionClick. The three assignments below depend on that order: 0
    // means no message, 1 before the financials, 2 after.
    const MessageMenu message = MakeMessageMenu(this, [this](int item) { MessagePositionClick(item); });
    StatementMessageButton = message.button;
    DontUseMessageItem = message.items[0];
    BeforeFinancialsItem = message.items[1];
    AfterFinancialsItem = message.items[2];
    // The edit actions are appended after the position items in the same menu.
    connect(named(message.menu->addAction(QStringLiteral("&Edit statements message")), "EditMessageItem"),
            &QAction::triggered, this, &TStatementsForm::EditStatementsMessageClick);
    connect(named(message.menu->addAction(QStringLiteral("Edit &pledge message")), "EditPledgeMessageItem"),
            &QAction::triggered, this, &TStatementsForm::EditPledgeMessageClick);

    RefreshTotalsButton = namedButton(this, QStringLiteral("RefreshTotalsButton"), QStringLiteral("Refresh totals"));
    SaveParmsButton = namedButton(this, QStringLiteral("SaveParmsButton"), QStringLiteral("&Save parameters"));
    // The run column holds the Printer widget, the Status row and the Begin button used below. The
    // three extra buttons join the run buttons.
    const RunControls run = MakeRunControls(this, {.disk = true},
                                            {SaveParmsButton, StatementMessageButton, RefreshTotalsButton});
    Column = run.column;
    // The progress bar starts at zero.
    Column->Status.progress->setValue(0);

    auto* left = new QVBoxLayout;
    left->addWidget(typeBox);
    left->addWidget(datesBox);
    left->addWidget(layoutBox);
    auto* middle = new QVBoxLayout;
    middle->addWidget(Column->Printer);
    middle->addWidget(optionsBox);
    auto* columns = new QHBoxLayout;
    // The left and middle columns share the spare width equally; the button column gets no stretch
    // and keeps its natural width.
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(run.buttons);
    auto* layout = new QVBoxLayout(this);
    // Only the columns grow with the window; the status row keeps its height.
    layout->addLayout(columns, 1);
    layout->addLayout(Column->Status.layout);

    connect(StatementsCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::StatementsComboChange);
    connect(EnvTypeCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::EnvTypeComboChange);
    connect(RetAddCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::RetAddComboChange);
    // Margins are taken when editing finishes, on Enter or loss of focus, not on every keystroke.
    for (QLineEdit* margin : {TopMarginEdit, BottomMarginEdit})
        connect(margin, &QLineEdit::editingFinished, this, &TStatementsForm::TakeMargins);
    // Opens the pledge options with this form as the parent.
    connect(PledgeSetupButton, &QPushButton::clicked, this, [this] { ShowPledgeStatementOptions(this); });
    connect(RefreshTotalsButton, &QPushButton::clicked, this, &TStatementsForm::RefreshTotalsButtonClick);
    connect(SaveParmsButton, &QPushButton::clicked, this, &TStatementsForm::SaveStatementParms);
    // Printing starts from the run column's Begin button.
    connect(Column->Begin, &QPushButton::clicked, this, &TStatementsForm::PrintButtonClick);
}

} // namespace qel::contributions
