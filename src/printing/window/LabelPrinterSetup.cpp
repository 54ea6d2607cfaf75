// The smaller handlers of the print-names window's setup pages: the label printer and its
// label sizes, the printer font and the rotary copies.
#include "printing/window/PrintNamesModel.h"

#include "core/settings/tDymoInfo.h"

using namespace qel::core;

namespace {

// Turns a save result into the handlers' answer. A successful save gives no value; a failed one
// gives its message for the caller to show.
std::optional<QString> saved(const SettingsResult& result)
{
    if (result)
        return std::nullopt;
    return result.message;
}

} // namespace

std::optional<QString> PrintNamesModel::DymoPrinterSaveButtonClick()
{
    // Both save handlers write into the one global Dymo settings object. Combo indexes are stored
    // as qint16, and the printer name is cut to 40 characters.
    tDymoInfo& dymo = GlobalDymoInfo;
    dymo.setAddressLabelSize(qint16(form_.itemIndex(QStringLiteral("alLabelSizeCombo"))));
    dymo.setAddressLabelSource(qint16(form_.itemIndex(QStringLiteral("alLabelSourceCombo"))));
    dymo.setLabelPrinterName(form_.editText(QStringLiteral("alDymoPrinterNameLabel")).left(40));
    return saved(dymo.SaveDymoInfo());
}

std::optional<QString> PrintNamesModel::DymoBCSaveButtonClick()
{
    tDymoInfo& dymo = GlobalDymoInfo;
    dymo.setBarCodeLabelSize(qint16(form_.itemIndex(QStringLiteral("LabelSizeCombo"))));
    dymo.setBarCodeLabelSource(qint16(form_.itemIndex(QStringLiteral("LabelSourceCombo"))));
    // Both pages share one label printer name, so saving either page overwrites the name the other
    // page set.
    dymo.setLabelPrinterName(form_.editText(QStringLiteral("DymoPrinterNameLabel")).left(40));
    return saved(dymo.SaveDymoInfo());
}

std::optional<QString> PrintNamesModel::SetLabelPrinter(const QString& printerName)
{
    GlobalDymoInfo.setLabelPrinterName(printerName.left(40));
    const std::optional<QString> message = saved(GlobalDymoInfo.SaveDymoInfo());
    // The name is read back from the settings after the save and shown on both setup pages. This
    // keeps the two pages in agreement even when the save returned a message.
    const QString name = GlobalDymoInfo.LabelPrinterName();
    form_.setText(QStringLiteral("DymoPrinterNameLabel"), name);
    form_.setText(QStringLiteral("alDymoPrinterNameLabel"), name);
    return message;
}

void PrintNamesModel::TrackBarChange(int position)
{
    // Clamps the slider position to 1..MaxRotaryCopies, so a position of 0 or below gives 1 copy.
    rotaryCopies_ = qBound(1, position, MaxRotaryCopies);
}
