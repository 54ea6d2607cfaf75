#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::core {

class TConfigurationTable;
class TDM;

// Changes, clears and removes the data-file sets of the configuration table. It works on the row
// chosen in its drop-down (the located row), not on the set in use. The main window shows it with
// the data disconnected, then reads Tag() (1: changes were saved, the program must end) and
// ReturnFlag() (the set in use before still exists).
class TConfigUpdateForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TConfigUpdateForm)

public:
    static inline const QString Caption = QStringLiteral("Configuration Update");
    static constexpr int HelpContext = 12;

    // `dm` is the data module; its connection is pointed at another set to clear it.
    TConfigUpdateForm(TConfigurationTable& table, TDM& dm, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    bool ReturnFlag() const { return returnFlag_; }

    void FormActivate();
    // Shows the first set, in "File Rank Order", whose description begins with `text`.
    void ShowSet(const QString& text);
    void GetDataPathClick();
    void GetPicPathClick();
    void GetVideoPathClick();
    void CreatePicFolderClick();
    void CreateVideoFolderClick();
    void SaveChangesClick();
    void ClearDataClick();
    void RemoveFileClick();
    // What closing the window does; also run by done().
    void FormClose();

    QComboBox* cbSelectDataFile = nullptr;
    QLineEdit* edDescription = nullptr;
    QLabel* lblDataPath = nullptr;
    QPushButton* btnGetDataPath = nullptr;
    QCheckBox* cbUseAsDefault = nullptr;
    QCheckBox* cbNetwork = nullptr;
    QLabel* lblPicPath = nullptr;
    QPushButton* btnGetPicPath = nullptr;
    QLineEdit* edPicFolder = nullptr;
    QPushButton* btnCreatePicFolder = nullptr;
    QLabel* lblVideoPath = nullptr;
    QPushButton* btnGetVideoPath = nullptr;
    QLineEdit* edVideoFolder = nullptr;
    QPushButton* btnCreateVideoFolder = nullptr;
    QCheckBox* cbWebVideo = nullptr;
    QPushButton* btnClearData = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void done(int result) override;

private:
    void fillSets();
    void applyVideoRule();
    void markChanged();
    void getPath(QLabel* shown, const QString& title);
    void createFolder(QLineEdit* name, QLabel* shown, bool pictures);

    TConfigurationTable& table_;
    TDM& dm_;
    int tag_ = 0;
    bool changed_ = false;
    bool returnFlag_ = false;
    bool closed_ = false;
    QString inUseDescription_;
    int inUseConfigId_ = -1; // the row of the set in use when the window opened
};

} // namespace qel::core
