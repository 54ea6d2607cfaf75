#pragma once

// The launch pattern of the main window's menu items: the window is created owned by the main
// window, held in its program-wide variable while it is up, shown modally and freed again.

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "platform/ui/ModalShow.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace qel::core {

template <class Form>
struct LaunchSteps {
    Form** variable = nullptr;                // the window's program-wide variable, if it has one
    std::function<void(Form&)> before;        // what the item sets on the window before it is shown
    std::function<void(Form&)> after;         // what the item reads back before the window is freed
    std::optional<TModuleCode> moduleAfter;   // the module code the item sets once the window is gone
};

// Runs the pattern on a window already created with its owner and returns the modal result. The
// variable points at the window only while it is up. When preparing or showing the window throws,
// the window is still freed, the variable cleared and the module code set.
template <class Form>
int LaunchModal(std::unique_ptr<Form> created, const LaunchSteps<Form>& steps = {})
{
    struct Release {
        const LaunchSteps<Form>& steps;
        ~Release()
        {
            if (steps.variable)
                *steps.variable = nullptr;
            if (steps.moduleAfter)
                Program().ActiveModule = *steps.moduleAfter;
        }
    } release{steps};
    // Declared after the guard, so that the window is gone before the guard runs.
    const std::unique_ptr<Form> window = std::move(created);
    if (steps.variable)
        *steps.variable = window.get();
    if (steps.before)
        steps.before(*window);
    const int result = qel::ui::showModal(*window);
    if (steps.after)
        steps.after(*window);
    return result;
}

} // namespace qel::core
