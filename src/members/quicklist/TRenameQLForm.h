#pragma once

// "Rename or Replicate a Quick List Category": asks for a category name.

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace qel::members {

class TRenameQLForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TRenameQLForm)

public:
    static constexpr int HelpContext = 376;
    explicit TRenameQLForm(QWidget* parent = nullptr);
    ~TRenameQLForm() override;

    // Shows the dialog modally: the typed name after OK, nothing after Cancel or an empty name.
    static std::optional<QString> AskName(QWidget* parent);

    // An empty name is refused with a message and the dialog closes without a name.
    void OKButtonClick();
    // The name typed, once the dialog ended with OK.
    std::optional<QString> Name() const { return name_; }

    QLineEdit* NameEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    std::optional<QString> name_;
};

} // namespace qel::members
