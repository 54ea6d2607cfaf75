/*
 * Moves one giver's contributions, splits and pledges to another person. ReassignGiving first
 * reads the counts, and when allowed both envelope numbers, inside one error-guarded step. It
 * stops with a message when there is nothing to move or when splits lack an account. Otherwise it
 * builds its question from givingCountsText and the envelope case, then runs the move in a second
 * guarded step with an hourglass and the working label. The label is hidden whatever the outcome,
 * and a closing message follows only when the move succeeds.
 */
#include "contributions/utilities/GivingMove.h"

#include "contributions/utilities/ContribRepairs.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkingSigns.h"

#include <QLabel>

namespace qel::contributions {

using contribrepairs::EnvelopeMove;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::countOf;
using qel::ui::prompts;

namespace {

// Builds the phrase for the question from the counted phrases that qel::ui::listing joins. For
// example, 3 gifts, 5 splits and 2 pledges give the counted phrase for 3 contributions "with
// their" 5 splits, followed by the one for 2 pledges. Splits are named only alongside gifts. Both
// counts zero would give an empty list, but the caller stops before that case.
QString givingCountsText(const contribrepairs::GivingCounts& c)
{
    QStringList parts;
    if (c.gifts)
        parts << countOf(c.gifts, QStringLiteral("contribution"), QStringLiteral("contributions")) + QStringLiteral(" with their ")
                     + countOf(c.splits, QStringLiteral("split"), QStringLiteral("splits"));
    if (c.pledges)
        parts << countOf(c.pledges, QStringLiteral("pledge"), QStringLiteral("pledges"));
    return qel::ui::listing(parts);
}

} // namespace

bool ReassignGiving(const QString& caption, qel::db::Connection& connection, const GivingMove& move, QLabel& working)
{
    contribrepairs::GivingCounts counts;
    std::optional<qint32> fromEnvelope;
    std::optional<qint32> toEnvelope;
    // Counting and the envelope lookups share one guarded step, so a failure in either returns
    // false before any question is asked. Envelope numbers are read only when the envelope may go
    // along and there is a giver. For gifts that name no giver, both optionals stay empty and the
    // envelope stays Keep.
    if (!qel::ui::runShowingErrors(caption, [&] {
            counts = contribrepairs::CountGiving(connection, move.fromIndiv);
            if (move.withEnvelope && move.fromIndiv) {
                fromEnvelope = contribrepairs::EnvelopeNumber(connection, *move.fromIndiv);
                toEnvelope = contribrepairs::EnvelopeNumber(connection, move.toIndiv);
            }
        }))
        return false;
    // With no gifts and no pledges, the function stops here, even if loose splits exist, because
    // the counts gate the move.
    if (counts.gifts == 0 && counts.pledges == 0) {
        prompts().information(caption, QStringLiteral("No contributions data found for selected name."));
        return false;
    }
    // Any split with an amount but no account blocks the whole move. The function returns before
    // MoveGiving is called, so no part of the data is reassigned.
    if (counts.blankAccountSplits > 0) {
        prompts().information(caption, contribrepairs::BlankAccountMessage
                                           + QStringLiteral("\r\r%1 of these contributions %2 an amount but no account. "
                                                            "Give them an account first (\"Scan for blank accounts\" "
                                                            "lists them); nothing was reassigned.")
                                                 .arg(countOf(counts.blankAccountSplits, QStringLiteral("split"),
                                                              QStringLiteral("splits")),
                                                      counts.blankAccountSplits == 1 ? QStringLiteral("has")
                                                                                     : QStringLiteral("have")));
        return false;
    }
    QString question = QStringLiteral("Move %1 from %2 to %3?").arg(givingCountsText(counts), move.fromName, move.toName);
    EnvelopeMove envelope = EnvelopeMove::Keep;
    // Only the giver has a number: it goes to the receiver without a further choice, and the
    // question only says so.
    if (fromEnvelope && !toEnvelope) {
        question += QStringLiteral("\r\r%1 takes envelope number %2 from %3.").arg(move.toName).arg(*fromEnvelope).arg(move.fromName);
        envelope = EnvelopeMove::Move;
    }
    // Both have numbers: a three-way question replaces the plain yes/no. Yes moves the giver's
    // number, No keeps both, and Cancel stops. When the giver has no number, neither branch
    // changes envelope, so it stays Keep.
    if (fromEnvelope && toEnvelope) {
        question += QStringLiteral("\r\rBoth have envelope numbers: %1 has %2, %3 has %4. Should %3 take number %2?\r"
                                   "Yes: %3 gets %2 and %1 is left without one.\r"
                                   "No: both keep their own numbers.\r"
                                   "Cancel: nothing is moved.")
                        .arg(move.fromName)
                        .arg(*fromEnvelope)
                        .arg(move.toName)
                        .arg(*toEnvelope);
        const Answer answer = prompts().confirm(caption, question, Buttons::YesNoCancel, qel::ui::MessageKind::Confirmation,
                                                0, qel::ui::Stake::Irreversible);
        if (answer == Answer::Cancel)
            return false;
        envelope = answer == Answer::Yes ? EnvelopeMove::Move : EnvelopeMove::Keep;
    } else if (!prompts().askIrreversible(caption, question)) {
        return false;
    }
    // Second guarded step. The hourglass lives only inside the lambda, and MoveGiving receives the
    // EnvelopeMove chosen above.
    const bool moved = qel::ui::runShowingErrors(caption, [&] {
        const qel::ui::HourglassCursor busy;
        qel::ui::showWorking(working, QStringLiteral("Reassigning data..."));
        contribrepairs::MoveGiving(connection, move.fromIndiv, move.toIndiv, move.toFamily, envelope);
    });
    // runShowingErrors returns on failure as well as on success, so the label is hidden in both
    // cases before the result is checked.
    working.hide();
    if (!moved)
        return false;
    prompts().information(caption, QStringLiteral("Data successfully reassigned from ") + move.fromName + QStringLiteral("\r")
                                       + QStringLiteral("to ") + move.toName + QStringLiteral("."));
    return true;
}

} // namespace qel::contributions
