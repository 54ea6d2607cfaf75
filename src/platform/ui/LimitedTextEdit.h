#pragma once

// A plain-text memo that stops typing and pasting at a number of characters. A longer text put in
// by the program is shown whole; it can be shortened but not lengthened.

#include <QPlainTextEdit>

namespace qel::ui {

class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    LimitedTextEdit(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still come in place of the selection.
    int room() const;

    int maxLength_;
};

} // namespace qel::ui
