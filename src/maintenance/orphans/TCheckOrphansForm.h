#pragma once

// "Check for Orphaned Names/Families": lists the people of no household or the households without
// people, prints the list, and deletes a listed person with the person's current lists.

#include "maintenance/orphans/OrphanChecks.h"

#include <QDialog>

class QListWidget;
class QProgressBar;
class QPushButton;

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::maintenance {

class TCheckOrphansForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TCheckOrphansForm)

public:
    static inline const QString Caption = QStringLiteral("Check for Orphaned Names/Families");
    static constexpr int HelpContext = 428;

    explicit TCheckOrphansForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    QProgressBar* ProgBar = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* CheckIndButton = nullptr;
    QPushButton* CheckFamiliesButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* DeleteItemButton = nullptr;

    void CheckIndButtonClick();
    void CheckFamiliesButtonClick();
    void PrintButtonClick();
    // The list under its heading, as "Print list" draws it.
    void RvSystem1Print(qel::report::ReportCanvas& canvas) const;
    void DeleteItemButtonClick();

    OrphanListKind ListKind() const { return listKind_; }

private:
    void fill(const QList<OrphanLine>& lines);

    qel::db::Connection& connection_;
    OrphanListKind listKind_ = OrphanListKind::Names;
    QList<OrphanLine> lines_; // in the order of the list box
};

} // namespace qel::maintenance
