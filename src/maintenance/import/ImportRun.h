#pragma once

// The run of an importer of earlier yearly data. The data-file set's data is replaced as a whole
// or not at all: the source is checked first, the user is asked once, the set is taken for sole
// use, and the emptying of every table the run fills, the table steps and the closing steps all go
// in one transaction. A failure rolls back and is shown; then the set is as it was.

#include "maintenance/import/Conversions.h"
#include "maintenance/import/ImportMembers.h"

#include <QList>
#include <QString>

#include <functional>

namespace qel::core {
class TDM;
}

namespace qel::maintenance {

class OldDataSource;

class ImportRun {
public:
    enum class Outcome {
        NotFound,    // the folder holds neither converted data nor the member's own files
        NotConverted, // only the member's own files, which are not read
        Refused,     // the converted data cannot be imported; nothing changed
        Declined,    // the user said No
        InUse,       // another user has the set open
        Failed,      // a step failed and was rolled back
        Done,
    };

    ImportRun(qel::core::TDM& dm, const ImportMember& member);

    ImportProgress progress;

    // Run inside the transaction after the table steps, under the member's closing caption: the
    // settings and pick lists of the earlier version. Each gets the source and the chosen folder.
    using ClosingStep = std::function<void(const OldDataSource& source, const QString& folder)>;
    QList<ClosingStep> closingSteps;

    // Opens the converted file of `folder` and runs on it; every refusal is told to the user.
    Outcome Run(const QString& folder);
    Outcome RunOn(const OldDataSource& source, const QString& folder);

    // The question asked before anything changes.
    static QString Question(const QString& folder);

private:
    void fill(const OldDataSource& source, const QString& folder);
    void show(const QString& caption) const;
    QString caption() const;

    qel::core::TDM& dm_;
    const ImportMember& member_;
};

} // namespace qel::maintenance
