#pragma once

// An editable drop-down whose items come from a pick list. Typing completes from the list (the
// first item that starts with the typed text, without regard to case, its rest selected), so that
// "In" becomes "Inactive Member"; a text that is in no item stays as typed. Entering the box, by
// Tab or by a click, selects its whole text, so that typing replaces it. The drop-down list is
// wide enough for its longest item. While the list is down, typing still goes into the box, and
// Tab or Shift+Tab close the list, keep the box's text and move on. A box left shows its text from
// the start. The focus given back by the program selects nothing: the keys go on where they were.

#include <QComboBox>

namespace qel::ui {

class PickListComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit PickListComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    // A key that types a character into a box (not a shortcut, not an editing key).
    static bool typesCharacter(const QKeyEvent& key);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Types the key's character into the box and completes the text.
    void type(QKeyEvent* key);
};

} // namespace qel::ui
