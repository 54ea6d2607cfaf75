/*
 * RunModal calls the installed handler if there is one, and otherwise exec(). Each override saves
 * the previous handler and restores it when it is destroyed.
 */
#include "members/widgets/ModalRunner.h"

namespace {

ModalHandler& handler()
{
    static ModalHandler current;
    return current;
}

} // namespace

int RunModal(QDialog& dialog)
{
    if (handler())
        return handler()(dialog);
    return dialog.exec();
}

ModalRunnerOverride::ModalRunnerOverride(ModalHandler replacement) : previous_(std::move(handler()))
{
    handler() = std::move(replacement);
}

ModalRunnerOverride::~ModalRunnerOverride()
{
    handler() = std::move(previous_);
}
