// The controls of the multi-year pledge reports window and their places.

#include "contributions/multiyear/TMultiYearPledgesForm.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementControls.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QAction>
#include <QCheckBox>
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

namespace {

constexpr std::array<const char*, 3> ReportTypeTexts = {"Summary statement report", "Detail statement report",
                                                        "Summary report of all pledges"};

// Pledge years as far as anyone plans a campaign.
constexpr int FirstPledgeYear = 2000;
constexpr int LastPledgeYear = 2099;

QSpinBox* yearSpin(QWidget* parent, const char* name)
{
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(FirstPledgeYear, LastPledgeYear);
    return spin;
}

} // namespace

void TMultiYearPledgesForm::buildLayout()
{
    auto* reportBox = new QGroupBox(QStringLiteral(" Report "), this);
    ReportDateEdit = named(new qel::ui::DateEdit(reportBox), "ReportDateEdit");
    PeriodEndEdit = named(new qel::ui::DateEdit(reportBox), "PeriodEndEdit");
    ReportCombo = fixedListCombo(reportBox, "ReportCombo", ReportTypeTexts);
    AccountCombo = named(new QComboBox(reportBox), "AccountCombo");
    PledgePeriodStart = yearSpin(reportBox, "PledgePeriodStart");
    PledgePeriodEnd = yearSpin(reportBox, "PledgePeriodEnd");
    auto* years = new QHBoxLayout;
    years->addWidget(PledgePeriodStart);
    years->addWidget(new QLabel(QStringLiteral("to"), reportBox));
    years->addWidget(PledgePeriodEnd);
    years->addStretch(1);
    auto* reportForm = new QFormLayout(reportBox);
    reportForm->addRow(QStringLiteral("Report Date"), ReportDateEdit);
    reportForm->addRow(QStringLiteral("Report Period End"), PeriodEndEdit);
    reportForm->addRow(QStringLiteral("Report Type"), ReportCombo);
    reportForm->addRow(QStringLiteral("Pledge Account"), AccountCombo);
    reportForm->addRow(QStringLiteral("Pledge Period"), years);

    auto* layoutBox = new QGroupBox(QStringLiteral(" Layout "), this);
    EnvTypeCombo = fixedListCombo(layoutBox, "EnvTypeCombo", EnvelopeTypeTexts);
    RetAddCombo = named(new QComboBox(layoutBox), "RetAddCombo");
    TopMarginEdit = MakeMarginEdit(layoutBox, "TopMarginEdit");
    BottomMarginEdit = MakeMarginEdit(layoutBox, "BottomMarginEdit");
    cbUseTitles = named(new QCheckBox(QStringLiteral("Use Titles"), layoutBox), "cbUseTitles");
    cbUseTitles->setChecked(true);
    cbShowCumulativeDue = named(new QCheckBox(QStringLiteral("Show cumulative due"), layoutBox), "cbShowCumulativeDue");
    cbShowCumulativeDue->setChecked(true);
    CumulativeDueEdit = named(new QLineEdit(layoutBox), "CumulativeDueEdit");
    CumulativeDueEdit->setMaxLength(60);
    CumulativeDueEdit->setText(QStringLiteral("Cumulative year-to-date pledge amount due now : "));
    auto* layoutForm = new QFormLayout(layoutBox);
    layoutForm->addRow(QStringLiteral("Envelope Type"), EnvTypeCombo);
    layoutForm->addRow(QStringLiteral("Return Address"), RetAddCombo);
    layoutForm->addRow(QStringLiteral("Top Margin"), TopMarginEdit);
    layoutForm->addRow(QStringLiteral("Bottom Margin"), BottomMarginEdit);
    layoutForm->addRow(cbUseTitles);
    layoutForm->addRow(cbShowCumulativeDue);
    layoutForm->addRow(CumulativeDueEdit);

    const MessageMenu message = MakeMessageMenu(this, [this](int item) { MessagePositionClick(item); });
    StatementMessageButton = message.button;
    DontUseMessageItem = message.items[0];
    BeforeFinancialsItem = message.items[1];
    AfterFinancialsItem = message.items[2];
    connect(named(message.menu->addAction(QStringLiteral("&Edit message")), "EditMessageItem"), &QAction::triggered,
            this, &TMultiYearPledgesForm::EditMessageClick);

    const RunControls run = MakeRunControls(this, {}, {StatementMessageButton});
    Column = run.column;

    auto* left = new QVBoxLayout;
    left->addWidget(reportBox);
    left->addWidget(layoutBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(Column->Printer, 1, Qt::AlignTop);
    columns->addLayout(run.buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(Column->Status.layout);

    connect(RetAddCombo, &QComboBox::currentIndexChanged, this, &TMultiYearPledgesForm::RetAddComboChange);
    for (QLineEdit* margin : {TopMarginEdit, BottomMarginEdit})
        connect(margin, &QLineEdit::editingFinished, this, &TMultiYearPledgesForm::TakeMargins);
    connect(cbShowCumulativeDue, &QCheckBox::toggled, CumulativeDueEdit, &QLineEdit::setEnabled);
    connect(Column->Begin, &QPushButton::clicked, this, &TMultiYearPledgesForm::PrintButtonClick);
}

} // namespace qel::contributions
