#pragma once

// The account contributors window's choices, kept for every workstation of the set as one 87-byte
// record in "QELPrintParmsAccContrib.ZRV" of the data folder. Loaded and saved by the rule of
// ParmsFile.h: loading never creates or empties the file, saving replaces it whole.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"

#include <QString>

namespace qel::contributions {

class tAccConPrintParms {
public:
    static constexpr int RecordSize = 87;
    static constexpr const char* FileName = "QELPrintParmsAccContrib.ZRV";
    static constexpr int AccountCapacity = 30;
    static constexpr int FontNameCapacity = 30;

    tAccConPrintParms() : r_(RecordSize) {}

    // A value out of its range gets what `defaults` holds (the window's choices before loading),
    // else what the record held.
    qel::core::ParmsLoadResult Load(const QString& folder, const tAccConPrintParms* defaults = nullptr);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // Cut to 30 characters.
    QString Account() const { return r_.text(0, AccountCapacity); }
    void setAccount(const QString& v) { r_.setText(0, AccountCapacity, v); }
    // 0 "Name Only", 1 "Name & Amount", 2 "Mailing Labels", 3 "Address Postcards", 4 "Address Envelopes".
    qint16 OutputForm() const { return r_.int16(31); }
    void setOutputForm(qint16 v) { r_.setInt16(31, v); }
    bool UseTitles() const { return r_.flag(33); }
    void setUseTitles(bool v) { r_.setFlag(33, v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(34); }
    void setDestination(quint8 v) { r_.setByte(34, v); }
    // 0 "Laser/Inkjet 2 Up", 1 "Laser/Inkjet 3 Up", 2 "Dot-matrix 1 up".
    quint8 LabelType() const { return r_.byte(35); }
    void setLabelType(quint8 v) { r_.setByte(35, v); }
    // 0 "Single Feed", 1 "Continuous".
    quint8 EnvelopeFeed() const { return r_.byte(36); }
    void setEnvelopeFeed(quint8 v) { r_.setByte(36, v); }
    // 0 "Normal 4 x 6 postcard", 1 "Response postcard".
    quint8 PostcardStyle() const { return r_.byte(37); }
    void setPostcardStyle(quint8 v) { r_.setByte(37, v); }
    // Cut to 30 characters.
    QString FontName() const { return r_.text(38, FontNameCapacity); }
    void setFontName(const QString& v) { r_.setText(38, FontNameCapacity, v); }
    qint16 FontSize() const { return r_.int16(69); }
    void setFontSize(qint16 v) { r_.setInt16(69, v); }
    // Inches, for the two list forms.
    double TopMargin() const { return r_.real(71); }
    void setTopMargin(double v) { r_.setReal(71, v); }
    double BottomMargin() const { return r_.real(79); }
    void setBottomMargin(double v) { r_.setReal(79, v); }

private:
    qel::core::ParmsRecord r_;
};

} // namespace qel::contributions
