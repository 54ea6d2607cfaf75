// The smaller handlers of the print-names window's setup pages: the label printer and its
// label sizes, the printer font and the rotary copies.
#include "core/ProgramState.h"
#include "printing/names/PrintNamesModel.h"

#include "core/settings/tDymoInfo.h"
#include "printing/names/PrintNamesControls.h"

using namespace qel::core;

namespace qel::printing {

namespace {

// Turns a settings result into nothing on success and its message on failure.
std::optional<QString> saved(const SettingsResult& result)
{
    if (result)
        return std::nullopt;
    return result.message;
}

} // namespace

std::optional<QString> PrintNamesModel::DymoPrinterSaveButtonClick()
{
    // The address-label page's combo positions become the stored size and source, and an empty
    // combo gives -1. The printer name is cut to 40 characters.
    tDymoInfo& dymo = Program().GlobalDymoInfo;
    dymo.setAddressLabelSize(qint16(form_.itemIndex(pn::alLabelSizeCombo)));
    dymo.setAddressLabelSource(qint16(form_.itemIndex(pn::alLabelSourceCombo)));
    dymo.setLabelPrinterName(form_.editText(pn::alDymoPrinterNameLabel).left(40));
    return saved(dymo.SaveDymoInfo(Program().SystemDir));
}

std::optional<QString> PrintNamesModel::DymoBCSaveButtonClick()
{
    // Same as the address-label save, from the bar-code page's controls. Both saves write the one
    // shared label printer name.
    tDymoInfo& dymo = Program().GlobalDymoInfo;
    dymo.setBarCodeLabelSize(qint16(form_.itemIndex(pn::LabelSizeCombo)));
    dymo.setBarCodeLabelSource(qint16(form_.itemIndex(pn::LabelSourceCombo)));
    dymo.setLabelPrinterName(form_.editText(pn::DymoPrinterNameLabel).left(40));
    return saved(dymo.SaveDymoInfo(Program().SystemDir));
}

std::optional<QString> PrintNamesModel::SetLabelPrinter(const QString& printerName)
{
    // The name is shown on both pages after saving, even when the save reported a failure, since
    // it is read back from the in-memory settings.
    Program().GlobalDymoInfo.setLabelPrinterName(printerName.left(40));
    const std::optional<QString> message = saved(Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir));
    const QString name = Program().GlobalDymoInfo.LabelPrinterName();
    form_.setText(pn::DymoPrinterNameLabel, name);
    form_.setText(pn::alDymoPrinterNameLabel, name);
    return message;
}

void PrintNamesModel::TrackBarChange(int position)
{
    // Any track bar position is held between 1 and MaxRotaryCopies copies.
    rotaryCopies_ = qBound(1, position, MaxRotaryCopies);
}

} // namespace qel::printing
