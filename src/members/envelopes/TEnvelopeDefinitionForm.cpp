/*
 * Edits the envelope layout held in Program().GlobalEnvDef. Each time the window is shown, it
 * reads the layout from its file in SystemDir and fills the controls. Each user change (a combo
 * choice, the checkbox, leaving a position box, a chosen font) goes straight into GlobalEnvDef,
 * and only "&Save" writes GlobalEnvDef back to the file. "&Get defaults" puts defaults into memory
 * and shows them. The test envelope is drawn from a copy of the in-memory layout, so unsaved
 * changes appear on paper.
 */
#include "members/envelopes/TEnvelopeDefinitionForm.h"

#include "core/ProgramState.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/DestinationGroup.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/FontCaption.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The font rows of the window, top to bottom.
enum class FontChoice { ReturnName, ReturnAddress, Delivery };

// Reads the font of one row; any value other than the two return rows gives the delivery font.
tFontSpec storedFont(FontChoice which)
{
    switch (which) {
    case FontChoice::ReturnName: return Program().GlobalEnvDef.ReturnNameFont();
    case FontChoice::ReturnAddress: return Program().GlobalEnvDef.ReturnAddressFont();
    default: return Program().GlobalEnvDef.DeliveryFont();
    }
}

// Writes one row's font into GlobalEnvDef only; nothing is written to the file here.
void storeFont(FontChoice which, const tFontSpec& font)
{
    switch (which) {
    case FontChoice::ReturnName: Program().GlobalEnvDef.setReturnNameFont(font); break;
    case FontChoice::ReturnAddress: Program().GlobalEnvDef.setReturnAddressFont(font); break;
    default: Program().GlobalEnvDef.setDeliveryFont(font); break;
    }
}

qel::ui::InchEdit* positionEdit(QWidget* parent, const char* name)
{
    // The limits are 0 to 99.99 inches with two decimals. The validator accepts "7", "12.5",
    // "3,25", an empty box and a lone point, but not "123" or "1.234".
    auto* edit = named(new qel::ui::InchEdit(qel::ui::InchLimits{0.0, 99.99, 2}, parent), name);
    // "##.##": inches with at most two decimals; a decimal comma is taken as the point.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}([.,]\\d{0,2})?")), edit));
    edit->setMaximumWidth(80);
    return edit;
}

// The inches a position box holds; one emptied (or left at a lone point) keeps `stored`, shown again.
double typedInches(qel::ui::InchEdit* box, double stored)
{
    // Example: the box is cleared while ReturnTop is 0.75. inches() is empty, so the box is set
    // back to 0.75 and 0.75 is stored again.
    if (const std::optional<double> typed = box->inches())
        return *typed;
    box->setInches(stored);
    return stored;
}

void warnIfFailed(const SettingsResult& result)
{
    // Only the message text is checked: a result with an empty message shows nothing, whatever its
    // outcome.
    if (!result.message.isEmpty())
        qel::ui::prompts().warning(TEnvelopeDefinitionForm::Caption, result.message);
}

} // namespace

