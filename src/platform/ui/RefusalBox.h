#pragma once

// The box that refuses what the user was typing: a change another workstation saved first, a key
// the server could not take, a value its field cannot hold. It comes up while the keys are still
// coming, so typing cannot answer it: a key that reaches it is dropped (a letter or a space never
// presses its OK, and nothing typed meanwhile lands in the window below). Once the keyboard has
// rested for a moment, Enter or Escape close it as any message; its OK takes a click at any time.
// The same box asks a question before something that cannot be taken back, raised while typing:
// Yes and No, where a rested Enter or Escape answer No.

#include <QElapsedTimer>
#include <QMessageBox>

namespace qel::ui {

class RefusalBox : public QMessageBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RefusalBox)

public:
    // How long no key may have come (since the box came up) before Enter or Escape answer it.
    static constexpr qint64 TypingPauseMs = 1000;

    enum class Offers { Ok, YesNo };

    RefusalBox(const QString& caption, const QString& text, QWidget* owner, Offers offers = Offers::Ok);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QElapsedTimer sinceLastKey_;
};

} // namespace qel::ui
