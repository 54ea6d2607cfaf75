/*
 * Builds a font label from the family, the size followed by "pt ", then one word for each style
 * that is set; Arial, 10 and bold gives "Arial, 10pt Bold ".
 */
#include "platform/ui/FontCaption.h"

namespace qel::ui {

QString FontCaption(const QString& family, int pointSize, bool bold, bool italic, bool underline)
{
    QString text = family + QStringLiteral(", ") + QString::number(pointSize) + QStringLiteral("pt ");
    if (bold)
        text += QStringLiteral("Bold ");
    if (italic)
        text += QStringLiteral("Italic ");
    if (underline)
        text += QStringLiteral("Underline");
    return text;
}

} // namespace qel::ui
