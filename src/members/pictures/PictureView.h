#pragma once

// A framed white view of one picture file, centred and scaled to fit with its proportions kept.
// The file is read by its content, so a picture stored under a ".jpg" name in another format shows
// all the same; it is read only through the guarded opener (see ReadPicture).

#include <QLabel>
#include <QPixmap>

namespace qel::members {

class PictureView : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY(PictureView)

public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows the picture of `path`; an unreadable file leaves the view empty, or holding the line
    // that says why a file there was left out. False then.
    bool ShowFile(const QString& path);
    void ClearPicture();
    bool HasPicture() const { return !picture_.isNull(); }
    QString FileShown() const { return file_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QPixmap picture_;
    QString file_;
};

} // namespace qel::members
