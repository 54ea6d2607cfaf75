#pragma once

// A one-line status that never runs past its window: a text wider than the label is shown with its
// middle left out ("/home/office/…/Backup 2009.Zip"), so that both ends of a file's path stay in
// sight, and whole in the label's tool tip. text() stays the whole text.

#include <QLabel>

namespace qel::ui {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as the label shows it at its present width.
    QString shownText() const;

    // The label may be narrower than its text: the window keeps its width.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace qel::ui
