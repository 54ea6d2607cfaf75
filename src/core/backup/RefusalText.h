#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace qel::core {

// Fills a fixed notice: a bold heading, its lines and one OK button that closes it.
void BuildRefusalWindow(QDialog& window, const QString& caption, const QString& heading, const QStringList& lines);

// The lines naming the programs connected to the set ("QEL2009 on desk-2"), set off by blank lines;
// none when they are not known.
QStringList ConnectedNowLines(const QStringList& connected);

} // namespace qel::core
