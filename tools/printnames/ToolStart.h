#pragma once

// What the printing tools do first: run offscreen without a display (they print to files and
// never show a window then), and open the set of a data folder with the catalogue declared.

#include <QString>
#include <QTextStream>

#include <exception>

namespace qel::db {
class Connection;
}

void UseOffscreenWithoutDisplay();
// False, with the reason on `err`, when the set cannot be opened.
bool OpenToolDataSet(qel::db::Connection& connection, const QString& folder, QTextStream& err);
// What a tool writes of a failure: a dataset error's user message, its lines kept as lines, never
// the driver's text or the statement; any other error's own text.
QString ToolErrorText(const std::exception& error);
