#pragma once

// "User Field Names Definition": the eight captions of the user-defined person fields, kept in the
// preferences of the set. OK cuts each to 12 characters and saves the preferences file.

#include "core/settings/TPreferences.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qel::members {

class TUserFieldNamesEntryForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUserFieldNamesEntryForm)

public:
    static constexpr int HelpContext = 459;
    static constexpr int CaptionLength = 12;

    explicit TUserFieldNamesEntryForm(QWidget* parent = nullptr);

    // Stores the eight texts in GlobalPreferences and saves those changed since they were shown;
    // false (after telling the user) when the file could not be written, or when a caption changed
    // here was changed and saved elsewhere meanwhile (it keeps the stored text, which the boxes
    // then show; the others are saved).
    bool OKButtonClick();

    QLineEdit* User1Edit = nullptr;
    QLineEdit* User2Edit = nullptr;
    QLineEdit* User3Edit = nullptr;
    QLineEdit* User4Edit = nullptr;
    std::array<QLineEdit*, 4> UserDateEdits{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // The boxes in the stored order of the captions: User 1, User 2, User 3, User 4, User Date 1-4.
    std::array<QLineEdit*, 8> Boxes() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The captions in use into the boxes, as the ones shown.
    void ShowCaptions();

    std::optional<qel::core::TPreferences> shown_;
};

} // namespace qel::members
