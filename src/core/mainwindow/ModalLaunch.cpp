/*
 * Lets the caller change how ShowModal shows a dialog. A ModalShowOverride installs a show
 * function for its lifetime and restores the previous one when it ends, so overrides nest; with
 * none installed, exec runs.
 */
#include "core/mainwindow/ModalLaunch.h"

namespace {

ModalShow& currentShow()
{
    static ModalShow show;
    return show;
}

} // namespace

int ShowModal(QDialog& window)
{
    if (const ModalShow& show = currentShow())
        return show(window);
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
