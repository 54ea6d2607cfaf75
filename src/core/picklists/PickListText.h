#pragma once

// How a pick list is kept in its memo field: one item a line. Readers accept a carriage return, a
// line feed or both as one line break; writers join the items with the break they are given.

#include <QString>
#include <QStringList>

namespace qel::core {

// The items of a memo. A break at the very end adds no item; an empty line between two breaks is a
// blank item of its own.
QStringList MemoToLines(const QString& memo);

inline const QString MemoBreakCR = QStringLiteral("\r");
inline const QString MemoBreakCRLF = QStringLiteral("\r\n");

// The memo text of a list: the items joined by `lineBreak` (CR for the stored defaults, CRLF for what
// the editor writes).
QString LinesToMemo(const QStringList& lines, const QString& lineBreak);

} // namespace qel::core
