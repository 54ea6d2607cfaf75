#pragma once

// The postcard window's message files ("*.msg"): the message box as RTF, written and read
// through the one RTF codec of the report system. A file that is not RTF is read as plain text.

#include "platform/report/RtfCodec.h"
#include "platform/text/GuardedFile.h"

#include <QString>

#include <optional>

class QTextDocument;

namespace qel::printing {

// A postcard's message, with the styles and tables a word processor adds to the smallest document.
inline constexpr qel::text::FileKind MessageFileKind{"message file", 1024 * 1024};

inline constexpr const char* MessageFileFilter = "QEL Message Files (*.msg *.MSG)";

// The rich text of a message box and back: paragraphs become lines, character formats the runs'
// fonts, sizes and styles.
qel::report::RtfText MessageRtf(const QTextDocument& message);
void SetMessageRtf(QTextDocument& message, const qel::report::RtfText& text);

// Reads a message file; nothing and the reason when it is refused (a link, not a regular file,
// larger than MessageFileKind allows), cannot be read or is damaged, so that the caller keeps its
// message as it was.
std::optional<qel::report::RtfText> ReadMessageFile(const QString& path, QString* error);
// Replaces the file only when complete; the reason when it could not be written.
std::optional<QString> WriteMessageFile(const QString& path, const QTextDocument& message);

} // namespace qel::printing
