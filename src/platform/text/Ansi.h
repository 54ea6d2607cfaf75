#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qel::text {

// The "ANSI" code page of settings records and exchange files: Windows-1252.
// Characters the code page lacks become '?', one per character (a surrogate pair is one character).
QByteArray toAnsi(QStringView text);
QString fromAnsi(QByteArrayView bytes);

} // namespace qel::text
