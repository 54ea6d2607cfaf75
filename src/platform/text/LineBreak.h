#pragma once

#include <QString>
#include <QStringList>

namespace qel::text {

// The line break of the platform's plain text, for text handed to other programs (clipboard).
inline QString platformLineBreak()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

inline QString joinPlatformLines(const QStringList& lines)
{
    return lines.join(platformLineBreak());
}

} // namespace qel::text
