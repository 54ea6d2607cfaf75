#pragma once

// Plain text files that people and older versions write (messages, lists): read as UTF-8 when the
// bytes are valid UTF-8, else as the ANSI code page; written as ANSI lines ended by CR LF.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace qel::text {

QString decodePlainText(QByteArrayView bytes);

// The lines of a text broken at CR LF, CR or LF; a break at the very end adds no empty line, and
// an empty text has no lines.
QStringList plainTextLines(const QString& text);

// Each line in the ANSI code page followed by CR LF; no lines give no bytes.
QByteArray ansiLines(const QStringList& lines);

} // namespace qel::text
