/*
 * The object keeps the zero-based index for callers, while the message counts pages from 1, so
 * index 0 is reported as page 1.
 */
#include "platform/report/UnreadablePage.h"

namespace qel::report {

UnreadablePage::UnreadablePage(int pageIndex)
    : std::runtime_error(QStringLiteral("Page %1 of the preview could not be read back from its temporary file (a disk "
                                        "error, or the file was cut short). Close the preview and run the report again.")
                             .arg(pageIndex + 1)
                             .toStdString())
    , pageIndex_(pageIndex)
{
}

} // namespace qel::report
