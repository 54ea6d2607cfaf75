#pragma once

#include <QDialog>

namespace qel::core {

// Help > About QEL.
class TAboutBox : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAboutBox)

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace qel::core
