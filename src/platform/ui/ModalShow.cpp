/*
 * showModal hands the window to the function in currentShow() when one is set, and otherwise runs
 * exec() while OpeningKeys holds early keys. ModalShowOverride swaps its function in and puts the
 * previous one back on destruction, so nested overrides unwind in reverse order.
 */
#include "platform/ui/ModalShow.h"

#include "platform/ui/OpeningKeys.h"
#include "platform/text/ProcessState.h"

#include <utility>

namespace qel::ui {

namespace {

ModalShow& currentShow()
{
    static ModalShow show;
    return show;
}

// The reset clears any override; the second function reports one still installed.
const qel::text::ProcessState modalShowState("ui::ModalShowOverride", [] { currentShow() = {}; }, [] {
    return currentShow() ? std::optional<QString>(QStringLiteral("a stand-in for exec() installed by a scope that has not ended"))
                         : std::nullopt;
});

} // namespace

int showModal(QDialog& window)
{
    if (const ModalShow& show = currentShow())
        return show(window);
    // Lives exactly as long as exec() runs, so its filters go when the window returns.
    const OpeningKeys typedMeanwhile(window);
    return window.exec();
}

ModalShowOverride::ModalShowOverride(ModalShow show)
    : previous_(std::exchange(currentShow(), std::move(show)))
{
}

ModalShowOverride::~ModalShowOverride()
{
    currentShow() = std::move(previous_);
}

} // namespace qel::ui
