#pragma once

// The check number of a gift: its three special words ("CASH", "CC", "RECEIPT", which the deposit
// register totals by) carry over to the next gift until a real check number is typed, and a blank
// check number may stand for cash.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::contributions {

inline const QStringList CheckWords = {QStringLiteral("CASH"), QStringLiteral("CC"), QStringLiteral("RECEIPT")};

struct tCheckNumberLeft {
    std::optional<QString> Store; // what to write into "Check Number"; nothing: leave it as typed
    QString LastCheckWord;        // the word the next gift's check box starts with
};

// What leaving the check box with `typed` in it does.
tCheckNumberLeft CheckNumberLeft(const QString& typed, bool assumeBlankIsCash, const QString& lastCheckWord);

} // namespace qel::contributions
