#pragma once

// "Date Minder Preferences": the date kind the minder opens on and, per kind, how many days from
// today it lists. Kept in the shared preferences, so every workstation of the set minds the same.

#include "core/settings/TPreferences.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qel::modules {

class TDateFlagsPrefsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TDateFlagsPrefsForm)

public:
    explicit TDateFlagsPrefsForm(qel::core::TPreferences& preferences, QWidget* parent = nullptr);

    // Shows the values and the user-date captions as stored now.
    void FormActivate();
    // "&Save date minder prefs": stores the choices changed since they were shown and closes; a
    // failed save keeps the window open, and so does a choice another workstation changed and saved
    // meanwhile (it keeps the stored value, which the window then shows, beside the rest saved).
    bool SaveFlagsButtonClick();

    QComboBox* DefaultDateCombo = nullptr;
    std::array<QSpinBox*, 8> DaysEdits{};
    QPushButton* SaveFlagsButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    qel::core::TPreferences& preferences_;
    std::optional<qel::core::TPreferences> shown_;
    std::array<QLabel*, 8> captions_{};
};

} // namespace qel::modules