TEnvelopeDefinitionForm::TEnvelopeDefinitionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EnvelopeDefinitionForm"));
    setWindowTitle(Caption);

    FeedPositionCombo = named(new QComboBox(this), "FeedPositionCombo");
    FeedPositionCombo->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    OrientationCombo = named(new QComboBox(this), "OrientationCombo");
    OrientationCombo->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    cbPrintRetAdd = named(new QCheckBox(QStringLiteral("Print Return Address"), this), "cbPrintRetAdd");
    RetTopEdit = positionEdit(this, "RetTopEdit");
    RetLeftEdit = positionEdit(this, "RetLeftEdit");
    DelTopEdit = positionEdit(this, "DelTopEdit");
    DelLeftEdit = positionEdit(this, "DelLeftEdit");
    ReturnNameFontEdit = named(new QLineEdit(this), "ReturnNameFontEdit");
    ReturnAddressFontEdit = named(new QLineEdit(this), "ReturnAddressFontEdit");
    DeliveryFontEdit = named(new QLineEdit(this), "DeliveryFontEdit");
    // The font boxes are read-only: fonts change only through the Select font buttons, which
    // refresh the box text from GlobalEnvDef.
    for (QLineEdit* box : {ReturnNameFontEdit, ReturnAddressFontEdit, DeliveryFontEdit}) {
        box->setReadOnly(true);
        box->setMinimumWidth(240);
    }
    Destination = new DestinationGroup(this);
    // Printer is the starting destination each time the window is built.
    Destination->Choose(DestinationGroup::Choice::Printer);

    auto* feed = new QFormLayout;
    feed->addRow(QStringLiteral("Feed Position"), FeedPositionCombo);
    feed->addRow(QStringLiteral("Orientation"), OrientationCombo);
    feed->addRow(QString(), cbPrintRetAdd);

    auto* positions = new QGroupBox(QStringLiteral(" Positions (inches) "), this);
    auto* grid = new QGridLayout(positions);
    grid->addWidget(new QLabel(QStringLiteral("Return address from top"), positions), 0, 0);
    grid->addWidget(RetTopEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("from left"), positions), 0, 2);
    grid->addWidget(RetLeftEdit, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Delivery address from top"), positions), 1, 0);
    grid->addWidget(DelTopEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("from left"), positions), 1, 2);
    grid->addWidget(DelLeftEdit, 1, 3);

    auto* fonts = new QGroupBox(QStringLiteral(" Fonts "), this);
    auto* fontGrid = new QGridLayout(fonts);
    // Row order must match FontChoice. ChooseFont casts the row index to that enum, so row 0 is
    // the return name, row 1 the return address and row 2 the delivery address.
    const struct {
        const char* label;
        QLineEdit* box;
        const char* button;
    } fontRows[] = {{"Return name", ReturnNameFontEdit, "SelectReturnNameFontButton"},
                    {"Return address", ReturnAddressFontEdit, "ReturnAddressFontButton"},
                    {"Delivery address", DeliveryFontEdit, "DeliveryFontSelectButton"}};
    for (int row = 0; row < 3; ++row) {
        fontGrid->addWidget(new QLabel(QLatin1String(fontRows[row].label), fonts), row, 0);
        fontGrid->addWidget(fontRows[row].box, row, 1);
        QPushButton* select = namedButton(fonts, QLatin1String(fontRows[row].button), QStringLiteral("Select font"));
        fontGrid->addWidget(select, row, 2);
        connect(select, &QPushButton::clicked, this, [this, row] { ChooseFont(row); });
    }

    QPushButton* save = namedButton(this, QStringLiteral("EnvOKButton"), QStringLiteral("&Save"));
    QPushButton* defaults = namedButton(this, QStringLiteral("ReturnToDefaultsButton"), QStringLiteral("&Get defaults"));
    QPushButton* test = namedButton(this, QStringLiteral("PrintTestButton"), QStringLiteral("Print test envelope"));
    QPushButton* printer = namedButton(this, QStringLiteral("SelectPrinterButton"), QStringLiteral("Select Printer"));
    connect(save, &QPushButton::clicked, this, &TEnvelopeDefinitionForm::EnvOKButtonClick);
    connect(defaults, &QPushButton::clicked, this, &TEnvelopeDefinitionForm::ReturnToDefaultsButtonClick);
    connect(test, &QPushButton::clicked, this, &TEnvelopeDefinitionForm::PrintTestButtonClick);
    connect(printer, &QPushButton::clicked, this, &TEnvelopeDefinitionForm::SelectPrinterButtonClick);

    // activated fires only on a user's choice, not on setCurrentIndex, so ShowLayout can set these
    // combos without writing back. The checkbox's toggled does fire on setChecked, which is why it
    // needs showing_.
    connect(FeedPositionCombo, &QComboBox::activated, this, &TEnvelopeDefinitionForm::FeedPositionComboChange);
    connect(OrientationCombo, &QComboBox::activated, this, &TEnvelopeDefinitionForm::OrientationComboChange);
    connect(cbPrintRetAdd, &QCheckBox::toggled, this, &TEnvelopeDefinitionForm::cbPrintRetAddClick);
    for (QLineEdit* edit : {RetTopEdit, RetLeftEdit, DelTopEdit, DelLeftEdit})
        connect(edit, &QLineEdit::editingFinished, this, &TEnvelopeDefinitionForm::PositionEditsAfterExit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    qel::ui::HelpAndCloseRow closeRow = qel::ui::closeAloneRow();
    // Close rejects the dialog rather than accepting it.
    closeRow.closeRole = qel::ui::CloseRole::Reject;
    qel::ui::addHelpAndClose(*this, *buttons, {}, closeRow);
    auto* printing = new QHBoxLayout;
    printing->addWidget(test);
    printing->addWidget(Destination);
    printing->addWidget(printer);
    printing->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(feed);
    layout->addWidget(positions);
    layout->addWidget(fonts);
    layout->addLayout(printing);
    layout->addLayout(buttons);
}

void TEnvelopeDefinitionForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class handles the event first, then the layout is reread; this happens on every
    // show, not only the first.
    ShowEnvDefs();
}

QString TEnvelopeDefinitionForm::FontText(const tFontSpec& font)
{
    // Each style flag is tested by its own bit, so any mix of bold, italic and underline reaches
    // the caption.
    return qel::ui::FontCaption(font.Name, font.PointSize, font.Style & tFontSpec::fsBold,
                                font.Style & tFontSpec::fsItalic, font.Style & tFontSpec::fsUnderline);
}

void TEnvelopeDefinitionForm::ShowEnvDefs()
{
    // A failed read gives only a warning; the controls then show whatever GlobalEnvDef holds.
    warnIfFailed(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));
    ShowLayout();
}

