#include "printing/presort/BulkMailPresort.h"

#include "printing/presort/AdcTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>

namespace qel::printing {

namespace {

const QString Use = QStringLiteral("Use");
const QString Used = QStringLiteral("Used");

bool digits(const QString& text, int count)
{
    static const QRegularExpression allDigits(QStringLiteral("^\\d+$"));
    return text.size() == count && allDigits.match(text).hasMatch();
}

bool waitsUnderAdc(const BulkMailRecord& r) { return r.status != Use && r.status != Used; }

QStringList bundleMarker(int count, const QString& labeledAs)
{
    return {QStringLiteral("The following %1 names should").arg(count), QStringLiteral("be bundled together & labeled"),
            labeledAs};
}

// One pass over the records in `order`: each run of records with the same key that holds at least
// ten records the pass takes becomes a bundle: its marker, then their labels.
void bundlePass(const std::vector<int>& order, std::vector<BulkMailRecord>& records, PresortLabel::Pass pass,
                const std::function<std::optional<QString>(const BulkMailRecord&)>& keyOf,
                const std::function<bool(const BulkMailRecord&)>& takes,
                const std::function<QString(const BulkMailRecord& first)>& labeledAs, std::vector<PresortLabel>& out)
{
    size_t begin = 0;
    while (begin < order.size()) {
        const std::optional<QString> key = keyOf(records[size_t(order[begin])]);
        size_t end = begin + 1;
        while (end < order.size() && keyOf(records[size_t(order[end])]) == key)
            ++end;
        std::vector<int> bundle;
        for (size_t i = begin; i < end; ++i)
            if (takes(records[size_t(order[i])]))
                bundle.push_back(order[i]);
        if (key && int(bundle.size()) >= MinimumBundle) {
            out.push_back({pass, bundleMarker(int(bundle.size()), labeledAs(records[size_t(bundle.front())])), -1});
            for (int r : bundle) {
                out.push_back({pass, {}, r});
                records[size_t(r)].status = Used;
            }
        }
        begin = end;
    }
}

// The records left that `takes` picks, after their marker.
void remainder(const std::vector<int>& order, std::vector<BulkMailRecord>& records, PresortLabel::Pass pass,
               const std::function<bool(const BulkMailRecord&)>& takes,
               const std::function<QStringList(int count)>& marker, std::vector<PresortLabel>& out)
{
    std::vector<int> left;
    std::copy_if(order.begin(), order.end(), std::back_inserter(left),
                 [&](int r) { return takes(records[size_t(r)]); });
    if (left.empty())
        return;
    out.push_back({pass, marker(int(left.size())), -1});
    for (int r : left) {
        out.push_back({pass, {}, r});
        records[size_t(r)].status = Used;
    }
}

} // namespace

std::vector<PresortLabel> PresortBulkMail(std::vector<BulkMailRecord>& records, const AdcTable& table)
{
    using Pass = PresortLabel::Pass;
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byZip = [&](int a, int b) { return records[size_t(a)].zip < records[size_t(b)].zip; };
    std::stable_sort(order.begin(), order.end(), byZip);

    std::vector<PresortLabel> out;
    const auto waiting = [](const BulkMailRecord& r) { return r.status == Use; };
    const auto zipKey = [](int length) {
        return [length](const BulkMailRecord& r) -> std::optional<QString> {
            const QString key = r.zip.left(length);
            return digits(key, length) ? std::optional<QString>(key) : std::nullopt;
        };
    };
    bundlePass(order, records, Pass::FiveDigit, zipKey(5), waiting,
               [](const BulkMailRecord&) { return QStringLiteral("as a \"5\" bundle."); }, out);
    bundlePass(order, records, Pass::ThreeDigit, zipKey(3), waiting,
               [](const BulkMailRecord&) { return QStringLiteral("as a \"3\" bundle."); }, out);

    // The names still waiting go under their ADC, the ADCs in the order of their codes.
    for (BulkMailRecord& r : records)
        if (r.status == Use)
            r.status = table.CodeOfZip(r.zip).value_or(Use);
    std::vector<int> byAdc = order;
    std::stable_sort(byAdc.begin(), byAdc.end(), [&](int a, int b) {
        const bool coded = waitsUnderAdc(records[size_t(a)]);
        if (coded != waitsUnderAdc(records[size_t(b)]))
            return coded;
        return coded && records[size_t(a)].status < records[size_t(b)].status;
    });
    bundlePass(byAdc, records, Pass::Adc,
               [](const BulkMailRecord& r) { return waitsUnderAdc(r) ? std::optional<QString>(r.status) : std::nullopt; },
               waitsUnderAdc,
               [&](const BulkMailRecord& first) { return QStringLiteral("as ") + table.LabelLine(first.status) + QLatin1Char('.'); },
               out);

    remainder(order, records, Pass::MixedAdc, waitsUnderAdc,
              [](int count) { return bundleMarker(count, QStringLiteral("as \"X\", or Mixed ADC Names.")); }, out);
    // A ZIP of three digits the table has no ADC for may be sound: the table is only as complete as
    // the file it was read from, so those names are told apart from the foreign and mistyped ones.
    remainder(order, records, Pass::Leftovers, [&](const BulkMailRecord& r) { return waiting(r) && digits(r.zip.left(3), 3); },
              [](int count) {
                  return QStringList{QStringLiteral("The following %1 name(s) have").arg(count),
                                     QStringLiteral("a ZIP prefix that is not in"), QStringLiteral("the ADC table.")};
              },
              out);
    remainder(order, records, Pass::Leftovers, waiting,
              [](int count) {
                  return QStringList{QStringLiteral("The following %1 name(s) are").arg(count),
                                     QStringLiteral("left over. Either they are out"),
                                     QStringLiteral("of country or are addressed"), QStringLiteral("incorrectly.")};
              },
              out);
    return out;
}

} // namespace qel::printing
