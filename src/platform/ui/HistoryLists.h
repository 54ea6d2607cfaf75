#pragma once

// The file in which the history drop-downs keep the entries typed into them: one INI section per
// list, the entries numbered from 1 in their stored order.
//
//     [City]
//     1=Springfield
//     2=Riverside

#include "platform/text/GuardedFile.h"

#include <QString>
#include <QStringList>

namespace qel::ui {

// File name of the history file; the programs keep it in the folder current at start.
inline const QString HistoryListsFileName = QStringLiteral("HistoryLists.ini");
// File name of the grids' column layouts, kept in the same folder and the same form.
inline const QString GridLayoutsFileName = QStringLiteral("GridLayouts.ini");
// Some fifty lists of a dozen entries each.
inline constexpr qel::text::FileKind HistoryListsFile{"history file", 256 * 1024};

class HistoryLists {
public:
    explicit HistoryLists(QString filePath);

    const QString& filePath() const { return filePath_; }

    // The entries of a section in stored order; empty when the file or the section is missing or
    // cannot be read. A file refused (a link, a FIFO, too large) is told once (showFileProblem).
    QStringList read(const QString& section) const;

    // Replaces the entries of one section and keeps every other section; a link at the file's
    // name is replaced, never written through. False (and told once) when the file could not be
    // written.
    bool write(const QString& section, const QStringList& entries) const;

private:
    QString filePath_;
};

} // namespace qel::ui
