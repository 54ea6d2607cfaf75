#pragma once

// "Print Profile": the personal profile of a person or the family profile of the person's
// household, to the printer, the screen preview or a PDF file.

#include "members/profile/ProfilePrinting.h"

#include <QDialog>

namespace qel::widgets {
class DestinationGroup;
}
class QPushButton;

namespace qel::members {

class TPrintProfileForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPrintProfileForm)

public:
    static inline const QString Caption = QStringLiteral("Print Profile");
    static constexpr int HelpContext = 108;

    TPrintProfileForm(qel::db::Connection& connection, qint32 indivId, qint32 familyId, QWidget* parent = nullptr);

    void PrintPersonalProfileButtonClick();
    void PrintFamilyProfileButtonClick();

    // What the two buttons draw; false (nothing drawn) when the person or household is gone.
    bool DrawPersonalProfile(qel::report::ReportCanvas& canvas);
    bool DrawFamilyProfile(qel::report::ReportCanvas& canvas);

    widgets::DestinationGroup* Destination = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void run(const QString& title, const std::function<bool(qel::report::ReportCanvas&)>& draw);

    qel::db::Connection& connection_;
    qint32 indivId_;
    qint32 familyId_;
};

} // namespace qel::members
