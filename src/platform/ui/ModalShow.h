#pragma once

// Windows show their modal windows through showModal, so that tests can stand in for the user: an
// installed override receives the prepared window in place of exec().

#include <QDialog>

#include <functional>

namespace qel::ui {

using ModalShow = std::function<int(QDialog&)>;

// Shows the window modally (or hands it to the installed override) and returns its result. Keys
// typed while it opens land in it (OpeningKeys.h).
int showModal(QDialog& window);

// Installs a stand-in for exec() for its lifetime (tests); overrides nest.
class ModalShowOverride {
public:
    explicit ModalShowOverride(ModalShow show);
    ~ModalShowOverride();
    ModalShowOverride(const ModalShowOverride&) = delete;
    ModalShowOverride& operator=(const ModalShowOverride&) = delete;

private:
    ModalShow previous_;
};

} // namespace qel::ui
