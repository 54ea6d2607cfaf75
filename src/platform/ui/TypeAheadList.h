#pragma once

// A plain list whose typing picks the first item the whole typed text begins, in any case, or no
// item at all: "smithy" typed never leaves "smith" chosen. Keys typed within the desktop's
// type-ahead interval make one text.

#include <QElapsedTimer>
#include <QListWidget>

namespace qel::ui {

class TypeAheadList : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY(TypeAheadList)

public:
    explicit TypeAheadList(QWidget* parent = nullptr) : QListWidget(parent) {}

    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    QElapsedTimer sinceKey_;
};

} // namespace qel::ui
