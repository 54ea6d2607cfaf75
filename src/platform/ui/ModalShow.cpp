#include "platform/ui/ModalShow.h"

#include "platform/ui/OpeningKeys.h"

#include <utility>

namespace qel::ui {

namespace {

ModalShow& currentShow()
{
    static ModalShow show;
    return show;
}

} // namespace

int showModal(QDialog& window)
{
    if (const ModalShow& show = currentShow())
        return show(window);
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
