#pragma once

// A window whose set-up (FormShow) runs once, when it is first shown, and whose closing sequence
// (FormClose) runs on every way out: its buttons, Escape and the close box. Failures of the data
// are shown under the window's caption.

#include <QDialog>

#include <functional>

namespace qel::ui {

class ActivatedDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(ActivatedDialog)

public:
    virtual void FormShow() = 0;
    // False keeps the window open (a pending row could not be saved).
    virtual bool FormClose() { return true; }

protected:
    using QDialog::QDialog;

    // Runs an action; a failure of a table is shown and false returned.
    bool guarded(const std::function<void()>& action);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool shown_ = false;
};

} // namespace qel::ui
