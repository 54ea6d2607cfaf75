#pragma once

// The archive window's saved print choices: one 8-byte record in "WPrt-Par.Arc" of the data
// folder. A missing or unreadable file leaves the defaults (all names, basic report, last-name
// order, name not inverted, printer) and is not written; saving replaces the file only whole.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::modules {

class tArcPrintParms {
public:
    static constexpr int RecordSize = 8;
    static constexpr const char* FileName = "WPrt-Par.Arc";

    tArcPrintParms() : r_(RecordSize) {}

    qel::core::ParmsLoadResult Load(const QString& folder);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // 0 "All names in archive file", k the k-th leave reason.
    qint16 Selection() const { return r_.int16(0); }
    void setSelection(qint16 v) { r_.setInt16(0, v); }
    // 0 "Basic report", 1 "Full Information", 2 "Statistics", 3 "Mail merge".
    qint16 OutputForm() const { return r_.int16(2); }
    void setOutputForm(qint16 v) { r_.setInt16(2, v); }
    // 0 "Last name order", 1 "Archive date order".
    qint16 SortOrder() const { return r_.int16(4); }
    void setSortOrder(qint16 v) { r_.setInt16(4, v); }
    bool InvertName() const { return r_.flag(6); }
    void setInvertName(bool v) { r_.setFlag(6, v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(7); }
    void setDestination(quint8 v) { r_.setByte(7, v); }

private:
    qel::core::ParmsRecord r_;
};

} // namespace qel::modules
