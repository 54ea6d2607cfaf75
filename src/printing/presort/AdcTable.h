#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace qel::printing {

// The bulk-mail presort's tables: which Area Distribution Center (ADC) serves each three-digit ZIP
// prefix, and the destination line of each ADC for its bundle label. They are read from a plain
// text file shipped beside the programs, which a user may replace with the Postal Service's
// current list:
//
//     # comment
//     [Prefixes]
//     010-017 010        a prefix or a run of prefixes, then its ADC code (3 or 5 digits)
//     055 021
//     [Labels]
//     ADC BOSTON MA 021  a destination line; its last word is the code it belongs to
class AdcTable {
public:
    static constexpr const char* FileName = "QELPresortADC.txt";

    // Reads the table from `text`; nothing, with the line and what is wrong in `error`, when a
    // line is not of the form above.
    static std::optional<AdcTable> Parse(const QString& text, QString* error = nullptr);
    // The table of the file in the program's work folder, else the one beside the programs;
    // nothing, with the reason in `error`, when neither can be read.
    static std::optional<AdcTable> Load(QString* error = nullptr);
    // The file the program reads: in the work folder when there is one there, else beside the
    // programs.
    static QString FilePath();

    // The ADC code of a ZIP whose first three characters are digits that the table maps.
    std::optional<QString> CodeOfZip(const QString& zip) const;
    // The destination line of a code; a code without one is named as "ADC " and the code, so a
    // bundle label always says where the bundle goes.
    QString LabelLine(const QString& code) const;

    int prefixCount() const;
    // The table is the partial one shipped with the program, unchanged.
    bool isShipped() const { return shipped_; }

private:
    std::array<QString, 1000> codes_;
    QHash<QString, QString> lines_;
    bool shipped_ = false;
};

} // namespace qel::printing
