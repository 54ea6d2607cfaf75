#pragma once

// "Pictorial directory definition" (Utilities): walk the households, give each its picture file
// and type the caption that the pictorial directory prints in place of the household's names.
// It works on the data module's family table and its detail PictorialDirectoryInfo, and puts
// both back as it found them when it closes. While it is open the record rules show the picture
// of each household the user moves to.

#include <QDialog>

#include <memory>

namespace qel::members {
class PictureView;
}
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace qel::widgets {
class RecordNavigator;
class SearchingList;
}

namespace qel::core {
class TDM;
}
namespace qel::db {
class Table;
class TableStateGuard;
}
namespace qel::ui {
class FieldBinder;
}

namespace qel::printing {

class TPicDirDefForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPicDirDefForm)

public:
    explicit TPicDirDefForm(qel::core::TDM& dm, QWidget* parent = nullptr);
    ~TPicDirDefForm() override;

    // Opening and closing: the module code, the family order, the caption table, the picture.
    void FormActivate();
    void FormClose();

    // " Families to view ": 0 all, 1 with a picture file named, 2 without one.
    void ShowFamilies(int which);
    void FindPictureClick();
    void SavePictureClick();
    void ClearPictureClick();

    // The chosen picture's full path (empty until "Find picture" chose one).
    QString ChosenPicture;

    widgets::SearchingList* Families = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbFamsWithPic = nullptr;
    QRadioButton* rbFamsWithNoPic = nullptr;
    QPlainTextEdit* FamCaption = nullptr;
    widgets::RecordNavigator* CaptionNavigator = nullptr;
    members::PictureView* DispImage = nullptr;
    QPushButton* FindPictureButton = nullptr;
    QPushButton* SavePictureButton = nullptr;
    QPushButton* ClearPictureButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    qel::db::Table& family() const;
    qel::db::Table& captions() const;
    void showCurrent();
    void showPictureFile(const QString& path);
    void captionTyped();
    void writePicFile(const QString& name);

    qel::core::TDM& dm_;
    std::unique_ptr<qel::db::TableStateGuard> keptFamily_;
    qel::ui::FieldBinder* binder_ = nullptr;
    bool active_ = false;
};

} // namespace qel::printing
