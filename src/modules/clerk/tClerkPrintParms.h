#pragma once

// The clerk reports window's saved choices: one 86-byte record in "QELClerkPrintParms.ZRV" of
// the data folder. Loading never writes the file; a missing, short or unreadable file leaves the
// caller's defaults in place.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

namespace qel::modules {

enum class ClerkPrintParm { OutputForm, ReportTitle, ReportAddress, Summary, Incoming, Outgoing, AddressChanges,
                            LastNameFirst, Destination, FontName, FontSize, Count };

// The choices as the window names them, and what it can store in each; anything else is damage.
inline constexpr qel::text::RecordLayout<ClerkPrintParm> ClerkPrintParmsLayout{
    86,
    {{
        qel::text::FieldRow::int16(ClerkPrintParm::OutputForm, 0, "Output Form", 0, 3),
        qel::text::FieldRow::text(ClerkPrintParm::ReportTitle, 2, 40, "Report Title"),
        // An item of its box, or none.
        qel::text::FieldRow::int16(ClerkPrintParm::ReportAddress, 44, "Report Address", -1, 99),
        qel::text::FieldRow::flag(ClerkPrintParm::Summary, 46, "Summary"),
        qel::text::FieldRow::flag(ClerkPrintParm::Incoming, 47, "Incoming"),
        qel::text::FieldRow::flag(ClerkPrintParm::Outgoing, 48, "Outgoing"),
        qel::text::FieldRow::flag(ClerkPrintParm::AddressChanges, 49, "Address changes"),
        qel::text::FieldRow::flag(ClerkPrintParm::LastNameFirst, 50, "Last name first"),
        qel::text::FieldRow::byte(ClerkPrintParm::Destination, 51, "Destination", 0, 1),
        qel::text::FieldRow::text(ClerkPrintParm::FontName, 52, 30, "Font"),
        // In points; 0 is none chosen.
        qel::text::FieldRow::int16(ClerkPrintParm::FontSize, 84, "Font size", 0, 72),
    }}};

class tClerkPrintParms {
public:
    static constexpr int RecordSize = ClerkPrintParmsLayout.size;
    static constexpr const char* FileName = "QELClerkPrintParms.ZRV";
    static constexpr int TitleCapacity = ClerkPrintParmsLayout[ClerkPrintParm::ReportTitle].capacity;
    static constexpr int FontNameCapacity = ClerkPrintParmsLayout[ClerkPrintParm::FontName].capacity;

    tClerkPrintParms() : r_(RecordSize) {}

    qel::core::ParmsLoadResult Load(const QString& folder);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // 0 "Basic Report", 1 "Abbreviated Report", 2 "Denominational Report", 3 "Incoming Name Preview".
    qint16 OutputForm() const { return r_.int16(L[F::OutputForm]); }
    void setOutputForm(qint16 v) { r_.setInt16(L[F::OutputForm], v); }
    QString ReportTitle() const { return r_.text(L[F::ReportTitle]); }
    void setReportTitle(const QString& v) { r_.setText(L[F::ReportTitle], v); }
    // Item of the "Report Address" box; -1 for none.
    qint16 ReportAddress() const { return r_.int16(L[F::ReportAddress]); }
    void setReportAddress(qint16 v) { r_.setInt16(L[F::ReportAddress], v); }
    bool Summary() const { return r_.flag(L[F::Summary]); }
    void setSummary(bool v) { r_.setFlag(L[F::Summary], v); }
    bool Incoming() const { return r_.flag(L[F::Incoming]); }
    void setIncoming(bool v) { r_.setFlag(L[F::Incoming], v); }
    bool Outgoing() const { return r_.flag(L[F::Outgoing]); }
    void setOutgoing(bool v) { r_.setFlag(L[F::Outgoing], v); }
    bool AddressChanges() const { return r_.flag(L[F::AddressChanges]); }
    void setAddressChanges(bool v) { r_.setFlag(L[F::AddressChanges], v); }
    bool LastNameFirst() const { return r_.flag(L[F::LastNameFirst]); }
    void setLastNameFirst(bool v) { r_.setFlag(L[F::LastNameFirst], v); }
    // 0 printer, 1 screen.
    quint8 Destination() const { return r_.byte(L[F::Destination]); }
    void setDestination(quint8 v) { r_.setByte(L[F::Destination], v); }
    QString FontName() const { return r_.text(L[F::FontName]); }
    void setFontName(const QString& v) { r_.setText(L[F::FontName], v); }
    qint16 FontSize() const { return r_.int16(L[F::FontSize]); }
    void setFontSize(qint16 v) { r_.setInt16(L[F::FontSize], v); }

private:
    using F = ClerkPrintParm;
    static constexpr const auto& L = ClerkPrintParmsLayout;

    qel::core::ParmsRecord r_;
};

} // namespace qel::modules
