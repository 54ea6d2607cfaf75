#pragma once

// "Envelope Print Definition": asked before a run of envelopes: with or without the return
// address, fed one at a time or continuously.

#include <QDialog>

class QRadioButton;

namespace qel::members {

class TEnvelopePrintDefinition : public QDialog {
    Q_OBJECT
public:
    explicit TEnvelopePrintDefinition(QWidget* parent = nullptr);

    // Ticks the return-address choice from the envelope layout.
    void FormActivate();
    void EnvDefButtonClick();

    bool UseReturnAddress() const;
    bool SingleFeed() const;

    QRadioButton* rbNoRetAdd = nullptr;
    QRadioButton* rbUseRetAdd = nullptr;
    QRadioButton* rbSingle = nullptr;
    QRadioButton* rbContinuous = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qel::members
