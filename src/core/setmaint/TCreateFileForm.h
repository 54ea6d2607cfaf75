#pragma once

#include "StatusPanels.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::core {

class TConfigurationTable;

// Makes a new data-file set: a data folder unzipped from the data template, its pictures and video
// folders, its configuration row and its default shared preferences. Closes with OK (and ConfigOK
// set) when the set was made; DataPath then names the new set.
class TCreateFileForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCreateFileForm)

public:
    static inline const QString Caption = QStringLiteral("Create New QEL File");
    static constexpr int HelpContext = 6;

    TCreateFileForm(TConfigurationTable& table, QWidget* parent = nullptr);

    void SetDefaultAdminPassword(const QString& password) { defaultAdminPassword_ = password; }
    void SetStatusPanels(StatusPanelsSetter setter) { statusPanels_ = std::move(setter); }
    // The data template; found beside the program when not given.
    void SetTemplatePath(const QString& path) { templatePath_ = path; }

    void FormActivate();
    void ChangeDataPathClick();
    void ChangePicPathClick();
    void ChangeVideoPathClick();
    // Checks the data folder and, when it may take a new set, unzips the template into it; the
    // pictures and video folders are made either way.
    bool ValidPath();
    // OK: true (and the window closes) when the set was made.
    bool OKClick();

    QLineEdit* edFolderName = nullptr;
    QLineEdit* edDescription = nullptr;
    QLabel* lblDataParent = nullptr;
    QPushButton* btnChangeDataPath = nullptr;
    QLineEdit* edAreaCode = nullptr;
    QLineEdit* edPicFolderName = nullptr;
    QLabel* lblPicParent = nullptr;
    QPushButton* btnChangePicPath = nullptr;
    QLineEdit* edVideoFolderName = nullptr;
    QLabel* lblVideoParent = nullptr;
    QPushButton* btnChangeVideoPath = nullptr;
    QCheckBox* cbWebVideo = nullptr;
    QCheckBox* cbNetwork = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void applyVideoRule();
    bool setUpDataFiles();
    // Puts the unzipped set on the server the user names; false (the local file gone) on Cancel.
    bool moveToServer();
    void createPictureAndVideoFolders();
    QString picturesFolder() const;
    QString videoFolder() const;
    // False (and the user told) when a folder of the new set is longer than the configuration keeps.
    bool foldersFit();
    void refuseFolderName();
    void changePath(QLabel* shown, const QString& title);

    TConfigurationTable& table_;
    StatusPanelsSetter statusPanels_;
    QString defaultAdminPassword_;
    QString templatePath_;
};

} // namespace qel::core
