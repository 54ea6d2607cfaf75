#pragma once

#include "members/comments/CommentsForm.h"

namespace qel::members {

// A person's "Comments".
class TIndividualCommentsForm : public CommentsForm {
    Q_OBJECT

public:
    explicit TIndividualCommentsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // The opener's whole sequence for person `indivId`: refuses the "General Access" groups, posts
    // the data module's person row when it is being edited, and shows the window.
    static void Execute(qel::db::Connection& connection, qint32 indivId, QWidget* owner);

protected:
    QString CaptionOfRow() const override;
};

} // namespace qel::members
