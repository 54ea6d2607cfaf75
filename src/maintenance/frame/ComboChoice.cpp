/*
 * Finds the item a typed combo-box text names, or refuses that text with a message that lists
 * every item.
 */
#include "maintenance/frame/ComboChoice.h"

#include "core/rules/TextKeys.h"
#include "platform/ui/Prompts.h"

namespace qel::maintenance {

std::optional<int> ListedItem(const QComboBox& box, const QString& caption, const QString& listName)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    // ListedSpelling gives the item text the typed one stands for, so that text's position in
    // `items` is the item's index.
    if (const std::optional<QString> listed = qel::core::ListedSpelling(box.currentText(), items))
        return int(items.indexOf(*listed));
    qel::ui::prompts().refusal(caption, QStringLiteral("\"%1\" is not in the list of %2.\rChoose one of: %3.")
                                            .arg(box.currentText().trimmed(), listName, items.join(QStringLiteral(", "))));
    return std::nullopt;
}

} // namespace qel::maintenance
