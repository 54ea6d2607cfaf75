#pragma once

// "Work Information": the free-text work or school information ("Occupation Info") of the person
// on screen, edited straight into the shared individuals; the records window's saving covers it.
// Should the shared individuals leave that person (found deleted at another workstation), the
// window closes rather than show or edit whoever stands there instead.

#include <QDialog>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace qel::ui {
class FieldBinder;
}
namespace qel::widgets {
class HeldPerson;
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
    const widgets::HeldPerson* Person() const { return held_.get(); }

private:
    qel::ui::FieldBinder* binder_ = nullptr;
    std::unique_ptr<widgets::HeldPerson> held_;
};

} // namespace qel::members
