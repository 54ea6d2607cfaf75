#pragma once

#include "members/pictures/PictureForm.h"

namespace qel::members {

// The household's picture: shows, chooses, saves and clears the "Pic File" of one family.
class TShowPictureForm : public PictureForm {
    Q_OBJECT

public:
    explicit TShowPictureForm(qel::db::Connection& connection, QWidget* parent = nullptr);

protected:
    QString CaptionOfRow() const override;
};

} // namespace qel::members
