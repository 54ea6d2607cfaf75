#pragma once

#include <QDialog>

// Help > About QEL.
class TAboutBox : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TAboutBox)

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
