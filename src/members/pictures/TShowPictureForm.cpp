/*
 * Household picture window: PictureForm over FamilyRecords by its family ID index, offering JPG
 * files only and captioned with the family name.
 */
#include "members/pictures/TShowPictureForm.h"

namespace qel::members {

TShowPictureForm::TShowPictureForm(qel::db::Connection& connection, QWidget* parent)
    : PictureForm(connection,
                  {"FamilyRecords", "FAMILY ID NUM ORDER", "ShowPictureForm", QStringLiteral("Find family picture..."),
                   QStringLiteral("JPG (*.JPG *.jpg *.jpeg)")},
                  parent)
{
}

QString TShowPictureForm::CaptionOfRow() const
{
    return QStringLiteral("Picture for ") + table().fieldByName(QStringLiteral("Family Name")).asString();
}

} // namespace qel::members
