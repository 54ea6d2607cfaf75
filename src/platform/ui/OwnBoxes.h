#pragma once

// Boxes a window fills and takes itself, not through a FieldBinder: a save the table refuses for
// another desk's change of their fields names them by the boxes' captions and puts the values as
// the boxes show them, as it does for bound boxes.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace qel::db {
class Table;
}

namespace qel::ui {

struct OwnBox {
    QString field;
    QPointer<const QWidget> box;
    // A value (never an empty one) as the box shows it; none: by the field's type.
    std::function<QString(const QVariant& value)> words = {};
};

// For as long as `owner` lasts.
void showInOwnBoxes(db::Table& table, const QObject& owner, QList<OwnBox> boxes);

} // namespace qel::ui
