/*
 * Builds the name tag settings dialog from the session's label-printer settings and writes the
 * choices back either to the session alone or, after the file is saved, to both. Each combo starts
 * at the stored number as its index, and copyInto stores each index back as that number, so list
 * order and stored values have to agree. copyInto is the one place that turns the widgets into
 * settings, and both buttons use it.
 */
#include "attendance/entry/TNameTagSetupForm.h"

#include "attendance/entry/NameTagLayout.h"
#include "core/ProgramState.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/PrinterChoice.h"
#include "platform/ui/FixedListCombo.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::widgets;
using namespace qel::members;

using qel::core::Program;
using qel::core::tDymoInfo;
using qel::ui::named;
using qel::ui::namedButton;

namespace qel::attendance {

TNameTagSetupForm::TNameTagSetupForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NameTagSetupForm"));
    setWindowTitle(Caption);
    // Only read here; the session settings change only when one of the two buttons is pressed.
    const tDymoInfo& info = Program().GlobalDymoInfo;
    NameToPrintCombo = qel::ui::fixedListCombo(this, "NameToPrintCombo", NameTagFormatNames, info.NameTagNameFormat());
    cbIncludeTitle = named(new QCheckBox(QStringLiteral("Include title with name"), this), "cbIncludeTitle");
    cbIncludeTitle->setChecked(info.NameTagIncludeTitle());
    cbPrintBorder = named(new QCheckBox(QStringLiteral("Print border on name tag"), this), "cbPrintBorder");
    cbPrintBorder->setChecked(info.NameTagPrintBorder());
    PrinterNameLabel = named(new QLabel(info.LabelPrinterName(), this), "PrinterNameLabel");
    PrinterNameLabel->setTextFormat(Qt::PlainText);
    LabelSizeCombo = qel::ui::fixedListCombo(this, "LabelSizeCombo", NameTagSizeNames, info.NameTagLabelSize());
    LabelSourceCombo = qel::ui::fixedListCombo(this, "LabelSourceCombo", AddressLabelSourceNames, info.NameTagLabelSource());
    GeneralUseCombo = qel::ui::fixedListCombo(this, "GeneralUseCombo", NameTagGeneralUseNames, info.NameTagGeneralUse());
    PrinterBox = new PrinterFontBox(this, QStringLiteral(" Label printer and font "));
    PrinterBox->SetFont(info.NameTagFont().ToFont(48));
    // After the box's own printer set-up: the label shows the printer now chosen.
    if (auto* select = PrinterBox->findChild<QPushButton*>(QStringLiteral("PrinterSelectButton")))
        connect(select, &QPushButton::clicked, this,
                [this] { PrinterNameLabel->setText(qel::report::currentPrinterName()); });

    SaveButton = namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save parameters as defaults"));
    SessionOnlyButton = namedButton(this, QStringLiteral("SessionOnlyButton"),
                                    QStringLiteral("Use selected parameters for this session only"));
    CancelButton = namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    connect(SaveButton, &QPushButton::clicked, this, &TNameTagSetupForm::SaveButtonClick);
    connect(SessionOnlyButton, &QPushButton::clicked, this, &TNameTagSetupForm::SessionOnlyButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Label printer:"), PrinterNameLabel);
    form->addRow(QStringLiteral("Name to print:"), NameToPrintCombo);
    form->addRow(QString(), cbIncludeTitle);
    form->addRow(QString(), cbPrintBorder);
    form->addRow(QStringLiteral("Label size:"), LabelSizeCombo);
    form->addRow(QStringLiteral("Label source:"), LabelSourceCombo);
    form->addRow(QStringLiteral("General use:"), GeneralUseCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(SessionOnlyButton);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PrinterBox);
    layout->addLayout(buttons);
}

void TNameTagSetupForm::showEvent(QShowEvent* event)
{
    // The box shows its printer before the window is shown.
    PrinterBox->ShowPrinter();
    QDialog::showEvent(event);
}

void TNameTagSetupForm::copyInto(tDymoInfo& info) const
{
    // The stored value is the list position: the third entry is stored as 2.
    info.setNameTagNameFormat(qint16(NameToPrintCombo->currentIndex()));
    info.setNameTagIncludeTitle(cbIncludeTitle->isChecked());
    info.setNameTagPrintBorder(cbPrintBorder->isChecked());
    // At most 40 characters are kept, so a 45-character printer name is stored as its first 40.
    info.setLabelPrinterName(qel::report::currentPrinterName().left(40));
    info.setNameTagLabelSize(qint16(LabelSizeCombo->currentIndex()));
    info.setNameTagLabelSource(qint16(LabelSourceCombo->currentIndex()));
    info.setNameTagGeneralUse(qint16(GeneralUseCombo->currentIndex()));
    qel::core::tFontSpec font = qel::core::tFontSpec::FromFont(PrinterBox->Font());
    // Only the bold, italic and underline bits survive; any other style bit of the chosen font is
    // cleared.
    font.Style &= quint8(qel::core::tFontSpec::fsBold | qel::core::tFontSpec::fsItalic | qel::core::tFontSpec::fsUnderline);
    info.setNameTagFont(font);
}

void TNameTagSetupForm::SaveButtonClick()
{
    // Works on a copy, so a failed save leaves the session's settings exactly as they were.
    tDymoInfo chosen = Program().GlobalDymoInfo;
    copyInto(chosen);
    const qel::core::SettingsResult saved = chosen.SaveDymoInfo(qel::core::Program().SystemDir);
    if (!saved) {
        qel::ui::prompts().error(Caption, saved.message);
        return;
    }
    // Reached only after the file was written, so the session and the file hold the same settings.
    Program().GlobalDymoInfo = chosen;
    accept();
}

void TNameTagSetupForm::SessionOnlyButtonClick()
{
    // Writes straight into the session's settings; the file is not touched.
    copyInto(Program().GlobalDymoInfo);
    accept();
}

} // namespace qel::attendance
