#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

namespace qel::core {

class TConfigurationTable;

// "Open QEL File": lists the data-file sets of the configuration and switches to another one.
class TOpenQELFileForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TOpenQELFileForm)

public:
    static inline const QString Caption = QStringLiteral("Open QEL File");
    // `closeMainDataFiles` runs before the path values switch to the chosen set.
    TOpenQELFileForm(TConfigurationTable& table, std::function<void()> closeMainDataFiles,
                     QWidget* parent = nullptr);

    // Shows the window modally; true when it closed with OK (the caller reconnects). On Cancel the
    // set that was in use is current again.
    bool Execute();

    // What OK and a double click on the list do; true when the window closes with OK.
    bool OKClick();
    void ListDoubleClick();

    QListWidget* FileList = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    // Remembers the set in use; Execute does this before showing the window.
    void rememberSetInUse();
    void selectionChanged(int row);
    // Switches to the selected set; false when its folder is missing (the set in use stays).
    bool switchToSelected();
    void returnToSetInUse();

    TConfigurationTable& table_;
    std::function<void()> closeMainDataFiles_;
    int rememberedConfigId_ = 0;
};

} // namespace qel::core
