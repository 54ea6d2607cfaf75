// The focus in the contribution entry window: what leaving and entering its boxes runs, and the
// colour of the area worked in.
#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/entry/ContribEntryColors.h"
#include "contributions/entry/SplitsGrid.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/settings/TLocalPreferences.h"
#include "widgets/DatasetGrid.h"
#include "widgets/RecordNavigator.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qel::contributions {

using namespace qel::core;
using qel::ui::prompts;

bool TEnterContribsForm::within(const QWidget* area, const QWidget* widget) const
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

void TEnterContribsForm::focusMoved(QWidget* old, QWidget* now)
{
    // A drop-down list, a message or another window took the focus: nothing was left.
    if (!now || now->window() != this)
        return;
    const auto left = [&](const QWidget* area) { return within(area, old) && !within(area, now); };
    const auto entered = [&](const QWidget* area) { return within(area, now) && !within(area, old); };
    if (left(DepositEdit))
        DepositEditExit();
    if (left(ConDateEdit))
        ConDateEditExit();
    if (left(CheckNumEdit))
        CheckNumEditExit();
    if (left(EnvNumEdit) || left(AddressToCombo))
        guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        });
    // Going to a button that asks or gives up settles nothing here: closing asks about a split typed
    // and not saved, aborting gives up what is being typed, a split's deletion asks about the
    // split as stored.
    if (left(ConGrid) && now != CloseButton && now != AbortButton && !within(SplitsNavigator, now))
        ConGridExit();
    if (entered(CheckNumEdit))
        CheckNumEditEnter();
    if (entered(ConGrid))
        ConGridEnter();

    QWidget* area = nullptr;
    for (QWidget* candidate : {static_cast<QWidget*>(EntryNotebook), static_cast<QWidget*>(DetailsGroup),
                               static_cast<QWidget*>(PrefsGroup), static_cast<QWidget*>(AllContribsList)})
        if (within(candidate, now))
            area = candidate;
    if (area == paintedArea_)
        return;
    if (paintedArea_)
        paintArea(paintedArea_, false);
    paintedArea_ = area;
    if (area)
        paintArea(area, true);
}

void TEnterContribsForm::paintArea(QWidget* area, bool entered)
{
    const auto color = entered ? ContribEntryColor(Program().GlobalLocalPreferences.ContribEntryColour()) : std::nullopt;
    if (!color) {
        area->setPalette(QPalette());
        area->setAutoFillBackground(false);
        return;
    }
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, *color);
    palette.setColor(QPalette::Button, *color);
    if (area == AllContribsList)
        palette.setColor(QPalette::Base, *color);
    area->setAutoFillBackground(true);
    area->setPalette(palette);
}

void TEnterContribsForm::ColorMenuClick(int code)
{
    Program().GlobalLocalPreferences.setContribEntryColour(quint8(code));
    const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir);
    if (!saved.ok)
        prompts().error(Caption, saved.message);
    paintArea(EntryNotebook, ContribEntryColor(code).has_value());
}

} // namespace qel::contributions
