#pragma once

// Small pieces the quick-list windows share.

class QGroupBox;
class QString;
class QWidget;

namespace qel::members {

// A titled group around one control.
QGroupBox* TitledGroup(QWidget* parent, const QString& title, QWidget* content);

// Opens the shared quick-list table over every row, unlinked from the person, unfiltered, in the
// order `indexName`.
void OpenSharedQuickList(const QString& indexName);

// Gives the shared quick-list table back as the records window uses it: unfiltered, a detail of
// the current person, closed.
void ReleaseSharedQuickList();

} // namespace qel::members
