#pragma once

// Gifts written straight into a set for the contribution tests, past the record rules.

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Table.h"

#include <QDate>
#include <QList>
#include <QScopeGuard>
#include <QString>

#include <utility>

// Rows written as an import writes them, past the record rules, so that a giver since removed may
// hold them as kept data does.
[[nodiscard]] inline auto PastTheRecordRules()
{
    const auto module = qel::core::Program().ActiveModule;
    qel::core::Program().ActiveModule = qel::core::amImport;
    return qScopeGuard([module] { qel::core::Program().ActiveModule = module; });
}

inline qel::db::Currency money(const char* text)
{
    return *qel::db::Currency::parse(QString::fromLatin1(text));
}

// A gift of the giver dated `date`, with its splits (account, amount) and, when given, a stored
// "Total" of its own (as earlier or imported data may hold); its "Con ID Num".
inline qint64 addGift(qel::db::Connection& db, qint32 indivId, const QDate& date,
                      const QList<std::pair<QString, const char*>>& splits, const char* storedTotal = nullptr)
{
    const auto pastRules = PastTheRecordRules();
    qel::db::Table gift(db, *db.catalogueTable(QStringLiteral("ContribRecords")));
    gift.open();
    gift.append();
    gift.setValue(QStringLiteral("Indiv ID Num"), indivId);
    gift.setValue(QStringLiteral("Con Date"), date);
    if (storedTotal)
        gift.setValue(QStringLiteral("Total"), QString::fromLatin1(storedTotal));
    gift.post();
    qel::db::Table split(db, *db.catalogueTable(QStringLiteral("ContribSplits")));
    split.open();
    for (const auto& [account, amount] : splits) {
        split.append();
        split.setValue(QStringLiteral("Con ID Num"), gift.value(QStringLiteral("Con ID Num")));
        split.setValue(QStringLiteral("Indiv ID Num"), indivId);
        split.setValue(QStringLiteral("Account"), account);
        split.setValue(QStringLiteral("Amount"), QString::fromLatin1(amount));
        split.post();
    }
    return gift.value(QStringLiteral("Con ID Num")).toLongLong();
}
