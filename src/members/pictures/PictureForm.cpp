/*
 * Shows one row's picture in a modal window and lets the user choose, save or clear the file name
 * kept in its "Pic File". Execute opens the window's own table on the row by key, and FormShow
 * sets the caption, enables the editing buttons by the connection's post rights and loads the
 * stored picture; the table is closed again when the window ends. PictureFileName carries the full
 * path from Find to Save, and Save keeps the file in the pictures folder and writes only its name.
 * picture_, pictureMissing_ and leftOut_ together decide what the view shows.
 */
#include "members/pictures/PictureForm.h"

#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/pictures/PictureFile.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::PicFileField;

namespace {

// The same context number goes on the window's help property and on the Help button, so both open
// one page.
constexpr int PictureHelp = 502;

} // namespace

PictureForm::PictureForm(qel::db::Connection& connection, const Kind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QString::fromLatin1(kind.tableName))))
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setWindowTitle(QStringLiteral("Picture for..."));
    setProperty(TUseHTMLHelp::HelpContextProperty, PictureHelp);
    // The index is set before any lookup, so the single key {id} in OpenRow is matched against
    // this index.
    table_->setIndexName(QString::fromLatin1(kind.indexName));

    dispImage_ = new QLabel(this);
    dispImage_->setObjectName(QStringLiteral("DispImage"));
    dispImage_->setAlignment(Qt::AlignCenter);
    dispImage_->setAutoFillBackground(true);
    dispImage_->setStyleSheet(QStringLiteral("background-color: white;"));
    dispImage_->setMinimumSize(200, 200);
    // An Ignored size policy lets the label shrink below the scaled pixmap; without it the pixmap
    // set in ShowPicture would hold the window at its current size.
    dispImage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    QPushButton* find = qel::ui::namedButton(this, "FindPictureButton", QStringLiteral("&Find picture"));
    QPushButton* save = qel::ui::namedButton(this, "SaveButton", QStringLiteral("&Save picture"));
    // Escape closes the window and changes nothing: were it to press Clear picture, a key meant to
    // cancel would wipe the stored file name.
    QPushButton* clear = qel::ui::namedButton(this, "ClearButton", QStringLiteral("&Clear picture"));
    connect(find, &QPushButton::clicked, this, &PictureForm::FindPictureButtonClick);
    connect(save, &QPushButton::clicked, this, &PictureForm::SaveButtonClick);
    connect(clear, &QPushButton::clicked, this, &PictureForm::ClearButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(PictureHelp); },
                             {.buttons = qel::ui::RowButtons::HelpOnly});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dispImage_, 1);
    layout->addLayout(buttons);
    resize(460, 460);
}

PictureForm::~PictureForm() = default;

void PictureForm::SetViewOnly()
{
    // Buttons are looked up by object name; a name with no child is skipped because findChild
    // returns null.
    for (const char* name : {"FindPictureButton", "SaveButton", "ClearButton", "HelpButton"})
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->hide();
}

int PictureForm::Execute(qint32 id)
{
    bool found = false;
    {
        // The wait cursor covers the loading, not the user's time in the window.
        const qel::ui::HourglassCursor wait;
        // A database error while opening or showing counts as not found: the error is shown, the
        // table closed and Rejected returned without the window.
        try {
            found = OpenRow(id);
            if (found)
                FormShow();
        } catch (const qel::db::Error& e) {
            found = false;
            qel::ui::showError(windowTitle(), e);
        }
    }
    if (!found) {
        CloseTable();
        return QDialog::Rejected;
    }
    // The table stays open while the window is up, because Save and Clear write to its current
    // row.
    const int result = qel::ui::showModal(*this);
    CloseTable();
    return result;
}

bool PictureForm::OpenRow(qint32 id)
{
    // The table is only opened when closed, so a second call reuses it.
    if (!table_->isOpen())
        table_->open();
    return table_->findKey({id});
}

