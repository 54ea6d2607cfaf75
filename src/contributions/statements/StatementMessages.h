#pragma once

// The free-text messages printed on statements, each a plain text file of the data folder:
// "QELContribMessage.ZRV", "QELContribPledgeMessage.ZRV" and "QELMultiYearPledgeMessage.ZRV".
// Lines end in CR LF and are written in the ANSI code page; a file is read as UTF-8 when it is
// valid UTF-8, else as ANSI. A missing file is an empty message.

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

enum class StatementMessage { Contribution, Pledge, MultiYearPledge };

QString MessageFileName(StatementMessage message);
// The message editor's caption for it.
QString MessageEditorCaption(StatementMessage message);

// The text of the message file in `folder`, its lines joined by "\n"; empty when the file does
// not exist. Nothing when it exists but cannot be read, with the reason in `error`.
std::optional<QString> ReadStatementMessage(const QString& folder, StatementMessage message, QString* error);
// Why the group of `connection` may not change the statement messages; nothing when it may. Every
// user of the set prints the same messages: a group that may not change the contributions may not
// change them either.
std::optional<QString> StatementMessageRefusal(const qel::db::Connection& connection);
// Replaces the file only once the whole text is written; the reason when it could not be, or when
// the group of `connection` may not change it (the file is then left as it was). With `shown` (the
// text as the editor read it), a text that another workstation changed and saved since it was
// shown is not written over: left as shown here it stays as stored; changed here too, the refusal
// says so, in the bound boxes' words, and `stored`, when given, gets the text stored now.
std::optional<QString> WriteStatementMessage(const qel::db::Connection& connection, const QString& folder,
                                             StatementMessage message, const QString& text,
                                             const std::optional<QString>& shown = std::nullopt,
                                             std::optional<QString>* stored = nullptr);

} // namespace qel::contributions
