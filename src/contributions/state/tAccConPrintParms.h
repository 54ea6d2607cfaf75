#pragma once

// The account contributors window's choices, kept for every workstation of the set as one 87-byte
// record in "QELPrintParmsAccContrib.ZRV" of the data folder. Loaded and saved by the rule of
// ParmsFile.h: loading never creates or empties the file, saving replaces it whole.

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

namespace qel::contributions {

enum class AccConPrintParm { Account, OutputForm, UseTitles, Destination, LabelType, EnvelopeFeed, PostcardStyle,
                             FontName, FontSize, TopMargin, BottomMargin, Count };

// The choices as the window names them, and what it can store in each; anything else is damage.
inline constexpr qel::text::RecordLayout<AccConPrintParm> AccConPrintParmsLayout{
    87,
    {{
        qel::text::FieldRow::text(AccConPrintParm::Account, 0, 30, "Account"),
        qel::text::FieldRow::int16(AccConPrintParm::OutputForm, 31, "Output Forms/Setup", 0, 4),
        qel::text::FieldRow::flag(AccConPrintParm::UseTitles, 33, "Use titles"),
        qel::text::FieldRow::byte(AccConPrintParm::Destination, 34, "Destination", 0, 2),
        qel::text::FieldRow::byte(AccConPrintParm::LabelType, 35, "Mailing Label Definition", 0, 2),
        qel::text::FieldRow::byte(AccConPrintParm::EnvelopeFeed, 36, "Envelope Definition", 0, 1),
        qel::text::FieldRow::byte(AccConPrintParm::PostcardStyle, 37, "Postcard Definition", 0, 1),
        qel::text::FieldRow::text(AccConPrintParm::FontName, 38, 30, "Font"),
        // In points; 0 is none chosen.
        qel::text::FieldRow::int16(AccConPrintParm::FontSize, 69, "Font size", 0, 72),
        // Inches.
        qel::text::FieldRow::real(AccConPrintParm::TopMargin, 71, "Top Margin", 0, 11),
        qel::text::FieldRow::real(AccConPrintParm::BottomMargin, 79, "Bottom Margin", 0, 11),
    }}};

class tAccConPrintParms {
public:
    static constexpr int RecordSize = AccConPrintParmsLayout.size;
    static constexpr const char* FileName = "QELPrintParmsAccContrib.ZRV";
    static constexpr int AccountCapacity = AccConPrintParmsLayout[AccConPrintParm::Account].capacity;
    static constexpr int FontNameCapacity = AccConPrintParmsLayout[AccConPrintParm::FontName].capacity;

    tAccConPrintParms() : r_(RecordSize) {}

    // A value out of its range gets what `defaults` holds (the window's choices before loading),
    // else what the record held.
    qel::core::ParmsLoadResult Load(const QString& folder, const tAccConPrintParms* defaults = nullptr);
    // Writes the choices changed since the window showed the file's record (ParmsRecord).
    qel::core::ParmsSaveResult Save(const qel::core::SharedFolder& folder);

    const qel::text::FixedRecord& record() const { return r_; }

    // Cut to 30 characters.
    QString Account() const { return r_.text(L[F::Account]); }
    void setAccount(const QString& v) { r_.setText(L[F::Account], v); }
    // 0 "Name Only", 1 "Name & Amount", 2 "Mailing Labels", 3 "Address Postcards", 4 "Address Envelopes".
    qint16 OutputForm() const { return r_.int16(L[F::OutputForm]); }
    void setOutputForm(qint16 v) { r_.setInt16(L[F::OutputForm], v); }
    bool UseTitles() const { return r_.flag(L[F::UseTitles]); }
    void setUseTitles(bool v) { r_.setFlag(L[F::UseTitles], v); }
    // 0 printer, 1 screen, 2 disk.
    quint8 Destination() const { return r_.byte(L[F::Destination]); }
    void setDestination(quint8 v) { r_.setByte(L[F::Destination], v); }
    // 0 "Laser/Inkjet 2 Up", 1 "Laser/Inkjet 3 Up", 2 "Dot-matrix 1 up".
    quint8 LabelType() const { return r_.byte(L[F::LabelType]); }
    void setLabelType(quint8 v) { r_.setByte(L[F::LabelType], v); }
    // 0 "Single Feed", 1 "Continuous".
    quint8 EnvelopeFeed() const { return r_.byte(L[F::EnvelopeFeed]); }
    void setEnvelopeFeed(quint8 v) { r_.setByte(L[F::EnvelopeFeed], v); }
    // 0 "Normal 4 x 6 postcard", 1 "Response postcard".
    quint8 PostcardStyle() const { return r_.byte(L[F::PostcardStyle]); }
    void setPostcardStyle(quint8 v) { r_.setByte(L[F::PostcardStyle], v); }
    // Cut to 30 characters.
    QString FontName() const { return r_.text(L[F::FontName]); }
    void setFontName(const QString& v) { r_.setText(L[F::FontName], v); }
    qint16 FontSize() const { return r_.int16(L[F::FontSize]); }
    void setFontSize(qint16 v) { r_.setInt16(L[F::FontSize], v); }
    // Inches, for the two list forms.
    double TopMargin() const { return r_.real(L[F::TopMargin]); }
    void setTopMargin(double v) { r_.setReal(L[F::TopMargin], v); }
    double BottomMargin() const { return r_.real(L[F::BottomMargin]); }
    void setBottomMargin(double v) { r_.setReal(L[F::BottomMargin], v); }

private:
    using F = AccConPrintParm;
    static constexpr const auto& L = AccConPrintParmsLayout;

    qel::core::ParmsRecord r_;
};

} // namespace qel::contributions
