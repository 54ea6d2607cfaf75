#pragma once

// The lookup program's visits viewer: the visits of the member on the main window, newest first,
// with the visitor's comments, read-only. A group without rights to the visits gets "You do not
// have rights to use Visitation." and an empty window; comments stay hidden from the groups that
// may not read comments.

#include "companions/lookup/DatedRowsViewer.h"

class QPlainTextEdit;

namespace qel::companions {

class TluVisitationForm : public DatedRowsViewer {
    Q_OBJECT
    Q_DISABLE_COPY(TluVisitationForm)

public:
    TluVisitationForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent = nullptr);

    // False (after the warning) when the group may not use the visits.
    bool FormActivate();

    QPlainTextEdit* CommentsMemo = nullptr;
};

} // namespace qel::companions
