#pragma once

// The clerk reports window's saved choices: one 86-byte record in "QELClerkPrintParms.ZRV" of
// the data folder. Loading never writes the file; a missing, short or unreadable file leaves the
// caller's defaults in place.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::modules {

class tClerkPrintParms {
public:
    static constexpr int RecordSize = 86;
    static constexpr const char* FileName = "QELClerkPrintParms.ZRV";
    static constexpr int TitleCapacity = 40;
    static constexpr int FontNameCapacity = 30;

    tClerkPrintParms() : r_(RecordSize) {}

    qel::core::ParmsLoadResult Load(const QString& folder);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // 0 "Basic Report", 1 "Abbreviated Report", 2 "Denominational Report", 3 "Incoming Name Preview".
    qint16 OutputForm() const { return r_.int16(0); }
    void setOutputForm(qint16 v) { r_.setInt16(0, v); }
    QString ReportTitle() const { return r_.text(2, TitleCapacity); }
    void setReportTitle(const QString& v) { r_.setText(2, TitleCapacity, v); }
    // Item of the "Report Address" box; -1 for none.
    qint16 ReportAddress() const { return r_.int16(44); }
    void setReportAddress(qint16 v) { r_.setInt16(44, v); }
    bool Summary() const { return r_.flag(46); }
    void setSummary(bool v) { r_.setFlag(46, v); }
    bool Incoming() const { return r_.flag(47); }
    void setIncoming(bool v) { r_.setFlag(47, v); }
    bool Outgoing() const { return r_.flag(48); }
    void setOutgoing(bool v) { r_.setFlag(48, v); }
    bool AddressChanges() const { return r_.flag(49); }
    void setAddressChanges(bool v) { r_.setFlag(49, v); }
    bool LastNameFirst() const { return r_.flag(50); }
    void setLastNameFirst(bool v) { r_.setFlag(50, v); }
    // 0 printer, 1 screen.
    quint8 Destination() const { return r_.byte(51); }
    void setDestination(quint8 v) { r_.setByte(51, v); }
    QString FontName() const { return r_.text(52, FontNameCapacity); }
    void setFontName(const QString& v) { r_.setText(52, FontNameCapacity, v); }
    qint16 FontSize() const { return r_.int16(84); }
    void setFontSize(qint16 v) { r_.setInt16(84, v); }

private:
    qel::core::ParmsRecord r_;
};

} // namespace qel::modules
