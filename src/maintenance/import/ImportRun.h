#pragma once

// The run of an importer of earlier yearly data. The data-file set's data is replaced as a whole
// or not at all: the source (every value of it), its pick-list files and its settings files are
// read and checked first, the user is asked once, the set is taken for sole use, and the emptying
// of every table the run fills, the table steps and the pick lists all go in one transaction. A failure rolls back and is
// shown; then the set is as it was. The settings files are written once the tables are in.

#include "maintenance/import/Conversions.h"
#include "maintenance/import/ImportMembers.h"
#include "maintenance/import/OldPickLists.h"
#include "maintenance/import/OldSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {
class TDM;
}

namespace qel::maintenance {

class OldDataSource;
class ValueCheck;

class ImportRun {
public:
    enum class Outcome {
        NotFound,    // the folder holds neither converted data nor the member's own files
        NotConverted, // only the member's own files, whose tables are not read; settings declined
        SettingsOnly, // only the member's own files: its settings and pick lists were taken
        Refused,     // the converted data cannot be imported; nothing changed
        Declined,    // the user said No
        InUse,       // another user has the set open
        Failed,      // a step failed and was rolled back
        Done,
    };

    ImportRun(qel::core::TDM& dm, const ImportMember& member);

    ImportProgress progress;

    // Opens the converted file of `folder` and runs on it; every refusal is told to the user.
    Outcome Run(const QString& folder);
    Outcome RunOn(const OldDataSource& source, const QString& folder);

    // The question asked before anything changes, naming the earlier interest file's `prospects`
    // (none: that data holds no interest file), which no step imports, after `warning` (about the
    // money it holds) when there is one.
    static QString Question(const QString& folder, qint64 prospects, const QString& warning = QString());

private:
    // The earlier version's pick lists and settings files, read before anything changes.
    struct OldFiles {
        OldPickLists pickLists;
        OldSettingsFiles settings;
    };
    // Nothing (and the user told why) when one of them cannot be read.
    std::optional<OldFiles> readOldFiles(const QString& folder) const;
    // True, and the user told why, when the logged-in group may not replace the rows of `tables`.
    bool refuseForRights(const QStringList& tables) const;
    Outcome takeSettingsOnly(const QString& folder);
    void fill(const OldDataSource& source, const OldFiles& files);
    // One table step; with a check it only reads and checks the values, writing nothing.
    void runStep(const OldDataSource& source, const ImportStep& step, ValueCheck* check);
    // Writes the settings files and ends the run with "Finished.", telling what it has to: first
    // the values `cut` to their field's width, when any were, and last the `closing` line.
    void finish(const OldSettingsFiles& settings, const QString& cut = QString(), const QString& closing = QString()) const;
    void show(const QString& caption) const;
    QString caption() const;

    qel::core::TDM& dm_;
    const ImportMember& member_;
};

} // namespace qel::maintenance
