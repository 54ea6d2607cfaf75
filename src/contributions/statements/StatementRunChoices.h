#pragma once

// Everything a contribution statement run prints from, taken from the statements window (or set
// by a tool, a test or a benchmark), so that the run itself never reads a window.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qel::contributions {

enum class StatementMessagePlace { None, Before, After };

// The envelope the statements go in: "Standard envelope", "Single window envelope", "Double window
// envelope".
enum class StatementEnvelope { Standard = 0, SingleWindow = 1, DoubleWindow = 2 };

// Which statements a pledger gets: the pledge statement alone, or the alternative one as well.
enum class PledgerStatements { PledgeOnly = 0, PledgeAndAlternative = 1 };

// The statements in the order of the statement-type combo, by the number the record stores.
enum class StatementType {
    Detail = 0, Summary = 1, ReportPeriodOnly = 2, YearToDate = 3, AllDonationsSummary = 4,
    Pledge1 = 5, Pledge2 = 6, Pledge3 = 7, Pledge4 = 8, Pledge5 = 9
};
// The type of a combo item or a stored number; one outside the list is the nearest end of it.
StatementType StatementTypeOfItem(int item);
bool IsPledgeStatement(StatementType type);
// The pledge statement #`number` (1 to 5), and the number of a pledge statement.
StatementType PledgeStatement(int number);
int PledgeStatementNumber(StatementType type);
// The contribution statement (detail to year-to-date) a non-pledger gets instead, from its stored
// number: 0 none, else the type plus 1; none also for a number a damaged settings file left.
std::optional<StatementType> NonPledgerAlternativeOf(int stored);

struct StatementRunChoices {
    StatementType statementType = StatementType::Detail;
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
    std::optional<StatementType> nonPledgerAlternative;
    bool showNonPledgeGiving = false;
    bool unpaidBalanceWording = false;
    QString pledgeMessage;

    // The first day of the run's gifts: the current period's start for the detail and report
    // period statements, the prior period's start for the others.
    QDate firstGiftDate() const;
    // The refusal of a prior period start later than the current period's start, for the types
    // that count from it; nothing when the run may go.
    std::optional<QString> priorStartRefusal() const;
};

} // namespace qel::contributions
