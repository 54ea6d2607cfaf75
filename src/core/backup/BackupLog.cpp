/*
 * Appends one line per call to the log file; an empty path turns logging off.
 */
#include "BackupLog.h"

#include "platform/text/GuardedFile.h"

#include <QDateTime>

namespace qel::core {

namespace {

// Years of backups, a line each.
constexpr qel::text::FileKind LogFile{"backup log", 16 * 1024 * 1024};

} // namespace

void BackupLog::line(const QString& text) const
{
    if (path_.isEmpty())
        return;
    // Each line is the local time in ISO form, a space, the text and a newline, written as UTF-8.
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text + QLatin1Char('\n');
    qel::text::appendToGuardedFile(path_, line.toUtf8(), LogFile);
}

} // namespace qel::core
