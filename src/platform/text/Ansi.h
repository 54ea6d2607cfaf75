#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qel::text {

// The "ANSI" code page of settings records, exchange files and exports: Windows-1252.
// A word with a letter the code page lacks is written in plain letters, as a reader of the file
// would spell it: "Nguyen" for "Nguyễn", "Dao" for "Đào", "Zhukov" for "Жуков". What has no
// letters (a symbol, an emoji) becomes '?', one per character.
struct AnsiText {
    QByteArray bytes;
    bool plainLetters = false;  // something was written in place of what the text held
};
AnsiText encodeAnsi(QStringView text);
QByteArray toAnsi(QStringView text);
// Any script in Latin letters (Cyrillic as English readers spell it), then the Latin letters without
// their marks ("Strasse" for "Straße", "Lodz" for "Łódź"); a mark left alone goes.
QString inPlainLetters(QStringView text);
QString fromAnsi(QByteArrayView bytes);

} // namespace qel::text
