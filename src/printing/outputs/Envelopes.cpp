/*
 * Prints one envelope per name that passes the run's filters, or one per couple when the run keeps
 * one entry per couple, by walking the run's rows with First, Continues and Next. Before the loop
 * it sets the page setup for the fed envelope and fixes the return address once. Inside the loop
 * each name may first be confirmed by the user, is then counted, may be sent to e-mail, and
 * otherwise gets its own page with the headline, name line and address lines.
 */
#include "printing/outputs/Envelopes.h"

#include "printing/outputs/PrintRunContext.h"

#include "members/envelopes/EnvelopePrinting.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

namespace qel::printing {

using namespace qel::members;

using qel::ui::Answer;

void PrintEnvelopes(PrintRunContext& run)
{
    const PrintRunChoices& choices = run.choices();
    run.OneEntryPerCouple = choices.oneEntryPerCouple;
    // The couple families are collected before the row walk, so that they are ready for each row's
    // PassesCoupleRule check.
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.ResetNamesPrinted();
    const std::optional<ReturnAddress> returnAddress =
        choices.envelopeReturnAddress ? std::optional<ReturnAddress>(choices.returnAddress) : std::nullopt;
    run.canvas().setPageSetup(WithEnvelopeFed(run.canvas().pageSetup(), choices.envelopeLayout));

    // The first envelope goes on the page already begun, and each later one starts a new page, so
    // no blank page comes first.
    bool printedBefore = false;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned(20);
        // A household named by its label text gets one, as on the labels.
        if (!run.NamePassesFilters() || !run.PassesCoupleRule() || run.FamilyLabelTextPrinted())
            continue;
        if (choices.envelopeSingleFeed) {
            const Answer answer = qel::ui::prompts().confirm(
                run.Caption,
                QStringLiteral("Print envelope for ") + run.RowText(QStringLiteral("First Name")) + QLatin1Char(' ')
                    + run.RowText(QStringLiteral("Last Name")),
                qel::ui::Buttons::YesNoCancel);
            if (answer == Answer::Cancel) {
                run.Abort();
                break;
            }
            if (answer != Answer::Yes) {
                // A No is counted as declined and CountName is skipped, so the name does not count
                // as printed.
                ++run.NamesDeclined;
                continue;
            }
        }
        run.CountName();
        // CountName runs before this check, so a name sent to e-mail is counted but gets no
        // envelope and starts no page.
        if (run.DivertedToEMail())
            continue;
        if (printedBefore)
            run.canvas().newPage();
        printedBefore = true;
        run.BuildLabelNameLine();
        run.BuildAddressLines();
        QStringList delivery;
        if (!run.headline.isEmpty())
            delivery << run.headline;
        delivery << run.CurrentNameLine << run.AddressLines();
        DrawEnvelope(run.canvas(), choices.envelopeLayout, returnAddress, delivery);
    }
    run.ProgressToEnd();
}

} // namespace qel::printing
