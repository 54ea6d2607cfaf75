#pragma once

#include "core/settings/SettingsResult.h"
#include "core/settings/tFontSpec.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

// Settings of the label printer for name tags, bar codes and single address labels: 120 bytes in
// "QELDymoPrinterInfo.ZRV" of the program folder. The numbers are indexes of the set-up windows'
// drop-downs.
class tDymoInfo {
public:
    static constexpr int RecordSize = 120;
    static constexpr const char* FileTitle = "QELDymoPrinterInfo.ZRV";

    tDymoInfo();

    // "QELDymoPrinterInfo.ZRV" of the program folder `folder`.
    static QString FileName(const QString& folder);
    // Reads the file; without a readable whole record the defaults serve in memory and nothing
    // is written (a damaged file is reported in the result, a missing one is not).
    SettingsResult LoadDymoInfo(const QString& folder);
    SettingsResult SaveDymoInfo(const QString& folder) const;

    QString LabelPrinterName() const { return record_.text(0, 40); }
    void setLabelPrinterName(const QString& v) { record_.setText(0, 40, v); }
    qint16 NameTagNameFormat() const { return record_.int16(42); }
    void setNameTagNameFormat(qint16 v) { record_.setInt16(42, v); }
    bool NameTagIncludeTitle() const { return record_.flag(44); }
    void setNameTagIncludeTitle(bool v) { record_.setFlag(44, v); }
    bool NameTagPrintBorder() const { return record_.flag(45); }
    void setNameTagPrintBorder(bool v) { record_.setFlag(45, v); }
    qint16 NameTagLabelSize() const { return record_.int16(46); }
    void setNameTagLabelSize(qint16 v) { record_.setInt16(46, v); }
    qint16 NameTagLabelSource() const { return record_.int16(48); }
    void setNameTagLabelSource(qint16 v) { record_.setInt16(48, v); }
    qint16 NameTagGeneralUse() const { return record_.int16(50); }
    void setNameTagGeneralUse(qint16 v) { record_.setInt16(50, v); }
    tFontSpec NameTagFont() const { return tFontSpec::Read(record_, 56); }
    void setNameTagFont(const tFontSpec& v) { v.Write(record_, 56); }
    qint16 BarCodeLabelSize() const { return record_.int16(108); }
    void setBarCodeLabelSize(qint16 v) { record_.setInt16(108, v); }
    qint16 BarCodeLabelSource() const { return record_.int16(110); }
    void setBarCodeLabelSource(qint16 v) { record_.setInt16(110, v); }
    qint16 AddressLabelSize() const { return record_.int16(112); }
    void setAddressLabelSize(qint16 v) { record_.setInt16(112, v); }
    qint16 AddressLabelSource() const { return record_.int16(114); }
    void setAddressLabelSource(qint16 v) { record_.setInt16(114, v); }

    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    void FillDefaults();

    qel::text::FixedRecord record_;
};

} // namespace qel::core
