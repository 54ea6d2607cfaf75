#pragma once

#include <QDialog>

class QTableView;

namespace qel::db {
class Table;
}

namespace qel::printing {

// "Select macro...": the macros by name; OK (or a double click) leaves the table on the chosen
// macro.
class TMacroLookupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMacroLookupForm)

public:
    TMacroLookupForm(qel::db::Table& macros, QWidget* parent = nullptr);

private:
    QTableView* grid_ = nullptr;
};

} // namespace qel::printing
