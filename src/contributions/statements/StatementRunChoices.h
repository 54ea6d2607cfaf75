#pragma once

// Everything a contribution statement run prints from, taken from the statements window (or set
// by a tool, a test or a benchmark), so that the run itself never reads a window.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace qel::contributions {

enum class StatementMessagePlace { None, Before, After };

// The envelope the statements go in: "Standard envelope", "Single window envelope", "Double window
// envelope".
enum class StatementEnvelope { Standard = 0, SingleWindow = 1, DoubleWindow = 2 };

// Which statements a pledger gets: the pledge statement alone, or the alternative one as well.
enum class PledgerStatements { PledgeOnly = 0, PledgeAndAlternative = 1 };

struct StatementRunChoices {
    int statementType = 0;  // 0 detail, 1 summary, 2 report period only, 3 year-to-date, 4 all donations,
                            // 5 to 9 the pledge statements #1 to #5
    QDate reportDate;
    QDate periodStart;
    QDate periodEnd;
    QDate priorStart;
    StatementEnvelope envelopeType = StatementEnvelope::Standard;
    double topMargin = 0.5;
    double bottomMargin = 0.7;
    double nameAddressTop = 2.55;
    QString fontName = QStringLiteral("Times New Roman");
    int fontSize = 12;
    std::array<QString, 4> returnAddress;
    bool autoNumber = false;
    qint32 startingNumber = 0;
    QString idText = QStringLiteral("Statement #");
    bool useTitles = false;
    bool printEnvelopeNumber = false;
    bool includeNonGivers = false;
    StatementMessagePlace messagePlace = StatementMessagePlace::None;
    QString message;
    // "Indiv ID Num" of the hand-picked givers in the order picked; empty: every giver.
    QList<qint32> pickedGivers;
    // The accounts list, in the order the accounts appear on statements.
    QStringList accounts;

    // The pledge statements (types 5 to 9).
    PledgerStatements pledgerMode = PledgerStatements::PledgeOnly;
    int nonPledgerAlternative = 0;   // 0 none, else the contribution type plus 1
    bool showNonPledgeGiving = false;
    bool unpaidBalanceWording = false;
    QString pledgeMessage;

    // The first day of the run's gifts: the current period's start for the detail and report
    // period statements, the prior period's start for the others.
    QDate firstGiftDate() const;
};

} // namespace qel::contributions
