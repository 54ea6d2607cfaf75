/*
 * Sets up the household version of the shared picture-deletion window by giving DeletePicturesForm
 * a fixed Kind for family pictures; the base class does all the work.
 */
#include "maintenance/pictures/TDeletePicsForm.h"

namespace qel::maintenance {

namespace {

// The Kind for households: the same slots as the person Kind, filled with the family list, family
// button names, help context and the words family and families.
const DeletePicturesForm::Kind Family{
    "DeletePicsForm",        "Delete family pictures", "Enter family to view or delete picture...",
    TDeletePicsForm::HelpContext, qel::core::amDeletePics, true, "FamPic", "FamilyList", "DeleteFamPicButton",
    "DeleteAllFamPicsButton", "Delete all family pictures", "family", "families",
};

} // namespace

TDeletePicsForm::TDeletePicsForm(qel::core::TDM& dm, QWidget* parent)
    : DeletePicturesForm(dm, Family, parent)
{
}

} // namespace qel::maintenance
