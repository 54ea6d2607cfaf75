/*
 * Sets up the person version of the shared picture-deletion window by giving DeletePicturesForm a
 * fixed Kind for individual pictures; all list, view and delete behaviour comes from that base
 * class.
 */
#include "maintenance/pictures/TDeleteIndPicsForm.h"

namespace qel::maintenance {

namespace {

// The Kind that turns the shared picture-deletion window into the person one: its object and
// widget names, captions, help context, access value and the singular and plural words for people.
const DeletePicturesForm::Kind Person{
    "DeleteIndPicsForm",        "Delete individual pictures", "Enter name to view or delete picture...",
    TDeleteIndPicsForm::HelpContext, qel::core::amDeleteIndPics, false, "IndPic", "NameList", "DeleteIndPicButton",
    "DeleteAllIndPicsButton", "Delete all individual pictures", "person", "people",
};

} // namespace

TDeleteIndPicsForm::TDeleteIndPicsForm(qel::core::TDM& dm, QWidget* parent)
    : DeletePicturesForm(dm, Person, parent)
{
}

} // namespace qel::maintenance
