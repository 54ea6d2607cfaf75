#pragma once

// The lookup program's work-information viewer: the "Occupation Info" of the member on the main
// window, read-only.

#include <QDialog>

class QPlainTextEdit;

namespace qel::db {
class Table;
}

namespace qel::companions {

class TluWorkInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TluWorkInfoForm)

public:
    static constexpr int HelpContext = 8;

    explicit TluWorkInfoForm(qel::db::Table& individuals, QWidget* parent = nullptr);

    QPlainTextEdit* InfoMemo = nullptr;
};

} // namespace qel::companions
