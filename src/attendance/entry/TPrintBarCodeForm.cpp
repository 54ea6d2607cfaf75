/*
 * A dialog that prints one bar-code label for a given name line and ID, and that can save the
 * bar-code label size, source and printer into the label-printer settings. The combos start at the
 * session's stored values. Save settings writes the file first and then the session. Print draws
 * with the chosen size on a page of the saved size and hands the result to PrintLabel.
 */
#include "attendance/entry/TPrintBarCodeForm.h"

#include "attendance/entry/NameTagLayout.h"
#include "core/ProgramState.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/IdBarCodeLabel.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/FixedListCombo.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::widgets;
using namespace qel::members;

using qel::core::Program;
using qel::ui::named;
using qel::ui::namedButton;

namespace qel::attendance {

namespace {

AddressLabelSize labelSizeAt(int index)
{
    // Index 1 gives OneEighthByThreeHalf; every other index, including 0, 5 or -1 from a combo
    // with nothing selected, gives ThreeQuarterByTwo.
    return index == 1 ? AddressLabelSize::OneEighthByThreeHalf : AddressLabelSize::ThreeQuarterByTwo;
}

} // namespace

TPrintBarCodeForm::TPrintBarCodeForm(const QString& nameLine, qint32 indivId, QWidget* parent)
    : QDialog(parent)
    , nameLine_(nameLine)
    , indivId_(indivId)
{
    setObjectName(QStringLiteral("PrintBarCodeForm"));
    setWindowTitle(Caption);
    NTPLabel = named(new QLabel(nameLine, this), "NTPLabel");
    NTPLabel->setTextFormat(Qt::PlainText);
    QFont bold = NTPLabel->font();
    bold.setBold(true);
    NTPLabel->setFont(bold);
    LabelSizeCombo = qel::ui::fixedListCombo(this, "LabelSizeCombo", AddressLabelSizeNames, Program().GlobalDymoInfo.BarCodeLabelSize());
    LabelSourceCombo = qel::ui::fixedListCombo(this, "LabelSourceCombo", AddressLabelSourceNames, Program().GlobalDymoInfo.BarCodeLabelSource());
    PrinterNameLabel = named(new QLabel(Program().GlobalDymoInfo.LabelPrinterName(), this), "PrinterNameLabel");
    PrinterNameLabel->setTextFormat(Qt::PlainText);
    PrinterBox = new PrinterFontBox(this, QStringLiteral(" Printer "), QStringLiteral("&Select"), false);
    SaveButton = namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("Save settings"));
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print bar code"));
    // Being the default button, Enter anywhere in the dialog prints.
    PrintButton->setDefault(true);
    auto* cancel = namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    connect(SaveButton, &QPushButton::clicked, this, &TPrintBarCodeForm::SaveButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TPrintBarCodeForm::PrintButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), NTPLabel);
    form->addRow(QStringLiteral("Label printer:"), PrinterNameLabel);
    form->addRow(QStringLiteral("Label size:"), LabelSizeCombo);
    form->addRow(QStringLiteral("Label source:"), LabelSourceCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PrinterBox);
    layout->addLayout(buttons);
}

void TPrintBarCodeForm::showEvent(QShowEvent* event)
{
    PrinterBox->ShowPrinter();
    QDialog::showEvent(event);
    // Focus is set after the base show, so the print button holds it once the window is up.
    PrintButton->setFocus();
}

void TPrintBarCodeForm::SaveButtonClick()
{
    qel::core::tDymoInfo chosen = Program().GlobalDymoInfo;
    // At most 40 characters of the current printer name are kept.
    chosen.setLabelPrinterName(qel::report::currentPrinterName().left(40));
    chosen.setBarCodeLabelSize(qint16(LabelSizeCombo->currentIndex()));
    chosen.setBarCodeLabelSource(qint16(LabelSourceCombo->currentIndex()));
    // The file is written first; on failure the error is shown and neither the session settings
    // nor the label change.
    const qel::core::SettingsResult saved = chosen.SaveDymoInfo(qel::core::Program().SystemDir);
    if (!saved) {
        qel::ui::prompts().error(Caption, saved.message);
        return;
    }
    Program().GlobalDymoInfo = chosen;
    // The label then shows the printer just saved, which can differ from the one shown when the
    // window opened.
    PrinterNameLabel->setText(Program().GlobalDymoInfo.LabelPrinterName());
}

void TPrintBarCodeForm::PrintButtonClick()
{
    // Checks the session's stored printer name, not the printer chosen in the box; a name of only
    // spaces counts as none.
    if (Program().GlobalDymoInfo.LabelPrinterName().trimmed().isEmpty()) {
        qel::ui::prompts().information(Caption, QString::fromLatin1(NoLabelPrinterText));
        return;
    }
    // The stock and roll are the saved ones; the size chosen here only places the lines.
    const int savedSize = Program().GlobalDymoInfo.BarCodeLabelSize();
    qel::report::ReportCanvas canvas(AddressLabelPage(labelSizeAt(savedSize)));
    DrawIdBarCodeLabel(canvas, labelSizeAt(LabelSizeCombo->currentIndex()), nameLine_, indivId_);
    // When PrintLabel is unset, nothing is sent, yet the dialog still closes with accept.
    if (PrintLabel)
        PrintLabel(canvas.document(), LabelPrinterChoice(Program().GlobalDymoInfo, savedSize, Program().GlobalDymoInfo.BarCodeLabelSource()));
    accept();
}

} // namespace qel::attendance
