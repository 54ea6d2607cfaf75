/*
 * Builds the modal notice shown when no data template is found: a bold heading, a wrapped
 * explanation, and one button row with no help action.
 */
#include "TMissingDataFileForm.h"

#include "platform/ui/ButtonRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qel::core {

TMissingDataFileForm::TMissingDataFileForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MissingDataFileForm"));
    setWindowTitle(QStringLiteral("Error Creating New QEL File..."));

    auto* heading = new QLabel(QStringLiteral("Unable to create a new QEL file!"), this);
    // The heading's own font is copied and made bold, so it keeps the dialog's family and size.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* text = new QLabel(
        QStringLiteral("The zip file \"QEL2009Data.Zip\" that setup placed in the program folder is missing.\n\n"
                       "You can download it again from the update page of the maker's web site into the program "
                       "folder, or restore it by running the setup program of your master CD again (this does "
                       "not change any data file). If program patches were applied, the download is the way to "
                       "go.\n\n"
                       "Once the file is in place, you can create a new QEL file."),
        this);
    text->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    // No help action is passed; the row comes from noticeOkRow with its button named OKBtn.
    qel::ui::addHelpAndClose(*this, *layout, {}, qel::ui::noticeOkRow(QStringLiteral("OKBtn")));
    // The width is fixed at 440 and the height is taken from the layout, so the wrapped
    // explanation gets its full height.
    resize(440, sizeHint().height());
}

} // namespace qel::core
