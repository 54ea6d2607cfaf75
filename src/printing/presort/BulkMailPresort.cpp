#include "printing/presort/BulkMailPresort.h"

#include "printing/presort/AdcTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>

namespace qel::printing {

void BulkMailZips::add(const QString& zip)
{
    auto found = index_.constFind(zip);
    if (found == index_.constEnd()) {
        found = index_.insert(zip, qint32(zips_.size()));
        zips_ << zip;
    }
    zipOf_.push_back(*found);
}

namespace {

bool digits(const QString& text, int count)
{
    static const QRegularExpression allDigits(QStringLiteral("^\\d+$"));
    return text.size() == count && allDigits.match(text).hasMatch();
}

QStringList bundleMarker(int count, const QString& labeledAs)
{
    return {QStringLiteral("The following %1 names should").arg(count), QStringLiteral("be bundled together & labeled"),
            labeledAs};
}

// What became of each name: waiting for a bundle, in one, or waiting under an ADC (the index of
// its code).
class NameStates {
public:
    explicit NameStates(qsizetype names) : state_(size_t(names), Use) {}
    bool waiting(int name) const { return state_[size_t(name)] == Use; }
    bool underAdc(int name) const { return state_[size_t(name)] >= 0; }
    void use(int name) { state_[size_t(name)] = Used; }
    void putUnder(int name, const QString& code)
    {
        qsizetype index = codes_.indexOf(code);
        if (index < 0) {
            index = codes_.size();
            codes_ << code;
        }
        state_[size_t(name)] = qint32(index);
    }
    // The ADC code a name waits under.
    const QString& code(int name) const { return codes_.at(state_[size_t(name)]); }

private:
    static constexpr qint32 Use = -1;
    static constexpr qint32 Used = -2;
    std::vector<qint32> state_;
    QStringList codes_;
};

// The labels as they are made.
struct Out {
    PresortedLabels& presorted;
    NameStates& states;

    void marker(PresortLabel::Pass pass, const QStringList& lines)
    {
        presorted.labels.push_back({pass, -1, qint32(presorted.markers.size())});
        presorted.markers << lines;
    }
    void names(PresortLabel::Pass pass, const std::vector<int>& names)
    {
        for (int name : names) {
            presorted.labels.push_back({pass, name, -1});
            states.use(name);
        }
    }
};

// One pass over the names in `order`: each run of names with the same key that holds at least
// ten names the pass takes becomes a bundle: its marker, then their labels.
void bundlePass(const std::vector<int>& order, PresortLabel::Pass pass,
                const std::function<std::optional<QString>(int name)>& keyOf, const std::function<bool(int name)>& takes,
                const std::function<QString(int first)>& labeledAs, Out& out)
{
    size_t begin = 0;
    while (begin < order.size()) {
        const std::optional<QString> key = keyOf(order[begin]);
        size_t end = begin + 1;
        while (end < order.size() && keyOf(order[end]) == key)
            ++end;
        std::vector<int> bundle;
        for (size_t i = begin; i < end; ++i)
            if (takes(order[i]))
                bundle.push_back(order[i]);
        if (key && int(bundle.size()) >= MinimumBundle) {
            out.marker(pass, bundleMarker(int(bundle.size()), labeledAs(bundle.front())));
            out.names(pass, bundle);
        }
        begin = end;
    }
}

// The names left that `takes` picks, after their marker.
void remainder(const std::vector<int>& order, PresortLabel::Pass pass, const std::function<bool(int name)>& takes,
               const std::function<QStringList(int count)>& marker, Out& out)
{
    std::vector<int> left;
    std::copy_if(order.begin(), order.end(), std::back_inserter(left), takes);
    if (left.empty())
        return;
    out.marker(pass, marker(int(left.size())));
    out.names(pass, left);
}

} // namespace

PresortedLabels PresortBulkMail(const BulkMailZips& names, const AdcTable& table)
{
    using Pass = PresortLabel::Pass;
    std::vector<int> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names.at(a) < names.at(b); });

    PresortedLabels presorted;
    NameStates states(names.size());
    Out out{presorted, states};
    const auto waiting = [&states](int name) { return states.waiting(name); };
    const auto zipKey = [&names](int length) {
        return [&names, length](int name) -> std::optional<QString> {
            const QString key = names.at(name).left(length);
            return digits(key, length) ? std::optional<QString>(key) : std::nullopt;
        };
    };
    bundlePass(order, Pass::FiveDigit, zipKey(5), waiting, [](int) { return QStringLiteral("as a \"5\" bundle."); }, out);
    bundlePass(order, Pass::ThreeDigit, zipKey(3), waiting, [](int) { return QStringLiteral("as a \"3\" bundle."); }, out);

    // The names still waiting go under their ADC, the ADCs in the order of their codes.
    for (int name = 0; name < int(names.size()); ++name)
        if (states.waiting(name))
            if (const std::optional<QString> code = table.CodeOfZip(names.at(name)))
                states.putUnder(name, *code);
    const auto underAdc = [&states](int name) { return states.underAdc(name); };
    std::vector<int> byAdc = order;
    std::stable_sort(byAdc.begin(), byAdc.end(), [&](int a, int b) {
        const bool coded = states.underAdc(a);
        if (coded != states.underAdc(b))
            return coded;
        return coded && states.code(a) < states.code(b);
    });
    bundlePass(byAdc, Pass::Adc,
               [&](int name) { return states.underAdc(name) ? std::optional<QString>(states.code(name)) : std::nullopt; },
               underAdc, [&](int first) { return QStringLiteral("as ") + table.LabelLine(states.code(first)) + QLatin1Char('.'); },
               out);

    remainder(order, Pass::MixedAdc, underAdc,
              [](int count) { return bundleMarker(count, QStringLiteral("as \"X\", or Mixed ADC Names.")); }, out);
    // A ZIP of three digits the table has no ADC for may be sound: the table is only as complete as
    // the file it was read from, so those names are told apart from the foreign and mistyped ones.
    remainder(order, Pass::Leftovers, [&](int name) { return waiting(name) && digits(names.at(name).left(3), 3); },
              [](int count) {
                  return QStringList{QStringLiteral("The following %1 name(s) have").arg(count),
                                     QStringLiteral("a ZIP prefix that is not in"), QStringLiteral("the ADC table.")};
              },
              out);
    remainder(order, Pass::Leftovers, waiting,
              [](int count) {
                  return QStringList{QStringLiteral("The following %1 name(s) are").arg(count),
                                     QStringLiteral("left over. Either they are out"),
                                     QStringLiteral("of country or are addressed"), QStringLiteral("incorrectly.")};
              },
              out);
    return presorted;
}

} // namespace qel::printing
