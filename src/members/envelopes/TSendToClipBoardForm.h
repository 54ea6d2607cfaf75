#pragma once

// "Send data to clipboard...": one person's name with the household's address or home phone, as
// plain text on the clipboard. The caller calls GetNames with the person's "Indiv ID Num" first.

#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/NameForms.h"

#include <QDialog>

#include <map>

class QRadioButton;
namespace qel::db {
class Connection;
}

namespace qel::members {

class NameOptionsBox;

class TSendToClipBoardForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Send data to clipboard...");
    explicit TSendToClipBoardForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // False when the person is not there.
    bool GetNames(qint32 indivId);
    // The text the chosen options give.
    QString ClipboardBlock() const;
    void SendDataButtonClick();

    QRadioButton* DataOption(ClipboardData data) const { return dataOptions_.at(data); }
    NameOptionsBox* NameOptions = nullptr;

private:
    qel::db::Connection& connection_;
    std::map<ClipboardData, QRadioButton*> dataOptions_;
    HouseholdAddress address_;
};

} // namespace qel::members
