#pragma once

// "Delete individual pictures": the people with a picture reference, each one's picture, and the
// removal of one reference or of all.

#include "maintenance/pictures/DeletePicturesForm.h"

namespace qel::maintenance {

class TDeleteIndPicsForm : public DeletePicturesForm {
    Q_OBJECT

public:
    static constexpr int HelpContext = 423;

    explicit TDeleteIndPicsForm(qel::core::TDM& dm, QWidget* parent = nullptr);

    void DeleteIndPicButtonClick() { DeleteOneClick(); }
    void DeleteAllIndPicsButtonClick() { DeleteAllClick(); }
};

} // namespace qel::maintenance
