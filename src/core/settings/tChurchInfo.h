#pragma once

#include "core/settings/SettingsResult.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

// The church's own name and address: 186 bytes in "QELChurchInfo.ZRV" of the program folder.
class tChurchInfo {
public:
    static constexpr int RecordSize = 186;
    static constexpr const char* FileTitle = "QELChurchInfo.ZRV";
    // The phone and the fax hold a number in the stored form ("217-555-1234").
    static constexpr int PhoneWidth = 12;

    tChurchInfo();

    // "QELChurchInfo.ZRV" of the program folder `folder`.
    static QString FileName(const QString& folder);
    // Reads the file when there is a whole record in it; otherwise the record stays as it was
    // (a damaged file is reported in the result, a missing one is not).
    SettingsResult LoadChurchInfo(const QString& folder);
    SettingsResult SaveChurchInfo(const QString& folder) const;

    QString ChurchName() const { return record_.text(0, 40); }
    void setChurchName(const QString& v) { record_.setText(0, 40, v); }
    QString ChurchAddress() const { return record_.text(41, 40); }
    void setChurchAddress(const QString& v) { record_.setText(41, 40, v); }
    QString ChurchCity() const { return record_.text(82, 20); }
    void setChurchCity(const QString& v) { record_.setText(82, 20, v); }
    QString ChurchState() const { return record_.text(103, 4); }
    void setChurchState(const QString& v) { record_.setText(103, 4, v); }
    QString ChurchZip() const { return record_.text(108, 10); }
    void setChurchZip(const QString& v) { record_.setText(108, 10, v); }
    QString ChurchPhone() const { return record_.text(119, PhoneWidth); }
    void setChurchPhone(const QString& v) { record_.setText(119, PhoneWidth, v); }
    QString ChurchFax() const { return record_.text(132, PhoneWidth); }
    void setChurchFax(const QString& v) { record_.setText(132, PhoneWidth, v); }
    QString ChurchEMail() const { return record_.text(145, 40); }
    void setChurchEMail(const QString& v) { record_.setText(145, 40, v); }

    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    qel::text::FixedRecord record_;
};

} // namespace qel::core
