#include "members/pictures/TShowIndividualPictureForm.h"

#include <QStringList>

namespace {

// The person dialog's file types, each pattern in both cases.
QString mediaFilters()
{
    const QStringList types = {"BMP", "CMS", "GIF", "JPG", "PCX", "PNG", "SCM", "TIF",
                               "WAV", "MID", "RMI", "AVI", "MOV"};
    const auto patterns = [](const QString& type) {
        return QStringLiteral("*.%1 *.%2").arg(type, type.toLower());
    };
    QStringList all;
    for (const QString& type : types)
        all << patterns(type);
    QStringList filters = {QStringLiteral("All Media (%1)").arg(all.join(QLatin1Char(' ')))};
    const QStringList each = {"BMP", "CMS", "GIF", "JPG", "PCX", "PNG", "RTF", "SCM", "TIF",
                              "Wav", "Mid", "RMI", "AVI", "Mov"};
    for (const QString& label : each)
        filters << QStringLiteral("%1 (%2)").arg(label, patterns(label.toUpper()));
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TShowIndividualPictureForm::TShowIndividualPictureForm(qel::db::Connection& connection, QWidget* parent)
    : PictureForm(connection, {"Individuals", "INDIV ID NUM ORDER", "ShowIndividualPictureForm", QString(), mediaFilters()},
                  parent)
{
}

QString TShowIndividualPictureForm::CaptionOfRow() const
{
    return QStringLiteral("Picture for ") + table().fieldByName(QStringLiteral("Goes By")).asString()
        + QLatin1Char(' ') + table().fieldByName(QStringLiteral("Last Name")).asString();
}
