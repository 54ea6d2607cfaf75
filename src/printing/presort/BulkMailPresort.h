#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qel::printing {

class AdcTable;

// One name of a bulk mailing: its label's lines and where it stands in the presort.
struct BulkMailRecord {
    QString nameLine;  // at most 40 characters
    QString address1, address2, city, state, zip, deliveryPoint;
    QString country;  // the country line, empty at home
    // "Use" while waiting for a bundle, "Used" once in one, or the ADC code it waits under.
    QString status = QStringLiteral("Use");
};

// One label of the presorted run: a marker that tells how to bundle and label the names after it,
// or the label of a name.
struct PresortLabel {
    enum class Pass { FiveDigit, ThreeDigit, Adc, MixedAdc, Leftovers };
    Pass pass = Pass::FiveDigit;
    QStringList marker;   // the marker's lines; empty for a name's label
    int record = -1;      // the name's index in the records
    bool isMarker() const { return !marker.isEmpty(); }
};

// The smallest bundle: fewer names of one ZIP, prefix or ADC go on to the next pass.
inline constexpr int MinimumBundle = 10;

// Orders the names into the bundles of a presorted mailing, each after its marker: bundles of at
// least ten names of one five-digit ZIP ("5"), then of one three-digit prefix ("3"), then of one
// ADC, then every other name the ADC table knows ("Mixed ADC"), and last the names it does not:
// first those whose three-digit prefix it lacks, then the others (no ZIP, a foreign or mistyped one). Names go in ZIP order, names of one ZIP in their order of
// the records. A ZIP counts for a "5" bundle only with five digits and for a "3" bundle only
// with three, so names without a usable ZIP end with the leftovers. The records' status tells
// what became of each.
std::vector<PresortLabel> PresortBulkMail(std::vector<BulkMailRecord>& records, const AdcTable& table);

} // namespace qel::printing
