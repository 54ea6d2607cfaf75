/*
 * Person picture window: PictureForm over the Individuals table by its ID index, captioned with
 * "Goes By" and "Last Name", and offering a file-dialog filter built from the picture types the
 * view reads.
 */
#include "members/pictures/TShowIndividualPictureForm.h"

#include <QStringList>

#include <utility>

namespace qel::members {

namespace {

// The person dialog offers the picture files the view can show, each pattern in both cases.
QString pictureFilters()
{
    // Each extension gives an upper- and a lower-case pattern, e.g. JPG gives "JPG (*.JPG *.jpg
    // *.JPEG *.jpeg)"; every pattern is also gathered into the leading "All Pictures (...)" entry,
    // and entries are joined with ";;" as Qt file dialogs expect.
    const std::pair<const char*, QStringList> types[] = {
        {"BMP", {"bmp"}}, {"GIF", {"gif"}}, {"JPG", {"jpg", "jpeg"}}, {"PNG", {"png"}}, {"TIF", {"tif", "tiff"}},
    };
    QStringList all;
    QStringList each;
    for (const auto& [label, extensions] : types) {
        QStringList patterns;
        for (const QString& extension : extensions)
            patterns << QStringLiteral("*.") + extension.toUpper() << QStringLiteral("*.") + extension;
        all << patterns;
        each << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(label), patterns.join(QLatin1Char(' ')));
    }
    return (QStringList{QStringLiteral("All Pictures (%1)").arg(all.join(QLatin1Char(' ')))} + each)
        .join(QStringLiteral(";;"));
}

} // namespace

TShowIndividualPictureForm::TShowIndividualPictureForm(qel::db::Connection& connection, QWidget* parent)
    : PictureForm(connection, {"Individuals", "INDIV ID NUM ORDER", "ShowIndividualPictureForm", QString(), pictureFilters()},
                  parent)
{
}

QString TShowIndividualPictureForm::CaptionOfRow() const
{
    return QStringLiteral("Picture for ") + table().fieldByName(QStringLiteral("Goes By")).asString()
        + QLatin1Char(' ') + table().fieldByName(QStringLiteral("Last Name")).asString();
}

} // namespace qel::members
