/*
 * Visitation reports always get "Last Visit". For "Dates", an index outside 0..9 keeps previous,
 * and any other index gives its list entry.
 */
#include "printing/text/DateColumn.h"

#include "printing/params/OutputFormList.h"

namespace qel::printing {

QString SelectedDateFieldName(std::optional<OutputForm> outputForm, int dateListIndex, const QString& previous)
{
    if (outputForm == OutputForm::VisitationReports)
        return QStringLiteral("Last Visit");
    if (outputForm != OutputForm::Dates || dateListIndex < 0 || dateListIndex >= int(DateListItems.size()))
        return previous;
    // The last entry shows as "Date of Last Update" but maps to "Last Update".
    if (dateListIndex == int(DateListItems.size()) - 1)
        return QStringLiteral("Last Update");
    return QString::fromLatin1(DateListItems[size_t(dateListIndex)]);
}

} // namespace qel::printing
