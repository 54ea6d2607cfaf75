#pragma once

// "Family Name Lookup": finds one household by the beginning of its family name. The chosen
// "Family ID Num" is handed back in Tag (and kept in LastLookupFamilyID).

#include "members/lookup/NameLookupForm.h"

namespace qel::members {

class TFamilyNameLookupForm : public NameLookupForm {
    Q_OBJECT

public:
    explicit TFamilyNameLookupForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    qel::db::Table* tbFamilyInfo() const { return &table(); }

    // "Family ID Num" of the household chosen.
    qint32 Tag = 0;

    void ListFamilyMembersButtonClick();
    void ShowPictureButtonClick();

protected:
    qint32 RememberedID() const override;
    QString KeyField() const override;
    void TakeCurrentRow() override;
};

} // namespace qel::members
