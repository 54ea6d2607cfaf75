#pragma once

#include "core/settings/SettingsResult.h"
#include "core/settings/tFontSpec.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::core {

// The layout of a printed envelope: 464 bytes in "QELEnvelopeDefinition.ZRV" of the program
// folder. Positions are in inches.
class tEnvDef {
public:
    static constexpr int RecordSize = 464;
    static constexpr const char* FileTitle = "QELEnvelopeDefinition.ZRV";

    enum FeedPositionValue : quint8 { fpLeft = 0, fpCenter = 1, fpRight = 2 };
    enum OrientationValue : quint8 { orPortrait = 0, orLandscape = 1 };

    // The four positions that belong to a feed position.
    struct Positions {
        double ReturnTop;
        double ReturnLeft;
        double DeliveryTop;
        double DeliveryLeft;
    };
    static Positions PositionsOfFeed(FeedPositionValue feed);

    tEnvDef();

    // "QELEnvelopeDefinition.ZRV" of the program folder `folder`.
    static QString FileName(const QString& folder);
    // Reads the file; a missing or damaged file is replaced by the defaults (see SettingsFile).
    SettingsResult LoadEnvDef(const QString& folder);
    // Reads the file and writes nothing: a missing or damaged file leaves the defaults in memory.
    void ReadEnvDef(const QString& folder);
    SettingsResult SaveEnvDef(const QString& folder) const;
    // Fills the defaults and saves them (a missing or damaged file).
    SettingsResult SetDefaultEnvDef(const QString& folder);
    // Fills the defaults in memory only: "Get defaults" shows them and "Save" writes them.
    void FillDefaults();

    quint8 FeedPosition() const { return record_.byte(256); }
    void setFeedPosition(quint8 v) { record_.setByte(256, v); }
    // Sets the feed position and its four positions.
    void ApplyFeedPosition(FeedPositionValue feed);
    quint8 Orientation() const { return record_.byte(257); }
    void setOrientation(quint8 v) { record_.setByte(257, v); }
    bool PrintReturnAddress() const { return record_.flag(258); }
    void setPrintReturnAddress(bool v) { record_.setFlag(258, v); }
    double ReturnTop() const { return record_.real(272); }
    void setReturnTop(double v) { record_.setReal(272, v); }
    double ReturnLeft() const { return record_.real(280); }
    void setReturnLeft(double v) { record_.setReal(280, v); }
    tFontSpec ReturnNameFont() const { return tFontSpec::Read(record_, 288); }
    void setReturnNameFont(const tFontSpec& v) { v.Write(record_, 288); }
    tFontSpec ReturnAddressFont() const { return tFontSpec::Read(record_, 340); }
    void setReturnAddressFont(const tFontSpec& v) { v.Write(record_, 340); }
    double DeliveryTop() const { return record_.real(392); }
    void setDeliveryTop(double v) { record_.setReal(392, v); }
    double DeliveryLeft() const { return record_.real(400); }
    void setDeliveryLeft(double v) { record_.setReal(400, v); }
    tFontSpec DeliveryFont() const { return tFontSpec::Read(record_, 408); }
    void setDeliveryFont(const tFontSpec& v) { v.Write(record_, 408); }

    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    qel::text::FixedRecord record_;
};

} // namespace qel::core
