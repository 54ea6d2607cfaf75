#pragma once

// The multi-year pledge reports of one account: a summary or a detail statement for each pledger,
// or the "Pledge Progress Summary Report" of all of them. The statements print through the
// statement frame (addressee block, message, continuation pages) under a top block of their own.

#include "contributions/multiyear/MultiYearPledges.h"
#include "contributions/statements/StatementRunFrame.h"
#include "contributions/statements/StatementRunChoices.h"

#include <array>

namespace qel::contributions {

enum class MultiYearReport { SummaryStatements, DetailStatements, SummaryOfAllPledges };

struct MultiYearChoices {
    MultiYearReport report = MultiYearReport::SummaryStatements;
    QDate reportDate;
    MultiYearRange range;  // the account, the pledge years and the report period's end
    StatementEnvelope envelopeType = StatementEnvelope::Standard;
    std::array<QString, 4> returnAddress;
    double topMargin = 0.5;
    double bottomMargin = 0.7;
    QString fontName = QStringLiteral("Times New Roman");
    int fontSize = 12;
    bool useTitles = true;
    bool showCumulativeDue = true;
    QString cumulativeDueText = QStringLiteral("Cumulative year-to-date pledge amount due now : ");
    StatementMessagePlace messagePlace = StatementMessagePlace::None;
    QString message;
};

// The addressee block's top on every envelope.
inline constexpr double MultiYearNameAddressTop = 2.35;

// Said instead of printing when nobody pledged to the account in the years.
QString NoMultiYearPledgersText(const MultiYearRange& range);

StatementRunResult PrintMultiYearPledges(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                                         const MultiYearChoices& choices, const StatementRunHooks& hooks);

} // namespace qel::contributions
