// The controls of the account contributors window and their places.

#include "contributions/accountcontrib/TAccountContribForm.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/MarginBox.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedRadio;

QWidget* TAccountContribForm::labelPage()
{
    // Each page is created with the Notebook as parent and joins it later through addWidget in
    // buildLayout.
    auto* page = new QGroupBox(QStringLiteral("Mailing Label Definition"), Notebook);
    rbLabels2Up = namedRadio(page, "rbLabels2Up", QStringLiteral("Laser/Inkjet 2 Up"));
    rbLabels3Up = namedRadio(page, "rbLabels3Up", QStringLiteral("Laser/Inkjet 3 Up"));
    rbDotMatrix = namedRadio(page, "rbDotMatrix", QStringLiteral("Dot-matrix 1 up"));
    // The offsets are shown from the shared preferences and stored only through the Save button
    // beside them.
    FromLeftEdit = MakeOffsetEdit(page, "FromLeftEdit");
    FromTopEdit = MakeOffsetEdit(page, "FromTopEdit");
    // Connected in buildLayout to SaveOffsetsButtonClick, which validates both offsets and writes
    // them to the shared preferences.
    SaveOffsetsButton = namedButton(page, QStringLiteral("SaveOffsetsButton"), QStringLiteral("Save"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(rbLabels2Up, 0, 0);
    layout->addWidget(rbLabels3Up, 1, 0);
    layout->addWidget(rbDotMatrix, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("From Left"), page), 0, 1);
    layout->addWidget(FromLeftEdit, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("From Top"), page), 1, 1);
    layout->addWidget(FromTopEdit, 1, 2);
    layout->addWidget(SaveOffsetsButton, 2, 2);
    return page;
}

QWidget* TAccountContribForm::postcardPage()
{
    auto* page = new QGroupBox(QStringLiteral("Postcard Definition"), Notebook);
    rbNormal = namedRadio(page, "rbNormal", QStringLiteral("Normal 4 x 6 postcard"));
    rbInverted = namedRadio(page, "rbInverted", QStringLiteral("Response postcard"));
    cbPCRetAdd = named(new QCheckBox(QStringLiteral("Print return address"), page), "cbPCRetAdd");
    // Starts checked on every open; the saved choices do not hold this box.
    cbPCRetAdd->setChecked(true);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Postcards are formatted for use\nwith 4 x 6 postcard stock, two a sheet."),
                                 page),
                      0, 0, 1, 2);
    layout->addWidget(rbNormal, 1, 0);
    layout->addWidget(rbInverted, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("(inverts positions of the\ndelivery && return addresses)"), page), 2, 1);
    layout->addWidget(cbPCRetAdd, 3, 0);
    return page;
}

// Notebook page 3. Its return address box is set from the envelope layout in FormShow and after
// the envelope editor closes.
QWidget* TAccountContribForm::envelopePage()
{
    auto* page = new QGroupBox(QStringLiteral("Envelope Definition"), Notebook);
    rbSingle = namedRadio(page, "rbSingle", QStringLiteral("Single Feed"));
    rbContinuous = namedRadio(page, "rbContinuous", QStringLiteral("Continuous"));
    EnvDefButton = namedButton(page, QStringLiteral("EnvDefButton"), QStringLiteral("Envelope Preferences"));
    cbEnvRetAdd = named(new QCheckBox(QStringLiteral("Print return address"), page), "cbEnvRetAdd");
    auto* layout = new QGridLayout(page);
    layout->addWidget(rbSingle, 0, 0);
    layout->addWidget(rbContinuous, 1, 0);
    // The envelope editor changes the layout for every later print, not just this window's
    // choices.
    layout->addWidget(EnvDefButton, 0, 1);
    layout->addWidget(cbEnvRetAdd, 1, 1);
    return page;
}

