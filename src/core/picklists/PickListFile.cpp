/*
 * Decodes a pick-list file's bytes and splits them into items with the memo rules.
 */
#include "core/picklists/PickListFile.h"

#include "core/picklists/PickListText.h"
#include "platform/text/Ansi.h"

namespace qel::core {

QStringList PickListFileLines(const QByteArray& bytes)
{
    return MemoToLines(qel::text::fromAnsi(bytes));
}

} // namespace qel::core
