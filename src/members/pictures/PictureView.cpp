/*
 * Label that shows one picture file read through ReadPicture, scaled into its contents rect with
 * proportions kept and rescaled on each resize. file_ names the path only while a picture is
 * shown, so FileShown never reports a file that failed to show.
 */
#include "members/pictures/PictureView.h"

#include "members/pictures/PictureFile.h"

namespace qel::members {

PictureView::PictureView(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMinimumSize(120, 120);
}

bool PictureView::ShowFile(const QString& path)
{
    const PictureRead read = ReadPicture(path);
    picture_ = QPixmap::fromImage(read.image);
    file_ = picture_.isNull() ? QString() : path;
    fit();
    if (picture_.isNull())
        setText(read.leftOut);
    return !picture_.isNull();
}

void PictureView::ClearPicture()
{
    picture_ = QPixmap();
    file_.clear();
    fit();
    // clear() also removes any left-out text from an earlier ShowFile.
    clear();
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void PictureView::fit()
{
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    setPixmap(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace qel::members