void PictureForm::CloseTable()
{
    // Closing a table that is already closed does nothing, so both paths of Execute may call this.
    if (table_->isOpen())
        table_->close();
}

void PictureForm::FormShow()
{
    setWindowTitle(CaptionOfRow());
    // A group that may not change the row finds no way to choose, save or clear its picture.
    const bool mayChange = qel::db::MayPost(table_->connection(), table_->definition().name, {PicFileField});
    for (const char* name : {"FindPictureButton", "SaveButton", "ClearButton"})
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->setEnabled(mayChange);
    const QString stored = table_->fieldByName(PicFileField).asString();
    // A stored name that PictureFilePath refuses gives an empty path, but `named` below comes from
    // the stored name itself, so such a row still counts as having a picture named.
    PictureFileName = PictureFilePath(Program().PicturesFolder, stored).value_or(QString());
    LoadPicture(PictureFileName, !stored.isEmpty());
}

void PictureForm::FindPictureButtonClick()
{
    const auto chosen = qel::ui::prompts().chooseOpenFile(kind_.dialogTitle, Program().PicturesFolder, kind_.dialogFilters);
    // A cancelled choice keeps the picture in hand, so Save cannot store an empty name by accident.
    if (!chosen || chosen->isEmpty())
        return;
    // The path may lie outside the pictures folder; Save copies it in.
    PictureFileName = *chosen;
    const qel::ui::HourglassCursor wait;
    LoadPicture(PictureFileName, true);
}

void PictureForm::SaveButtonClick()
{
    // With no picture in hand the name stays empty, so Save then writes an empty "Pic File" and
    // closes the window.
    QString name;
    // Only the name is stored: the file must lie in the pictures folder to be found again.
    if (!PictureFileName.isEmpty()) {
        const std::optional<QString> kept =
            KeepPictureInFolder(PictureFileName, table_->fieldByName(PicFileField).def().width, windowTitle());
        if (!kept)
            return;
        name = *kept;
        // From here the path points at the copy inside the pictures folder.
        PictureFileName = FileInFolder(Program().PicturesFolder, name);
    }
    try {
        members::WritePicFile(*table_, name);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
        return;
    }
    accept();
}

void PictureForm::ClearButtonClick()
{
    try {
        // Unlike Save, Clear stays in the window and shows the now empty view.
        members::WritePicFile(*table_, QString());
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
        return;
    }
    picture_ = QPixmap();
    // Resetting both flags makes ShowPicture show a blank view rather than "file not found".
    pictureMissing_ = false;
    leftOut_.clear();
    ShowPicture();
}

void PictureForm::done(int result)
{
    // Accept, reject and Escape all end here, so a row still in edit is cancelled rather than left
    // open when the window closes.
    if (table_->isEditing())
        table_->cancel();
    QDialog::done(result);
}

void PictureForm::LoadPicture(const QString& path, bool named)
{
    // Set before reading; ShowPicture only looks at it when no image came back.
    pictureMissing_ = named;
    const PictureRead read = ReadPicture(path);
    picture_ = QPixmap::fromImage(read.image);
    leftOut_ = read.leftOut;
    ShowPicture();
}

void PictureForm::ShowPicture()
{
    if (picture_.isNull()) {
        dispImage_->setPixmap(QPixmap());
        // A row without a picture shows an empty view; "file not found" is for a named file missing,
        // and a file there that is no picture says so.
        dispImage_->setText(!leftOut_.isEmpty() ? leftOut_
                                                : pictureMissing_ ? QStringLiteral("file not found") : QString());
        return;
    }
    // Scaling always starts from the full-size picture_, so repeated resizes do not wear the image
    // down.
    dispImage_->setPixmap(picture_.scaled(dispImage_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only a picture needs rescaling; the text states fit any size.
    if (!picture_.isNull())
        ShowPicture();
}

} // namespace qel::members