void TAccountContribForm::buildLayout()
{
    ReportDateEdit = named(new qel::ui::DateEdit(this), "ReportDateEdit");
    FromEdit = named(new qel::ui::DateEdit(this), "FromEdit");
    ToEdit = named(new qel::ui::DateEdit(this), "ToEdit");
    auto* period = new QHBoxLayout;
    period->addWidget(FromEdit);
    period->addWidget(new QLabel(QStringLiteral("to"), this));
    period->addWidget(ToEdit);
    AccountCombo = named(new QComboBox(this), "AccountCombo");
    // The combo is editable but typed names are never added to the list; printing uses the text as
    // it stands.
    AccountCombo->setEditable(true);
    AccountCombo->setInsertPolicy(QComboBox::NoInsert);
    RetAddCombo = named(new QComboBox(this), "RetAddCombo");
    TopMarginEdit = MakeMarginBox(this, "TopMarginEdit");
    BottomMarginEdit = MakeMarginBox(this, "BottomMarginEdit");
    NameFormalityCombo = named(new QComboBox(this), "NameFormalityCombo");
    // The item order matters: index 1 means informal in showPreferences and
    // NameFormalityComboChange.
    NameFormalityCombo->addItems({QStringLiteral("Print formal name"), QStringLiteral("Print informal name")});
    cbUseTitles = named(new QCheckBox(QStringLiteral("Use titles"), this), "cbUseTitles");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report Date "), ReportDateEdit);
    form->addRow(QStringLiteral("Report Period"), period);
    form->addRow(QStringLiteral("Account"), AccountCombo);
    form->addRow(QStringLiteral("Return Address"), RetAddCombo);
    form->addRow(QStringLiteral("Top Margin"), TopMarginEdit);
    form->addRow(QStringLiteral("Bottom Margin"), BottomMarginEdit);
    form->addRow(QStringLiteral("Name Formality"), NameFormalityCombo);
    form->addRow(cbUseTitles);

    auto* outputBox = new QGroupBox(QStringLiteral(" Output Forms/Setup "), this);
    OutputFormCombo = named(new QComboBox(outputBox), "OutputFormCombo");
    // The item order must match the OutputForm enum, because ChosenForm casts the index directly
    // to it.
    OutputFormCombo->addItems({QStringLiteral("Name Only"), QStringLiteral("Name & Amount"),
                               QStringLiteral("Mailing Labels"), QStringLiteral("Address Postcards"),
                               QStringLiteral("Address Envelopes")});
    Notebook = named(new QStackedWidget(outputBox), "Notebook");
    // Page 0 is shared by both list forms.
    auto* noChoices = new QGroupBox(QStringLiteral("(No further definition required)"), Notebook);
    (new QVBoxLayout(noChoices))->addWidget(new QLabel(QStringLiteral("No additional choices required."), noChoices));
    Notebook->addWidget(noChoices);
    // Pages must be added in this order, because showFormPage maps the forms after it to indices
    // 1, 2 and 3.
    Notebook->addWidget(labelPage());
    Notebook->addWidget(postcardPage());
    Notebook->addWidget(envelopePage());
    auto* outputLayout = new QVBoxLayout(outputBox);
    outputLayout->addWidget(OutputFormCombo);
    outputLayout->addWidget(Notebook);

    Column = new PrintColumn(this, {.progressName = "ProgBar",
                                    .abortCaption = QStringLiteral("&Abort printing"),
                                    .buttons = {.disk = true}});
    // Begin is the default button, so Enter starts printing.
    Column->Begin->setDefault(true);
    SaveParametersButton = namedButton(this, QStringLiteral("SaveParametersButton"), QStringLiteral("Save pa&rameters"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {Column->Begin, Column->Abort, SaveParametersButton})
        buttons->addWidget(button);
    // Help opens HelpContext 1, the contents.
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow());
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(Column->Printer);
    left->addWidget(Column->Destination);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(outputBox, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    // The status row, with its count and gauge, sits under both columns.
    layout->addLayout(Column->Status.layout);

    // The form and name-style combos use activated, which fires only on a user choice. As a
    // result, the code setting them in the constructor, AccConParmsToForm or showPreferences
    // neither resets the font nor saves preferences.
    connect(OutputFormCombo, &QComboBox::activated, this, &TAccountContribForm::OutputFormComboChange);
    // currentIndexChanged also fires on changes made in code, so filling or setting this list
    // updates the return address too.
    connect(RetAddCombo, &QComboBox::currentIndexChanged, this, &TAccountContribForm::RetAddComboChange);
    connect(NameFormalityCombo, &QComboBox::activated, this, &TAccountContribForm::NameFormalityComboChange);
    connect(SaveOffsetsButton, &QPushButton::clicked, this, &TAccountContribForm::SaveOffsetsButtonClick);
    connect(EnvDefButton, &QPushButton::clicked, this, &TAccountContribForm::EnvDefButtonClick);
    connect(Column->Begin, &QPushButton::clicked, this, &TAccountContribForm::BeginPrintingButtonClick);
    // Connected directly; the bool SaveAccConParms returns is ignored here.
    connect(SaveParametersButton, &QPushButton::clicked, this, &TAccountContribForm::SaveAccConParms);
}

} // namespace qel::contributions
