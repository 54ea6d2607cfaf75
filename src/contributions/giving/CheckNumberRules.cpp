/*
 * Decides what leaving the check number box stores and which special word the next gift's box
 * starts with.
 */
#include "contributions/giving/CheckNumberRules.h"

namespace qel::contributions {

tCheckNumberLeft CheckNumberLeft(const QString& typed, bool assumeBlankIsCash, const QString& lastCheckWord)
{
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty()) {
        if (assumeBlankIsCash)
            return {CheckWords.first(), lastCheckWord};
        return {std::nullopt, lastCheckWord};
    }
    // A special word typed as " cash" becomes the carried word "CASH". Any other text clears the
    // carried word.
    return {std::nullopt, CheckWords.contains(text) ? text : QString()};
}

} // namespace qel::contributions
