#pragma once

// New e-mail messages for one person go to the mail program as mailto: addresses.

#include <QStringList>
#include <QUrl>

#include <functional>

namespace qel::members {

// "mailto:" followed by the address, percent-encoded so that characters such as "?", "&", "#" or
// "," cannot add headers or recipients.
QUrl MailToUrl(const QString& address);

// "mailto:?bcc=" and the addresses, each percent-encoded, separated by commas: one new message
// with every address as a blind-copy recipient.
QUrl MailToBlindCopiesUrl(const QStringList& addresses);

// The longest link handed to the desktop: far below what a desktop passes to a program, above the
// list of a large congregation. Longer lists take another way.
constexpr int MailLinkLimit = 32000;

// Hands the address to the desktop's mail program; false when the desktop cannot open it.
bool OpenNewMailMessage(const QString& address);
// One new message to the addresses as blind copies; false when the desktop cannot open it.
bool OpenNewMailMessageToBlindCopies(const QStringList& addresses);

// Replaces the desktop for tests; an empty function puts the desktop back.
void SetMailOpener(std::function<bool(const QUrl&)> opener);

} // namespace qel::members
