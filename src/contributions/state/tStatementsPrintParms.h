#pragma once

// The statements window's choices, kept for every workstation of the set as one 80-byte record
// in "QELStatementsPrintParms.ZRV" of the data folder. The record is held as raw bytes so that
// the reserved bytes round-trip.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

namespace qel::contributions {

enum class StatementsPrintParm { StatementType, PledgerMode, NonPledgerAlternative, ShowNonPledgeGiving,
                                 UnpaidBalanceWording, SortOrder, EnvelopeType, IndividualStatements,
                                 PrintEnvelopeNumber, MessagePosition, Destination, FontName, FontSize, TopMargin,
                                 BottomMargin, NameAddressTop, Count };

// The choices as the window names them, and what it can store in each; anything else is damage. The
// statement type, the alternative, the sort order and the envelope type are items of their boxes.
inline constexpr qel::text::RecordLayout<StatementsPrintParm> StatementsPrintParmsLayout{
    80,
    {{
        qel::text::FieldRow::int16(StatementsPrintParm::StatementType, 0, "Statement type", 0, 99),
        qel::text::FieldRow::byte(StatementsPrintParm::PledgerMode, 2, "Print alternative statement also", 0, 1),
        qel::text::FieldRow::byte(StatementsPrintParm::NonPledgerAlternative, 3, "Alternative statement", 0, 99),
        qel::text::FieldRow::flag(StatementsPrintParm::ShowNonPledgeGiving, 4, "Show non-pledge giving as well"),
        qel::text::FieldRow::flag(StatementsPrintParm::UnpaidBalanceWording, 5, "Use \"Unpaid Balance\""),
        qel::text::FieldRow::int16(StatementsPrintParm::SortOrder, 6, "Sort Order", 0, 99),
        qel::text::FieldRow::int16(StatementsPrintParm::EnvelopeType, 8, "Envelope Type", 0, 99),
        qel::text::FieldRow::flag(StatementsPrintParm::IndividualStatements, 11, "Print individ. statements"),
        qel::text::FieldRow::flag(StatementsPrintParm::PrintEnvelopeNumber, 12, "Print envelope number"),
        qel::text::FieldRow::byte(StatementsPrintParm::MessagePosition, 13, "Statement message position", 0, 2),
        qel::text::FieldRow::byte(StatementsPrintParm::Destination, 14, "Destination", 0, 2),
        qel::text::FieldRow::text(StatementsPrintParm::FontName, 16, 30, "Font"),
        // In points; 0 is none chosen.
        qel::text::FieldRow::int16(StatementsPrintParm::FontSize, 48, "Font size", 0, 72),
        // Inches.
        qel::text::FieldRow::real(StatementsPrintParm::TopMargin, 56, "Top Margin", 0, 11),
        qel::text::FieldRow::real(StatementsPrintParm::BottomMargin, 64, "Bottom Margin", 0, 11),
        qel::text::FieldRow::real(StatementsPrintParm::NameAddressTop, 72, "Name and address top", 0, 11),
    }}};

class tStatementsPrintParms {
public:
    static constexpr int RecordSize = StatementsPrintParmsLayout.size;
    static constexpr const char* FileName = "QELStatementsPrintParms.ZRV";
    static constexpr int FontNameCapacity = StatementsPrintParmsLayout[StatementsPrintParm::FontName].capacity;

    tStatementsPrintParms() : r_(RecordSize) {}

    // The file of `folder`, by the rule of ParmsFile.h.
    // A value out of its range gets what `defaults` holds (the window's choices before loading),
    // else what the record held.
    qel::core::ParmsLoadResult Load(const QString& folder, const tStatementsPrintParms* defaults = nullptr);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    qint16 StatementType() const { return r_.int16(L[F::StatementType]); }
    void setStatementType(qint16 v) { r_.setInt16(L[F::StatementType], v); }
    quint8 PledgerMode() const { return r_.byte(L[F::PledgerMode]); }
    void setPledgerMode(quint8 v) { r_.setByte(L[F::PledgerMode], v); }
    quint8 NonPledgerAlternative() const { return r_.byte(L[F::NonPledgerAlternative]); }
    void setNonPledgerAlternative(quint8 v) { r_.setByte(L[F::NonPledgerAlternative], v); }
    bool ShowNonPledgeGiving() const { return r_.flag(L[F::ShowNonPledgeGiving]); }
    void setShowNonPledgeGiving(bool v) { r_.setFlag(L[F::ShowNonPledgeGiving], v); }
    bool UnpaidBalanceWording() const { return r_.flag(L[F::UnpaidBalanceWording]); }
    void setUnpaidBalanceWording(bool v) { r_.setFlag(L[F::UnpaidBalanceWording], v); }
    qint16 SortOrder() const { return r_.int16(L[F::SortOrder]); }
    void setSortOrder(qint16 v) { r_.setInt16(L[F::SortOrder], v); }
    qint16 EnvelopeType() const { return r_.int16(L[F::EnvelopeType]); }
    void setEnvelopeType(qint16 v) { r_.setInt16(L[F::EnvelopeType], v); }
    bool IndividualStatements() const { return r_.flag(L[F::IndividualStatements]); }
    void setIndividualStatements(bool v) { r_.setFlag(L[F::IndividualStatements], v); }
    bool PrintEnvelopeNumber() const { return r_.flag(L[F::PrintEnvelopeNumber]); }
    void setPrintEnvelopeNumber(bool v) { r_.setFlag(L[F::PrintEnvelopeNumber], v); }
    // 0 before the figures, 1 after them, 2 no message.
    quint8 MessagePosition() const { return r_.byte(L[F::MessagePosition]); }
    void setMessagePosition(quint8 v) { r_.setByte(L[F::MessagePosition], v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(L[F::Destination]); }
    void setDestination(quint8 v) { r_.setByte(L[F::Destination], v); }
    // Cut to 30 characters.
    QString FontName() const { return r_.text(L[F::FontName]); }
    void setFontName(const QString& v) { r_.setText(L[F::FontName], v); }
    qint16 FontSize() const { return r_.int16(L[F::FontSize]); }
    void setFontSize(qint16 v) { r_.setInt16(L[F::FontSize], v); }
    double TopMargin() const { return r_.real(L[F::TopMargin]); }
    void setTopMargin(double v) { r_.setReal(L[F::TopMargin], v); }
    double BottomMargin() const { return r_.real(L[F::BottomMargin]); }
    void setBottomMargin(double v) { r_.setReal(L[F::BottomMargin], v); }
    double NameAddressTop() const { return r_.real(L[F::NameAddressTop]); }
    void setNameAddressTop(double v) { r_.setReal(L[F::NameAddressTop], v); }

private:
    using F = StatementsPrintParm;
    static constexpr const auto& L = StatementsPrintParmsLayout;

    qel::core::ParmsRecord r_;
};

} // namespace qel::contributions
