#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace qel::core {

// Fills a fixed notice: a bold heading, its lines and one OK button that closes it.
void BuildRefusalWindow(QDialog& window, const QString& caption, const QString& heading, const QStringList& lines);

} // namespace qel::core
