#pragma once

// The lookup program's child-registry viewer: the registry record of the minor on the main window,
// read-only, with the grade computed from the graduation date and the level. A grade typed where
// no graduation date is kept shows the graduation date and level it implies; nothing is stored.

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::companions {

class TluChildRegistryForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TluChildRegistryForm)

public:
    static constexpr int HelpContext = 9;

    TluChildRegistryForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent = nullptr);
    ~TluChildRegistryForm() override;

    // Opens the record and shows it with its grade.
    void FormActivate();
    // Leaving "Grade": a grade typed without a graduation date shows what it implies.
    void GradeExit();

    qel::db::Table& table() const { return *table_; }
    QLineEdit* Field(const QString& fieldName) const;
    QLineEdit* GradeEdit = nullptr;
    QLabel* NotSavedLabel = nullptr;

protected:
    void done(int result) override;

private:
    void showRow();

    std::unique_ptr<qel::db::Table> table_;
    QList<QPair<QString, QLineEdit*>> fields_;
};

} // namespace qel::companions
