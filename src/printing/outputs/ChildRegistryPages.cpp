/*
 * Prints the child registry sheet of each name that passes the run's filters, starting a new page
 * for every name after the first; a sheet that does not load is skipped, and its comments are
 * blanked when the user's group may not access them.
 */
#include "printing/outputs/ChildRegistryPages.h"

#include "core/schema/CommonNames.h"
#include "printing/outputs/EachName.h"

#include "core/ProgramState.h"
#include "core/users/GroupRights.h"
#include "members/childregistry/ChildRegistrySheet.h"
#include "platform/report/ReportCanvas.h"

namespace qel::printing {

using namespace qel::members;
using qel::core::schema::IndivIdField;

void PrintChildRegistryPage(PrintRunContext& run)
{
    qel::report::ReportCanvas& canvas = run.canvas();
    // Each sheet is loaded as of midnight at the start of the run's chosen day.
    const QDateTime now(run.choices().today, QTime(0, 0));
    const UserCaptions captions = CurrentUserCaptions();
    const bool comments = qel::core::UserGroupMayAccessComments();
    ForEachPassingName(run, [&](int index) {
        auto sheet = LoadChildRegistrySheet(run.connection(), run.RowInt(IndivIdField), now);
        if (!sheet)
            return;
        if (index > 0)
            canvas.newPage();
        // The loaded sheet's comment is emptied before printing, so the sheet still prints.
        if (!comments)
            sheet->child.set(QStringLiteral("Comments"), QString());
        PrintChildRegistrySheet(canvas, *sheet, captions, qel::core::Program().PicturesFolder.str(), true);
    });
}

} // namespace qel::printing
