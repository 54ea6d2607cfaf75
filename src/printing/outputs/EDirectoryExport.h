#pragma once

#include <QString>

namespace qel::db {
class Connection;
}

namespace qel::printing {

class PrintRunContext;

// The electronic directory: the selected households, their people marked for the directory and,
// as ticked, their offices, talents, activities and User 1 and User 2 items, written into one
// SQLite database "eDirData.db" in the data folder and packed alone into "eDirData.zip" there
// for a directory viewer. The README describes the file. An aborted or failed export leaves the
// previous database and archive as they were; a failure is told and ends the run as failed.
void ExportEDirectory(PrintRunContext& run);

// The table creators, on the export's own database: with `recreate` false a table that exists is
// left as it is; otherwise it is dropped and created anew with its indexes. A table that cannot be
// created is told ("Table Creation Failure") and the error passed on.
void CreateEDirFamilies(qel::db::Connection& eDir, bool recreate);
void CreateEDirIndividuals(qel::db::Connection& eDir, bool recreate);
void CreateEDirSetup(qel::db::Connection& eDir, bool recreate);
void CreateEDirOffices(qel::db::Connection& eDir, bool recreate);
void CreateEDirTalents(qel::db::Connection& eDir, bool recreate);
void CreateEDirActivities(qel::db::Connection& eDir, bool recreate);
void CreateEDirUser1(qel::db::Connection& eDir, bool recreate);
void CreateEDirUser2(qel::db::Connection& eDir, bool recreate);
// Individuals, families and setup.
void CreateEDirBaseTables(qel::db::Connection& eDir, bool recreate);

inline const QString EDirDatabaseName = QStringLiteral("eDirData.db");
inline const QString EDirArchiveName = QStringLiteral("eDirData.zip");

} // namespace qel::printing
