/*
 * Builds the print-names window's controls, loads a defaulted print-parameter record into them and
 * starts with "Printer" chosen and disk output barred. It also bounds the starting-label and
 * list-column boxes, ticks the ASCII export fields and moves the label offsets between their boxes
 * and the workstation preferences. All state lives in form_, startingLabelMax_ and
 * dymoPanelShown_, plus the preferences reached through Program().
 */
#include "printing/names/PrintNamesModel.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/ui/InchEdit.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/outputs/Exports.h"
#include "printing/params/tPrintParms.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

// Label offsets and the tab space: inches to four places, typed and shown as every inch box does.
QString PrintNamesModel::inchesText(double value)
{
    return qel::ui::InchesText(value, 4, 0);
}

PrintNamesModel::PrintNamesModel()
{
    addControls();
    addSelectionControls();
    // A record with its defaults set goes through PrintParmsToForm, so the controls start from the
    // same values a fresh record holds rather than from the first values given in addControls.
    tPrintParms design;
    design.SetDefaults();
    PrintParmsToForm(design);
    // Value 0 is the first button of the Destination group, "Printer". The NoDisk rule then keeps
    // "Disk" unavailable until an output form's own rule runs.
    form_.setGroupValue(pn::Destination, 0);
    applyDestinationRule(DestinationRule::NoDisk);
}

void PrintNamesModel::labelStockChosen(int lastLabel)
{
    dymoPanelShown_ = false;
    // The box is only lowered, never raised: with "25" typed, choosing 2-up stock rewrites it to
    // "20", while choosing 3-up later leaves "20" as it is.
    startingLabelMax_ = lastLabel;
    if (form_.editText(pn::StartingLabelEdit).toInt() > lastLabel)
        form_.setText(pn::StartingLabelEdit, QString::number(lastLabel));
}

int PrintNamesModel::StartingLabel() const
{
    // toInt gives 0 for text that is no number, so an empty or bad box reads as label 1; "45" on
    // 2-up stock reads as 20.
    return std::clamp(form_.editText(pn::StartingLabelEdit).trimmed().toInt(), 1, startingLabelMax_);
}

QList<int> PrintNamesModel::AsciiFields() const
{
    QList<int> fields;
    for (int field = 0; field < AsciiFieldCount; ++field)
        if (form_.checked(AsciiFieldButton(field)))
            fields << field;
    return fields;
}

void PrintNamesModel::tickAsciiFields(bool ticked)
{
    for (int field = 0; field < AsciiFieldCount; ++field)
        form_.setChecked(AsciiFieldButton(field), ticked);
}

int PrintNamesModel::ListColumns() const
{
    // The same reading as StartingLabel: "0" or bad text gives 1 column, "7" gives 3.
    return std::clamp(form_.editText(pn::ListColumnsEdit).trimmed().toInt(), 1, 3);
}

std::optional<QString> PrintNamesModel::SaveOffsets()
{
    double offsets[2] = {};
    const QString edits[2] = {pn::FromTopEdit, pn::FromLeftEdit};
    // Both texts are parsed before anything is stored, so a bad left offset leaves the stored top
    // offset unchanged too.
    for (int i = 0; i < 2; ++i) {
        const QString text = form_.editText(edits[i]);
        const std::optional<double> offset = qel::ui::ParseInches(text);
        if (!offset)
            return QStringLiteral("'%1' is not a valid floating point value").arg(text);
        offsets[i] = *offset;
    }
    Program().GlobalLocalPreferences.setLabelOffsetTop(offsets[0]);
    Program().GlobalLocalPreferences.setLabelOffsetLeft(offsets[1]);
    // The offsets are already set in memory at this point, so a failed file write still leaves
    // them in force for this session.
    if (const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir); !saved)
        return saved.message;
    return std::nullopt;
}

void PrintNamesModel::ShowLabelOffsets()
{
    form_.setText(pn::FromTopEdit, inchesText(Program().GlobalLocalPreferences.LabelOffsetTop()));
    form_.setText(pn::FromLeftEdit, inchesText(Program().GlobalLocalPreferences.LabelOffsetLeft()));
}

} // namespace qel::printing
