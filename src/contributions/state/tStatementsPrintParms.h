#pragma once

// The statements window's choices, kept for every workstation of the set as one 80-byte record
// in "QELStatementsPrintParms.ZRV" of the data folder. The record is held as raw bytes so that
// the reserved bytes round-trip.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::contributions {

class tStatementsPrintParms {
public:
    static constexpr int RecordSize = 80;
    static constexpr const char* FileName = "QELStatementsPrintParms.ZRV";
    static constexpr int FontNameCapacity = 30;

    tStatementsPrintParms() : r_(RecordSize) {}

    // The file of `folder`, by the rule of ParmsFile.h.
    // A value out of its range gets what `defaults` holds (the window's choices before loading),
    // else what the record held.
    qel::core::ParmsLoadResult Load(const QString& folder, const tStatementsPrintParms* defaults = nullptr);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    qint16 StatementType() const { return r_.int16(0); }
    void setStatementType(qint16 v) { r_.setInt16(0, v); }
    quint8 PledgerMode() const { return r_.byte(2); }
    void setPledgerMode(quint8 v) { r_.setByte(2, v); }
    quint8 NonPledgerAlternative() const { return r_.byte(3); }
    void setNonPledgerAlternative(quint8 v) { r_.setByte(3, v); }
    bool ShowNonPledgeGiving() const { return r_.flag(4); }
    void setShowNonPledgeGiving(bool v) { r_.setFlag(4, v); }
    bool UnpaidBalanceWording() const { return r_.flag(5); }
    void setUnpaidBalanceWording(bool v) { r_.setFlag(5, v); }
    qint16 SortOrder() const { return r_.int16(6); }
    void setSortOrder(qint16 v) { r_.setInt16(6, v); }
    qint16 EnvelopeType() const { return r_.int16(8); }
    void setEnvelopeType(qint16 v) { r_.setInt16(8, v); }
    bool IndividualStatements() const { return r_.flag(11); }
    void setIndividualStatements(bool v) { r_.setFlag(11, v); }
    bool PrintEnvelopeNumber() const { return r_.flag(12); }
    void setPrintEnvelopeNumber(bool v) { r_.setFlag(12, v); }
    // 0 before the figures, 1 after them, 2 no message.
    quint8 MessagePosition() const { return r_.byte(13); }
    void setMessagePosition(quint8 v) { r_.setByte(13, v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(14); }
    void setDestination(quint8 v) { r_.setByte(14, v); }
    // Cut to 30 characters.
    QString FontName() const { return r_.text(16, FontNameCapacity); }
    void setFontName(const QString& v) { r_.setText(16, FontNameCapacity, v); }
    qint16 FontSize() const { return r_.int16(48); }
    void setFontSize(qint16 v) { r_.setInt16(48, v); }
    double TopMargin() const { return r_.real(56); }
    void setTopMargin(double v) { r_.setReal(56, v); }
    double BottomMargin() const { return r_.real(64); }
    void setBottomMargin(double v) { r_.setReal(64, v); }
    double NameAddressTop() const { return r_.real(72); }
    void setNameAddressTop(double v) { r_.setReal(72, v); }

private:
    qel::core::ParmsRecord r_;
};

} // namespace qel::contributions
