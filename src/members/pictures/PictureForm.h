#pragma once

// What the household and person picture windows share: the window's own table, the picture view,
// and finding, saving and clearing the picture file name of one row. The row keeps only the file
// name, so a picture chosen elsewhere is copied into PicturesFolder when it is saved.

#include "platform/db/Table.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;
class QPushButton;

namespace qel::members {

class PictureForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(PictureForm)

public:
    ~PictureForm() override;

    // Opens the window's table on the row whose key is `id`, shows the window modally and closes
    // the table. Returns the modal result; Rejected without showing when no such row exists.
    int Execute(qint32 id);

    // Steps of Execute, for callers and tests that show the window themselves.
    bool OpenRow(qint32 id);
    void FormShow();
    void CloseTable();

    // The full path of the picture shown (empty: none).
    QString PictureFileName;

    void FindPictureButtonClick();
    void SaveButtonClick();
    void ClearButtonClick();

    qel::db::Table& table() const { return *table_; }
    // Shows the picture only, without the buttons that choose, save or clear it (the lookup
    // program's viewers).
    void SetViewOnly();
    // Whether the view shows a picture (false: its "file not found" state).
    bool HasPicture() const { return !picture_.isNull(); }
    QLabel* DispImage() const { return dispImage_; }

protected:
    struct Kind {
        const char* tableName;
        const char* indexName;
        const char* objectName;
        QString dialogTitle;
        QString dialogFilters;
    };
    PictureForm(qel::db::Connection& connection, const Kind& kind, QWidget* parent);

    // "Picture for " and the row's name.
    virtual QString CaptionOfRow() const = 0;

    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the picture at `path`; `named` says that a file was named at all, so that a picture
    // that cannot be shown reads "file not found" and a row without one shows an empty view.
    void LoadPicture(const QString& path, bool named);
    void ShowPicture();

    Kind kind_;
    std::unique_ptr<qel::db::Table> table_;
    QPixmap picture_;
    bool pictureMissing_ = false; // a file is named but cannot be shown
    QString leftOut_;             // why the file there was left out unread
    QLabel* dispImage_ = nullptr;
};

} // namespace qel::members
