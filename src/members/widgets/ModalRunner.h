#pragma once

// The windows of the membership records open their modal windows through RunModal, so that tests
// can stand in for the user: an override receives the prepared window in place of exec().

#include <QDialog>

#include <functional>

using ModalHandler = std::function<int(QDialog&)>;

// Shows the window modally (or hands it to the installed override) and returns its result.
int RunModal(QDialog& dialog);

// Installs a replacement for exec() for its lifetime; overrides nest.
class ModalRunnerOverride {
public:
    explicit ModalRunnerOverride(ModalHandler handler);
    ~ModalRunnerOverride();
    ModalRunnerOverride(const ModalRunnerOverride&) = delete;
    ModalRunnerOverride& operator=(const ModalRunnerOverride&) = delete;

private:
    ModalHandler previous_;
};
