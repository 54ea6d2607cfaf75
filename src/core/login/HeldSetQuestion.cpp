/*
 * Asks whether to try a held set again, adding a fixed explanation and question after the refusal
 * that names the holder.
 */
#include "core/login/HeldSetQuestion.h"

#include "platform/ui/Prompts.h"

namespace qel::core {

bool TryHeldSetAgain(const QString& caption, const QString& refusal)
{
    // Only a Yes answer counts as trying again; any other answer returns false, which the header
    // gives as closing the program.
    return qel::ui::prompts().confirm(caption,
                                      refusal
                                          + QStringLiteral("\r\rThe data opens as soon as that work on it (a backup or "
                                                           "a restore, for instance) is done; nothing is wrong with "
                                                           "it.\rTry again now? (No closes QEL.)"),
                                      qel::ui::Buttons::YesNo, qel::ui::MessageKind::Warning)
        == qel::ui::Answer::Yes;
}

} // namespace qel::core
