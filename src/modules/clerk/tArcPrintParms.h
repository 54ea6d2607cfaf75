#pragma once

// The archive window's saved print choices: one 8-byte record in "WPrt-Par.Arc" of the data
// folder. A missing or unreadable file leaves the defaults (all names, basic report, last-name
// order, name not inverted, printer) and is not written; saving replaces the file only whole.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

namespace qel::modules {

enum class ArcPrintParm { Selection, OutputForm, SortOrder, InvertName, Destination, Count };

// The choices as the window names them, and what it can store in each; anything else is damage.
inline constexpr qel::text::RecordLayout<ArcPrintParm> ArcPrintParmsLayout{
    8,
    {{
        // All, or a leave reason of its pick list.
        qel::text::FieldRow::int16(ArcPrintParm::Selection, 0, "Selection", 0, 999),
        qel::text::FieldRow::int16(ArcPrintParm::OutputForm, 2, "Output Form", 0, 3),
        qel::text::FieldRow::int16(ArcPrintParm::SortOrder, 4, "Sort Order", 0, 1),
        qel::text::FieldRow::flag(ArcPrintParm::InvertName, 6, "Invert name"),
        qel::text::FieldRow::byte(ArcPrintParm::Destination, 7, "Destination", 0, 2),
    }}};

class tArcPrintParms {
public:
    static constexpr int RecordSize = ArcPrintParmsLayout.size;
    static constexpr const char* FileName = "WPrt-Par.Arc";

    tArcPrintParms() : r_(RecordSize) {}

    qel::core::ParmsLoadResult Load(const QString& folder);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // 0 "All names in archive file", k the k-th leave reason.
    qint16 Selection() const { return r_.int16(L[F::Selection]); }
    void setSelection(qint16 v) { r_.setInt16(L[F::Selection], v); }
    // 0 "Basic report", 1 "Full Information", 2 "Statistics", 3 "Mail merge".
    qint16 OutputForm() const { return r_.int16(L[F::OutputForm]); }
    void setOutputForm(qint16 v) { r_.setInt16(L[F::OutputForm], v); }
    // 0 "Last name order", 1 "Archive date order".
    qint16 SortOrder() const { return r_.int16(L[F::SortOrder]); }
    void setSortOrder(qint16 v) { r_.setInt16(L[F::SortOrder], v); }
    bool InvertName() const { return r_.flag(L[F::InvertName]); }
    void setInvertName(bool v) { r_.setFlag(L[F::InvertName], v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(L[F::Destination]); }
    void setDestination(quint8 v) { r_.setByte(L[F::Destination], v); }

private:
    using F = ArcPrintParm;
    static constexpr const auto& L = ArcPrintParmsLayout;

    qel::core::ParmsRecord r_;
};

} // namespace qel::modules
