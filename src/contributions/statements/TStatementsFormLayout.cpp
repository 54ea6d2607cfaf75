// The controls of the statements window and their places.

#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/TPledgeStatementOptionsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/widgets/DestinationGroup.h"
#include "members/widgets/PrintStatusRow.h"
#include "members/widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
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

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The help's contents page: the statements have no topic of their own.
constexpr int HelpContents = 1;

template <size_t N>
QComboBox* comboOf(QWidget* parent, const char* name, const std::array<const char*, N>& items)
{
    auto* combo = named(new QComboBox(parent), name);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    return combo;
}

QLineEdit* marginEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    auto* validator = new QDoubleValidator(0.0, 9.99, 2, edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    edit->setMaxLength(4);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    return edit;
}

} // namespace

void TStatementsForm::buildLayout()
{
    auto* typeBox = new QGroupBox(QStringLiteral(" Statement Type "), this);
    StatementsCombo = comboOf(typeBox, "StatementsCombo", StatementTypeTexts);
    PledgeSetupButton = namedButton(typeBox, QStringLiteral("PledgeSetupButton"), QStringLiteral("&Pledge statement options"));
    PledgeSetupButton->setEnabled(false);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(StatementsCombo);
    typeLayout->addWidget(PledgeSetupButton, 0, Qt::AlignLeft);

    auto* datesBox = new QGroupBox(QStringLiteral(" Dates "), this);
    ReportDateEdit = named(new qel::ui::DateEdit(datesBox), "ReportDateEdit");
    FromEdit = named(new qel::ui::DateEdit(datesBox), "FromEdit");
    ToEdit = named(new qel::ui::DateEdit(datesBox), "ToEdit");
    PriorEdit = named(new qel::ui::DateEdit(datesBox), "PriorEdit");
    auto* period = new QHBoxLayout;
    period->addWidget(FromEdit);
    period->addWidget(new QLabel(QStringLiteral("to"), datesBox));
    period->addWidget(ToEdit);
    auto* datesForm = new QFormLayout(datesBox);
    datesForm->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    datesForm->addRow(QStringLiteral("Current Period"), period);
    datesForm->addRow(QStringLiteral("Prior Period Start"), PriorEdit);

    auto* layoutBox = new QGroupBox(QStringLiteral(" Layout "), this);
    SortCombo = comboOf(layoutBox, "SortCombo", SortOrderTexts);
    SortCombo->setEnabled(false);  // statements always come in name order
    RetAddCombo = named(new QComboBox(layoutBox), "RetAddCombo");
    EnvTypeCombo = comboOf(layoutBox, "EnvTypeCombo", EnvelopeTypeTexts);
    TopMarginEdit = marginEdit(layoutBox, "TopMarginEdit");
    BottomMarginEdit = marginEdit(layoutBox, "BottomMarginEdit");
    auto* layoutForm = new QFormLayout(layoutBox);
    layoutForm->addRow(QStringLiteral("Sort Order"), SortCombo);
    layoutForm->addRow(QStringLiteral("Return Address"), RetAddCombo);
    layoutForm->addRow(QStringLiteral("Envelope Type"), EnvTypeCombo);
    layoutForm->addRow(QStringLiteral("Top Margin"), TopMarginEdit);
    layoutForm->addRow(QStringLiteral("Bottom Margin"), BottomMarginEdit);

    printer_ = new PrinterFontBox(this);
    PrinterEdit = printer_->PrinterEdit;
    FontEdit = printer_->FontEdit;
    auto* destination = new DestinationGroup(printer_);
    rbPrinter = destination->rbPrinter;
    rbScreen = destination->rbScreen;
    rbDisk = destination->rbDisk;
    printer_->Grid()->addWidget(destination, 2, 0, 1, 2);

    auto* optionsBox = new QGroupBox(QStringLiteral(" Options "), this);
    cbAutoNum = named(new QCheckBox(QStringLiteral("Automatic statement numbering"), optionsBox), "cbAutoNum");
    StatementStartEdit = named(new QSpinBox(optionsBox), "StatementStartEdit");
    StatementStartEdit->setRange(0, 999999999);
    IDTextEdit = named(new QLineEdit(optionsBox), "IDTextEdit");
    IDTextEdit->setMaxLength(20);
    cbUseTitles = named(new QCheckBox(QStringLiteral("Use Titles"), optionsBox), "cbUseTitles");
    cbIndividualStatement =
        named(new QCheckBox(QStringLiteral("Print individ. statements"), optionsBox), "cbIndividualStatement");
    cbPrintEnvNum = named(new QCheckBox(QStringLiteral("Print envelope number"), optionsBox), "cbPrintEnvNum");
    cbIncludeNonGivers =
        named(new QCheckBox(QStringLiteral("Include non-givers this period"), optionsBox), "cbIncludeNonGivers");
    cbIncludeNonGivers->setEnabled(false);
    auto* optionsForm = new QFormLayout(optionsBox);
    optionsForm->addRow(cbAutoNum);
    optionsForm->addRow(QStringLiteral("Starting number : "), StatementStartEdit);
    optionsForm->addRow(QStringLiteral("ID Text : "), IDTextEdit);
    for (QCheckBox* box : {cbUseTitles, cbIndividualStatement, cbPrintEnvNum, cbIncludeNonGivers})
        optionsForm->addRow(box);

    StatementMessageButton =
        namedButton(this, QStringLiteral("StatementMessageButton"), QStringLiteral("Statement message   "));
    auto* messageMenu = new QMenu(StatementMessageButton);
    const auto positionItem = [&](const char* name, const QString& text, int item) {
        QAction* action = named(messageMenu->addAction(text), name);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, item] { MessagePositionClick(item); });
        return action;
    };
    DontUseMessageItem = positionItem("DontUseMessageItem", QStringLiteral("&Don't use message"), 0);
    BeforeFinancialsItem = positionItem("BeforeFinancialsItem", QStringLiteral("&Before financials"), 1);
    AfterFinancialsItem = positionItem("AfterFinancialsItem", QStringLiteral("&After financials"), 2);
    messageMenu->addSeparator();
    connect(named(messageMenu->addAction(QStringLiteral("&Edit statements message")), "EditMessageItem"),
            &QAction::triggered, this, &TStatementsForm::EditStatementsMessageClick);
    connect(named(messageMenu->addAction(QStringLiteral("Edit &pledge message")), "EditPledgeMessageItem"),
            &QAction::triggered, this, &TStatementsForm::EditPledgeMessageClick);
    StatementMessageButton->setMenu(messageMenu);

    RefreshTotalsButton = namedButton(this, QStringLiteral("RefreshTotalsButton"), QStringLiteral("Refresh totals"));
    SaveParmsButton = namedButton(this, QStringLiteral("SaveParmsButton"), QStringLiteral("&Save parameters"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Begin printing"));
    PrintButton->setDefault(true);
    AbortPrintingButton = namedButton(this, QStringLiteral("AbortPrintingButton"), QStringLiteral("&Abort printing"));
    AbortPrintingButton->setEnabled(false);
    QPushButton* help = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    QPushButton* close = namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {PrintButton, AbortPrintingButton, SaveParmsButton, StatementMessageButton,
                                RefreshTotalsButton, help, close})
        buttons->addWidget(button);
    buttons->addStretch(1);

    const PrintStatusRow status = MakePrintStatusRow(this, "ProgBar");
    PrintStatusPanel = status.status;
    PrintCountPanel = status.count;
    ProgBar = status.progress;
    ProgBar->setValue(0);
    for (QLabel* panel : {PrintStatusPanel, PrintCountPanel})
        panel->setFrameShape(QFrame::StyledPanel);

    auto* left = new QVBoxLayout;
    left->addWidget(typeBox);
    left->addWidget(datesBox);
    left->addWidget(layoutBox);
    auto* middle = new QVBoxLayout;
    middle->addWidget(printer_);
    middle->addWidget(optionsBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(status.layout);

    connect(StatementsCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::StatementsComboChange);
    connect(EnvTypeCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::EnvTypeComboChange);
    connect(RetAddCombo, &QComboBox::currentIndexChanged, this, &TStatementsForm::RetAddComboChange);
    for (QLineEdit* margin : {TopMarginEdit, BottomMarginEdit})
        connect(margin, &QLineEdit::editingFinished, this, &TStatementsForm::TakeMargins);
    connect(PledgeSetupButton, &QPushButton::clicked, this, [this] { ShowPledgeStatementOptions(this); });
    connect(RefreshTotalsButton, &QPushButton::clicked, this, &TStatementsForm::RefreshTotalsButtonClick);
    connect(SaveParmsButton, &QPushButton::clicked, this, &TStatementsForm::SaveStatementParms);
    connect(PrintButton, &QPushButton::clicked, this, &TStatementsForm::PrintButtonClick);
    connect(AbortPrintingButton, &QPushButton::clicked, this, &TStatementsForm::AbortPrintingButtonClick);
    connect(help, &QPushButton::clicked, this, [] { qel::core::ShowHelpContext(HelpContents); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}
