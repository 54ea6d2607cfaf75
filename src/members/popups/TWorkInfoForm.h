#pragma once

// "Work Information": the free-text work or school information ("Occupation Info") of the person
// on screen, edited straight into the shared individuals; the records window's saving covers it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qel::ui {
class FieldBinder;
}

namespace qel::members {

class TWorkInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TWorkInfoForm)

public:
    static constexpr int HelpContext = 101;

    explicit TWorkInfoForm(QWidget* parent = nullptr);
    ~TWorkInfoForm() override;

    QPlainTextEdit* OccMemo = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    qel::ui::FieldBinder* binder_ = nullptr;
};

} // namespace qel::members
