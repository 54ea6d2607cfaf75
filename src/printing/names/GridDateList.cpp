/*
 * Holds the grid's dates as short-date texts, plus the two picker dates and the caption of the
 * save/retrieve button. Fill, add and file reads each cap the list at MaxDates and report the
 * overflow as a message rather than showing it. A cleared list offers "Retrieve", and any filling
 * offers "Save". GridSaveButtonClick uses that caption to choose between writing and reading an
 * ANSI text file with CRLF lines.
 */
#include "printing/names/GridDateList.h"

#include "printing/text/PrintNamesCaption.h"
#include "core/ProgramState.h"
#include "platform/text/Ansi.h"
#include "platform/text/GuardedFile.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

using namespace qel::core;

namespace qel::printing {

namespace {

const QString GridFilesFilter = QStringLiteral("Attendance Grid files (*.AGR)");
const QString Retrieve = QStringLiteral("Retrieve");
const QString Save = QStringLiteral("Save");
// An attendance grid file is a few hundred bytes.
constexpr qel::text::FileKind GridFile{"attendance grid file", 64 * 1024};

} // namespace

GridDateList::GridDateList()
    : from_(QDate::currentDate())
    , to_(QDate::currentDate())
    , saveCaption_(Retrieve)
{
}

QString GridDateList::TooManyDatesMessage(const QString& kept)
{
    // Lines are broken with "\r", and `kept` follows after a blank line.
    return QStringLiteral("You cannot select more than 30 dates for an\rattendance grid. Either fill the dates list "
                          "again,\ror remove some individual dates from the list.\r\r")
        + kept;
}

QString GridDateList::FirstDatesKept(const char* source, qint64 count)
{
    return QStringLiteral("The %1 holds %2 dates: the first %3 are in the list.")
        .arg(QLatin1String(source))
        .arg(count)
        .arg(MaxDates);
}

QList<QDate> GridDateList::Values() const
{
    // Every way into the list writes or checks the short date format; a text that is no date
    // still counts as a date of the grid (it matches no attendance).
    QList<QDate> values;
    for (const QString& text : dates_)
        values << qel::text::shortDateFromText(text).value_or(QDate());
    return values;
}

void GridDateList::GridIntervalComboChange(Interval interval)
{
    // Weekly and Daily keep the current list, and only Fill rebuilds it.
    if (interval == Interval::Custom)
        dates_.clear();
}

std::optional<QString> GridDateList::GridFillButtonClick(Interval interval)
{
    dates_.clear();
    // The caption turns to "Save" even when nothing is added, as with Custom or an invalid first
    // date.
    saveCaption_ = Save;
    if (interval == Interval::Custom || !from_.isValid())
        return std::nullopt;
    const int step = interval == Interval::Weekly ? 7 : 1;
    // The first date always; then as long as the date is not after the last one.
    const qint64 span = to_.isValid() && to_ > from_ ? from_.daysTo(to_) : 0;
    const qint64 count = span / step + 1;
    for (qint64 i = 0; i < qMin<qint64>(count, MaxDates); ++i)
        dates_ << qel::text::shortDateText(from_.addDays(i * step));
    if (count > MaxDates)
        return TooManyDatesMessage(FirstDatesKept("range", count));
    return std::nullopt;
}

std::optional<QString> GridDateList::DateAddButtonClick()
{
    if (!from_.isValid())
        return std::nullopt;
    // A full list refuses the date and leaves both the list and the caption as they were.
    if (dates_.size() >= MaxDates)
        return TooManyDatesMessage(QStringLiteral("The list holds its %1 dates: the date was not added.").arg(MaxDates));
    dates_ << qel::text::shortDateText(from_);
    saveCaption_ = Save;
    return std::nullopt;
}

void GridDateList::DateRemoveButtonClick(int row)
{
    // Rows out of range are ignored, and the caption is not touched.
    if (row >= 0 && row < dates_.size())
        dates_.removeAt(row);
}

void GridDateList::GridClearButtonClick()
{
    dates_.clear();
    saveCaption_ = Retrieve;
}

std::optional<GridDateList::Notice> GridDateList::SaveToFile(const QString& path)
{
    QByteArray text;
    for (const QString& date : dates_)
        text += qel::text::toAnsi(date) + "\r\n";
    // A write failure gives an error notice, and the list is not changed.
    if (const std::optional<QString> problem = qel::text::replaceGuardedFile(path, text, GridFile))
        return Notice{*problem};
    return std::nullopt;
}

std::optional<GridDateList::Notice> GridDateList::RetrieveFromFile(const QString& path)
{
    const qel::text::FileRead file = qel::text::readGuardedFile(path, GridFile);
    if (!file)
        return Notice{file.message};
    const QByteArray& bytes = file.bytes;
    QStringList read;
    // Splitting on '\n' and trimming also removes the '\r' of CRLF lines. Blank lines are skipped.
    for (const QString& raw : qel::text::fromAnsi(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<QDate> date = qel::text::shortDateFromText(line, qel::text::pastCenturyStart());
        // The first line that is no date aborts the read, and `dates_` keeps its old contents.
        if (!date)
            return Notice{QStringLiteral("%1\ris not an attendance grid file: \"%2\" is no date.")
                              .arg(QDir::toNativeSeparators(path), line.left(40))};
        // Shown and kept with its four-digit year, as the grid reads it.
        read << qel::text::shortDateText(*date);
    }
    std::optional<Notice> notice;
    if (read.size() > MaxDates) {
        // `error` is false, so the overflow is shown as information, not as an error.
        notice = Notice{TooManyDatesMessage(FirstDatesKept("file", read.size())), false};
        read = read.mid(0, MaxDates);
    }
    dates_ = read;
    saveCaption_ = Save;
    return notice;
}

void GridDateList::GridSaveButtonClick()
{
    qel::ui::Prompts& prompts = qel::ui::prompts();
    // The caption alone decides between writing the list and reading a file.
    const bool saving = saveCaption_ == Save;
    const QString folder = Program().DataPath.str();
    const std::optional<QString> chosen = saving ? prompts.chooseSaveFile(PrintNamesCaption, folder, GridFilesFilter)
                                                 : prompts.chooseOpenFile(PrintNamesCaption, folder, GridFilesFilter);
    if (!chosen)
        return;
    QString path = *chosen;
    // An extension is added only when the user typed none, and only when saving.
    if (saving && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".AGR");
    const std::optional<Notice> notice = saving ? SaveToFile(path) : RetrieveFromFile(path);
    if (notice && notice->error)
        prompts.error(PrintNamesCaption, notice->text);
    else if (notice)
        prompts.information(PrintNamesCaption, notice->text);
}

} // namespace qel::printing
