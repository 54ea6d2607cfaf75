#pragma once

// "Delete family pictures": the households with a picture reference, each one's picture, and the
// removal of one reference or of all.

#include "maintenance/pictures/DeletePicturesForm.h"

namespace qel::maintenance {

class TDeletePicsForm : public DeletePicturesForm {
    Q_OBJECT

public:
    static constexpr int HelpContext = 422;

    explicit TDeletePicsForm(qel::core::TDM& dm, QWidget* parent = nullptr);

    void DeleteFamPicButtonClick() { DeleteOneClick(); }
    void DeleteAllFamPicsButtonClick() { DeleteAllClick(); }
};

} // namespace qel::maintenance
