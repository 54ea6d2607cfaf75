#pragma once

#include <QString>

#include <optional>

namespace qel::printing {

class PrintRunContext;

// "Zip Code Breakdown": the number of selected names per five-digit ZIP code, in three columns. A
// name whose residence is abroad (its block names a country not home) is counted in no group.
void PrintZipBreakdown(PrintRunContext& run);

// The groups of the breakdown: runs of equal five-digit keys in the order the names come. Only
// ZIPs of 5 or 10 characters (12345, 12345-6789) take part; an empty ZIP is the group "Blank".
class ZipGroups {
public:
    // Takes the next name's ZIP; the line of the group it ends ("44101 - 3"), if any.
    std::optional<QString> add(const QString& zip);
    // The line of the last group, if any.
    std::optional<QString> finish();

private:
    std::optional<QString> line() const;

    QString key_;
    int count_ = 0;
};

} // namespace qel::printing
