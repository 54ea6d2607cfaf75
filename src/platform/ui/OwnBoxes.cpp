/*
 * Maps each listed field's index to its box and registers with the table a "box" showing that
 * lasts as long as owner. One function gives a field's caption and the other its value in words.
 * Unlisted fields, deleted boxes, null values or boxes without words give nullopt, which leaves
 * the table's own wording.
 */
#include "platform/ui/OwnBoxes.h"

#include "platform/db/Table.h"
#include "platform/ui/BoxCaption.h"

namespace qel::ui {

void showInOwnBoxes(db::Table& table, const QObject& owner, QList<OwnBox> boxes)
{
    QHash<int, OwnBox> byField;
    for (OwnBox& box : boxes)
        byField.insert(table.requireField(box.field), std::move(box));
    // Captures a copy of the map; a null QPointer means the box has been destroyed.
    const auto shownIn = [byField](int field) -> const OwnBox* {
        const auto it = byField.constFind(field);
        return it != byField.constEnd() && it->box ? &it.value() : nullptr;
    };
    table.addFieldShowing(owner, {QStringLiteral("box"),
                                  [shownIn](int field) -> std::optional<QString> {
                                      const OwnBox* box = shownIn(field);
                                      if (!box)
                                          return std::nullopt;
                                      const QString caption = boxCaption(box->box);
                                      // A box with no caption is named by its field name.
                                      return caption.isEmpty() ? box->field : caption;
                                  },
                                  [shownIn](int field, const QVariant& value) -> std::optional<QString> {
                                      const OwnBox* box = shownIn(field);
                                      if (!box || !box->words || value.isNull())
                                          return std::nullopt;
                                      return box->words(value);
                                  }});
}

} // namespace qel::ui
