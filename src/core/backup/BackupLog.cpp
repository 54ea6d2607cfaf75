#include "BackupLog.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace qel::core {

void BackupLog::line(const QString& text) const
{
    if (path_.isEmpty())
        return;
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(Qt::ISODate) << QLatin1Char(' ') << text << QLatin1Char('\n');
}

} // namespace qel::core
