#pragma once

// " Name options ": the eight name forms under "Use First Name" and "Use Goes By", each radio
// button captioned with the name it gives (rbFormalName chosen at start). The single envelope or
// label and the clipboard window both show it.

#include "members/envelopes/NameForms.h"

#include <QGroupBox>

#include <map>

class QRadioButton;
class QVBoxLayout;

namespace qel::members {

class NameOptionsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit NameOptionsBox(QWidget* parent = nullptr);

    void SetNames(const EnvelopeNames& names);
    QRadioButton* Option(NameForm form) const { return options_.at(form); }
    // The chosen form, nothing when another option outside the box is chosen.
    std::optional<NameForm> Chosen() const;
    // The caption of the chosen form.
    QString ChosenText() const;
    // Where a window adds its further options ("Use Label Text", "User defined").
    QVBoxLayout* ExtraColumn() const { return extra_; }

private:
    EnvelopeNames names_;
    std::map<NameForm, QRadioButton*> options_;
    QVBoxLayout* extra_ = nullptr;
};

} // namespace qel::members
