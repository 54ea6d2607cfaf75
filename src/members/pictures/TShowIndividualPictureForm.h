#pragma once

#include "members/pictures/PictureForm.h"

namespace qel::members {

// A person's picture: shows, chooses, saves and clears the "Pic File" of one person.
class TShowIndividualPictureForm : public PictureForm {
    Q_OBJECT

public:
    explicit TShowIndividualPictureForm(qel::db::Connection& connection, QWidget* parent = nullptr);

protected:
    QString CaptionOfRow() const override;
};

} // namespace qel::members
