#pragma once

// What the two picture-deletion windows share: the shared household or person table filtered to
// the rows naming a picture file, a typing search over it, the current row's picture, and the
// removal of the reference of one row or of all. Only the references go: the picture files stay in
// the pictures folder and the pictures stored in the rows are not touched.

#include "core/ModuleCode.h"

#include <QDialog>

#include <memory>

namespace qel::members {
class PictureView;
}
class QPushButton;
namespace qel::widgets {
class SearchingList;
}

namespace qel::core {
class TDM;
}
namespace qel::db {
class Table;
class TableStateGuard;
}

namespace qel::maintenance {

class DeletePicturesForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(DeletePicturesForm)

public:
    ~DeletePicturesForm() override;

    widgets::SearchingList* Names = nullptr;
    members::PictureView* Picture = nullptr;
    QPushButton* DeleteOneButton = nullptr;
    QPushButton* DeleteAllButton = nullptr;

    // Filters the table to the rows with a picture reference and shows the first one's picture.
    void FormActivate();
    // Gives the table back as it was found and leaves the window's module code.
    void FormClose();
    void DeleteOneClick();
    void DeleteAllClick();

    void done(int result) override;

    // What sets the two windows apart.
    struct Kind {
        const char* objectName;
        const char* caption;
        const char* label;
        int helpContext;
        qel::core::TModuleCode module;
        bool family;
        const char* viewName;
        const char* listName;
        const char* deleteOneName;
        const char* deleteAllName;
        const char* deleteAllText;
        const char* noun;   // one row, as the question counts it
        const char* nouns;
    };

protected:
    DeletePicturesForm(qel::core::TDM& dm, const Kind& kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    qel::db::Table& table() const;
    // The current row's picture, or an empty view when its file is not there.
    void showCurrent();

    qel::core::TDM& dm_;
    const Kind& kind_;
    std::unique_ptr<qel::db::TableStateGuard> kept_;
    bool active_ = false;
};

} // namespace qel::maintenance
