#pragma once

// "Schools List": the school list that every child registry chooses from, one school at a time
// with a navigator.

#include "widgets/RecordViewForm.h"

namespace qel::members {

class TSchoolsListForm : public widgets::RecordViewForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSchoolsListForm)

public:
    // `schools` is open and stays open.
    explicit TSchoolsListForm(qel::db::Table& schools, QWidget* parent = nullptr);
};

} // namespace qel::members
