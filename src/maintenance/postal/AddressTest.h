#pragma once

// The address test: every address block with a second line is shown to an editor, so that the
// user can make sure the second line holds the delivery address (it is the line the certification
// exchange sends). A saved block is written by the household's key at once.

#include "maintenance/postal/AddressBlocks.h"
#include "maintenance/postal/ZipScan.h"

#include <functional>

namespace qel::maintenance {

struct BlockAnswer {
    enum class Button { RecordOk, Save, Abort } button = Button::RecordOk;
    BlockValues values; // what Save stores: the two lines, city, state and zip
};
// Shown one block (0 residence, 1 mail, 2 alternate) of a household.
using BlockEditor = std::function<BlockAnswer(const QString& familyName, size_t block, const BlockValues& values)>;

struct AddressTestOutcome {
    int households = 0;
    int written = 0;
    bool aborted = false;
};

// Abort ends the test at once. Throws a dataset error when a write fails.
AddressTestOutcome AddressTest(qel::db::Connection& connection, const BlockEditor& editor,
                               const ScanProgress& progress = {});

} // namespace qel::maintenance
