#pragma once

// "Individual Information": makes the records window's current member the first member of a new
// household of its own. The records window rebuilds its tabs when FamilyCreated is set.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qel::db {
class Connection;
}

namespace qel::members {

class TIndivInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TIndivInfoForm)

public:
    static inline const QString Caption = QStringLiteral("Individual Information");
    static constexpr int HelpContext = 448;

    // Shows the person whose "Indiv ID Num" is `indivId`.
    TIndivInfoForm(qel::db::Connection& connection, qint32 indivId, QWidget* parent = nullptr);

    // A household was made (and the person moved into it).
    bool FamilyCreated = false;
    // The new household's "Family ID Num" once made.
    qint32 NewFamilyID = 0;

    void CreateNewFamButtonClick();

    QLabel* FirstNameText = nullptr;
    QLabel* LastNameText = nullptr;
    QLabel* FamilyIDText = nullptr;
    QLabel* IndivIDText = nullptr;
    QLabel* FamilyRankText = nullptr;
    QCheckBox* cbKeepAddress = nullptr;
    QPushButton* CreateNewFamButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    qel::db::Connection& connection_;
    qint32 indivId_;
    QString lastName_, goesBy_; // what the new family is named after
};

} // namespace qel::members
