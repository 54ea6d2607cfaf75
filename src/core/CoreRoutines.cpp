/*
 * Date, text and path routines. Dates become SQL literals or display text; an invalid date gives
 * NULL or a dashed placeholder. Ages and grades are counted in years of 365.25 days, and the
 * school year turns on 1 June. Folder and file paths are joined with one separator, and a missing
 * file is looked up again without regard to case. Routines that read the clock take now, so a
 * fixed moment gives a fixed result.
 */
#include "core/CoreRoutines.h"

#include <QDir>
#include <QFileInfo>

#include "platform/text/ShortDate.h"

#include <QStringList>

#include <cmath>

namespace qel::core {

QString DateToSqlLiteral(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    // Month and day are padded to two digits: 5 March 2009 gives '2009-03-05'.
    return QStringLiteral("'%1-%2-%3'")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString DateToDisplayText(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("--/--/----");
    return qel::text::shortDateText(date).left(10);
}

QString AgeInYears(const QDate& birthDate, const QDateTime& now)
{
    if (!birthDate.isValid())
        return QString();
    // Days and the fraction of today, counted by the calendar so that clock changes do not shift it.
    const double days = static_cast<double>(birthDate.daysTo(now.date()))
                        + now.time().msecsSinceStartOfDay() / 86'400'000.0;
    // trunc drops the fraction. Born 17 March 2000 and now 17 March 2009 at noon: 3287 days plus
    // 0.5, divided by 365.25, is 9.0006, giving "9".
    return QString::number(static_cast<long long>(std::trunc(days / 365.25))).left(4);
}

QString CurrentYearText(const QDateTime& now)
{
    return QString::number(CurrentYear(now)).left(4);
}

int CurrentYear(const QDateTime& now)
{
    return now.date().year();
}

QString SchoolGradeText(const QString& schoolType, const QDate& graduationDate, const QDateTime& now)
{
    const bool elementary = schoolType == QLatin1String("Elementary");
    if (!elementary && schoolType != QLatin1String("High School"))
        return QString();
    // An empty graduation date counts as long past, as it always has.
    if (!graduationDate.isValid() || now.date() >= graduationDate)
        return QStringLiteral("Graduated");
    const int year = now.date().year();
    // From 1 June on, the coming school year counts, so one year fewer is left.
    const int s = now.date() >= QDate(year, 6, 1) ? 1 : 0;
    // On 10 September 2009, with graduation on 1 June 2012: s is 1 and 2012 - 2010 leaves 2 years,
    // so a high school student is in grade "10".
    const int yearsLeft = graduationDate.year() - (year + s);
    if (!elementary)
        return QString::number(12 - yearsLeft);
    // Elementary counts down to eighth grade: 9 years left gives -1, "Pre-K"; 10 years left gives
    // -2, which falls to empty text.
    const int n = 8 - yearsLeft;
    if (n == -1)
        return QStringLiteral("Pre-K");
    if (n == 0)
        return QStringLiteral("K");
    if (n >= 1 && n <= 8)
        return QString::number(n);
    return QString();
}

std::optional<GradeGraduation> GraduationFromGrade(const QString& grade, const QDateTime& now)
{
    static const QStringList grades = {QStringLiteral("P"), QStringLiteral("K"), QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                       QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                       QStringLiteral("11"), QStringLiteral("12")};
    // Matches grades by position: "P" to "8" count down to the end of eighth grade, "9" to "12" to
    // the end of twelfth.
    static constexpr int yearsLeft[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 3, 2, 1, 0};
    const QString typed = grade.trimmed().toUpper();
    const qsizetype at = grades.indexOf(typed);
    if (at < 0)
        return std::nullopt;
    const QDate juneFirst(now.date().year(), 6, 1);
    const int years = yearsLeft[at] + (now.date() >= juneFirst ? 1 : 0);
    // Whole days of the fractional year count: 2 years are 730.5 days, so 730 days on.
    const auto days = static_cast<qint64>(std::floor(years * 365.25));
    // at <= 9 covers "P" through "8".
    return GradeGraduation{juneFirst.addDays(days), at <= 9 ? QStringLiteral("Elementary") : QStringLiteral("High School")};
}

QString DoubleFirstAmpersand(const QString& text)
{
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1Char('&'));
    // Only the first "&" is doubled: "A & B & C" gives "A && B & C".
    if (at >= 0)
        result.insert(at, QLatin1Char('&'));
    return result;
}

QString DropLeadingBlank(const QString& text)
{
    return text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
}

QString RemoveApostrophes(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\''));
    return result;
}

QString AddTrailingBackslash(const QString& path)
{
    // An empty path stays empty, so FileInFolder with an empty folder gives the bare name.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QString FileInFolder(const QString& folder, const QString& name)
{
    return AddTrailingBackslash(folder) + name;
}

QString ExistingFileInFolder(const QString& folder, const QString& name)
{
    const QString exact = FileInFolder(folder, name);
    // The folder is listed only when it is not empty and the exact path does not exist.
    if (folder.isEmpty() || QFileInfo::exists(exact))
        return exact;
    // Hidden files are listed too; the first name that matches without regard to case is used.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return FileInFolder(folder, entry);
    // With no match, the exact path is returned even though no such file exists.
    return exact;
}

} // namespace qel::core
