#pragma once

#include "members/comments/CommentsForm.h"

namespace qel::members {

// The household's "Family Comments" in a larger box.
class TFamilyCommentsForm : public CommentsForm {
    Q_OBJECT

public:
    explicit TFamilyCommentsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // The opener's whole sequence for household `familyId` (found by its "Family ID Num"): refuses
    // the "General Access" groups, posts the data module's family row when it is being edited,
    // shows the window, and refreshes the data module's family table afterwards.
    static void Execute(qel::db::Connection& connection, qint32 familyId, QWidget* owner);

protected:
    QString CaptionOfRow() const override;
};

} // namespace qel::members
