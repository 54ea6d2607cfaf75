#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qel::printing {

class AdcTable;

// The names of a bulk mailing as the presort weighs them, in the run's order: the ZIP of each,
// each distinct ZIP held once, so that a long mailing holds a few bytes a name and no label text
// (the run reads a name's label again when it prints it).
class BulkMailZips {
public:
    void add(const QString& zip);
    qsizetype size() const { return qsizetype(zipOf_.size()); }
    const QString& at(qsizetype name) const { return zips_.at(zipOf_[size_t(name)]); }

private:
    QList<QString> zips_;
    QHash<QString, qint32> index_;
    std::vector<qint32> zipOf_;
};

// One label of the presorted run: a marker that tells how to bundle and label the names after it,
// or the label of a name.
struct PresortLabel {
    enum class Pass : quint8 { FiveDigit, ThreeDigit, Adc, MixedAdc, Leftovers };
    Pass pass = Pass::FiveDigit;
    qint32 record = -1;  // the name's index in the names; -1 for a marker
    qint32 marker = -1;  // the marker's index in the markers
    bool isMarker() const { return marker >= 0; }
};

struct PresortedLabels {
    std::vector<PresortLabel> labels;
    QList<QStringList> markers;  // each marker's lines
    const QStringList& marker(const PresortLabel& label) const { return markers.at(label.marker); }
};

// The smallest bundle: fewer names of one ZIP, prefix or ADC go on to the next pass.
inline constexpr int MinimumBundle = 10;

// Orders the names into the bundles of a presorted mailing, each after its marker: bundles of at
// least ten names of one five-digit ZIP ("5"), then of one three-digit prefix ("3"), then of one
// ADC, then every other name the ADC table knows ("Mixed ADC"), and last the names it does not:
// first those whose three-digit prefix it lacks, then the others (no ZIP, a foreign or mistyped one). Names go in ZIP order, names of one ZIP in their order of
// the records. A ZIP counts for a "5" bundle only with five digits and for a "3" bundle only
// with three, so names without a usable ZIP end with the leftovers.
PresortedLabels PresortBulkMail(const BulkMailZips& names, const AdcTable& table);

} // namespace qel::printing
