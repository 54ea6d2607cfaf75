#include "printing/selection/SelectionOptions.h"

#include "printing/params/tPrintParms.h"
#include "printing/text/DateColumn.h"

namespace qel::printing {

QList<qint64> ParseIndividualIds(const QStringList& texts)
{
    QList<qint64> ids;
    for (const QString& text : texts) {
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

namespace {

// The date `years` years before `date`; a 29 February that the year lacks becomes `leapDayStandIn`.
QDate yearsBefore(const QDate& date, int years, bool toFirstOfMarch)
{
    const int year = date.year() - years;
    if (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year))
        return toFirstOfMarch ? QDate(year, 3, 1) : QDate(year, 2, 28);
    return QDate(year, date.month(), date.day());
}

} // namespace

BirthDateBounds AgeGroupBirthDates(const QDate& today, int from, int to)
{
    // Born on the earliest day, one is `to` until tomorrow; born the day before, one is `to + 1`
    // today. A missing 29 February moves forward so that nobody a year too old slips in.
    return {yearsBefore(today.addDays(1), to + 1, true), yearsBefore(today, from, false)};
}

bool DetailItemsMatch(const QStringList& personItems, const QStringList& chosenItems)
{
    for (const QString& item : personItems)
        if (chosenItems.contains(item.trimmed(), Qt::CaseInsensitive))
            return true;
    return false;
}

void ApplyPrintParms(SelectionOptions& options, const tPrintParms& parms)
{
    // A stored number outside the list leaves the form as it was.
    const std::optional<OutputForm> form = OutputFormOf(parms.OutputForm());
    if (form)
        options.outputForm = *form;
    options.sort = parms.SortOrder() == 1   ? SortChoice::Date
                   : parms.SortOrder() == 2 ? SortChoice::ZipCode
                                            : SortChoice::Alphabetical;
    options.includeNoAddress = parms.IncludeNoAddress();
    options.dateColumn = SelectedDateFieldName(form, parms.DateField(), options.dateColumn);
}

} // namespace qel::printing