void TEnvelopeDefinitionForm::ShowLayout()
{
    // While showing_ is set, cbPrintRetAddClick ignores the toggled signal that setChecked raises,
    // so filling the checkbox does not store it again.
    showing_ = true;
    // Stored feed positions above 2 show as the last entry, Right; for example, 4 gives index 2.
    FeedPositionCombo->setCurrentIndex(qMin<int>(Program().GlobalEnvDef.FeedPosition(), 2));
    // Any orientation other than portrait shows as Landscape.
    OrientationCombo->setCurrentIndex(Program().GlobalEnvDef.Orientation() == tEnvDef::orPortrait ? 0 : 1);
    cbPrintRetAdd->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
    showing_ = false;
    ShowPositions();
    ShowFonts();
}

void TEnvelopeDefinitionForm::ShowPositions()
{
    RetTopEdit->setInches(Program().GlobalEnvDef.ReturnTop());
    RetLeftEdit->setInches(Program().GlobalEnvDef.ReturnLeft());
    DelTopEdit->setInches(Program().GlobalEnvDef.DeliveryTop());
    DelLeftEdit->setInches(Program().GlobalEnvDef.DeliveryLeft());
}

void TEnvelopeDefinitionForm::ShowFonts()
{
    ReturnNameFontEdit->setText(FontText(Program().GlobalEnvDef.ReturnNameFont()));
    ReturnAddressFontEdit->setText(FontText(Program().GlobalEnvDef.ReturnAddressFont()));
    DeliveryFontEdit->setText(FontText(Program().GlobalEnvDef.DeliveryFont()));
}

void TEnvelopeDefinitionForm::FeedPositionComboChange()
{
    const int index = FeedPositionCombo->currentIndex();
    // No selection (index -1) falls back to center. ShowPositions follows so that the boxes show
    // the positions GlobalEnvDef holds after the feed position is applied.
    Program().GlobalEnvDef.ApplyFeedPosition(index < 0 ? tEnvDef::fpCenter : tEnvDef::FeedPositionValue(index));
    ShowPositions();
}

void TEnvelopeDefinitionForm::OrientationComboChange()
{
    // Index 0 stores portrait; any other index stores landscape.
    Program().GlobalEnvDef.setOrientation(OrientationCombo->currentIndex() == 0 ? tEnvDef::orPortrait : tEnvDef::orLandscape);
}

void TEnvelopeDefinitionForm::cbPrintRetAddClick()
{
    if (!showing_)
        Program().GlobalEnvDef.setPrintReturnAddress(cbPrintRetAdd->isChecked());
}

void TEnvelopeDefinitionForm::PositionEditsAfterExit()
{
    // Each box is read against its current stored value, which is kept when the box holds no
    // number.
    Program().GlobalEnvDef.setReturnTop(typedInches(RetTopEdit, Program().GlobalEnvDef.ReturnTop()));
    Program().GlobalEnvDef.setReturnLeft(typedInches(RetLeftEdit, Program().GlobalEnvDef.ReturnLeft()));
    Program().GlobalEnvDef.setDeliveryTop(typedInches(DelTopEdit, Program().GlobalEnvDef.DeliveryTop()));
    Program().GlobalEnvDef.setDeliveryLeft(typedInches(DelLeftEdit, Program().GlobalEnvDef.DeliveryLeft()));
}

void TEnvelopeDefinitionForm::EnvOKButtonClick()
{
    // Stores the position boxes first, so the file holds what the boxes show whether or not
    // editingFinished has fired.
    PositionEditsAfterExit();
    const SettingsResult result = Program().GlobalEnvDef.SaveEnvDef(Program().SystemDir);
    // Only a failed save is reported, as an error.
    if (!result)
        qel::ui::prompts().error(Caption, result.message);
}

void TEnvelopeDefinitionForm::ReturnToDefaultsButtonClick()
{
    // Shown only: "&Save" writes them.
    Program().GlobalEnvDef.FillDefaults();
    ShowLayout();
}

void TEnvelopeDefinitionForm::PrintTestButtonClick()
{
    PositionEditsAfterExit();
    // This is a copy of the in-memory layout, unsaved changes included. The drawing lambda holds
    // it by reference, so the drawing has to happen before this method returns.
    const tEnvDef layout = Program().GlobalEnvDef;
    Destination->Run({.caption = Caption, .title = QStringLiteral("Test envelope"), .page = EnvelopePage(layout)},
                     [&layout](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                         DrawTestEnvelope(canvas, layout);
                     });
}

void TEnvelopeDefinitionForm::SelectPrinterButtonClick()
{
    // Chooses the printer for the session; the envelope layout is not touched.
    qel::report::choosePrinterForSession(this);
}

void TEnvelopeDefinitionForm::ChooseFont(int which)
{
    const auto choice = static_cast<FontChoice>(which);
    bool ok = false;
    // The dialog opens on the font stored in GlobalEnvDef, not on the box text.
    const QFont font = QFontDialog::getFont(&ok, storedFont(choice).ToFont(), this, QStringLiteral("Select font"));
    // Cancelling leaves GlobalEnvDef and the boxes as they were.
    if (!ok)
        return;
    const tFontSpec chosen = tFontSpec::FromFont(font);
    storeFont(choice, chosen);
    ShowFonts();
}

} // namespace qel::members
