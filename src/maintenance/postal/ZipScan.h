#pragma once

// The zip scan: trims blanks and control characters from the ends of every household's three zip
// codes and offers each code that is still not acceptable to an editor, which may correct it,
// leave it, or stop the scan. Each household is written by its key when the editor is done with
// it, and only when a code of it changed.

#include <QString>

#include <functional>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

// The code without the blanks and control characters at its ends.
QString TrimmedZip(const QString& zip);
// After trimming: empty, 5 or 10 characters long, with no blank inside. Digits and hyphens are
// not tested.
bool IsAcceptableZip(const QString& zip);

struct ZipAnswer {
    enum class Button { Continue, Save, Abort } button = Button::Continue;
    QString typed; // what Save stores
};
// Shown one code that is not acceptable, with the household's name.
using ZipEditor = std::function<ZipAnswer(const QString& familyName, const QString& zip)>;
// Households done so far of all; called every few households and at the end.
using ScanProgress = std::function<void(int done, int total)>;

struct ZipScanOutcome {
    int households = 0; // walked
    int written = 0;    // whose codes changed
    bool aborted = false;
};

// Runs the scan over the households in name order. "Abort" ends it after the household it was
// pressed on, whose other codes are still offered; it ends only when the household's last editor
// answer was Abort. Throws a dataset error when a write fails (the households before it stay
// written).
ZipScanOutcome ZipScan(qel::db::Connection& connection, const ZipEditor& editor, const ScanProgress& progress = {});

} // namespace qel::maintenance
