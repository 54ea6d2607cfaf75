// Prints the CREATE statements of every table of a data-file set for one engine.
//   schemadump [sqlite|postgresql]

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Ddl.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace qel::core;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Without an argument the engine defaults to SQLite, and the name is lowercased, so "SQLite"
    // or "POSTGRES" are accepted too.
    const QString engine = args.size() > 1 ? args.at(1).toLower() : QStringLiteral("sqlite");
    const qel::db::Dialect* dialect = nullptr;
    if (engine == QLatin1String("sqlite"))
        dialect = &qel::db::Dialect::sqlite();
    else if (engine == QLatin1String("postgresql") || engine == QLatin1String("postgres"))
        dialect = &qel::db::Dialect::postgres();
    // An unknown engine leaves the dialect null, and more than one argument is also refused, so
    // both end in the usage text with exit code 2, kept apart from exit code 1 for a failed build.
    if (!dialect || args.size() > 2) {
        err << "usage: schemadump [sqlite|postgresql]\n";
        return 2;
    }

    try {
        // The data-set tables are printed first and the dictionary tables after them, each headed
        // by a "--" comment line that marks tables that are not template tables.
        for (const auto* list : {&schema::dataSetTables(), &schema::dictionaryTableDefs()}) {
            for (const auto& table : *list) {
                out << "-- " << table.name << (schema::isTemplateTable(table) ? "" : " (made by the export)") << "\n";
                // Ddl::create can return several statements for one table, and each is ended with
                // a semicolon.
                for (const auto& statement : qel::db::Ddl::create(table, *dialect))
                    out << statement << ";\n";
                out << "\n";
            }
        }
    } catch (const qel::db::Error& e) {
        // Any schema or DDL error stops the whole dump with its user message and exit code 1,
        // though tables already printed stay on stdout.
        err << e.userMessage() << "\n";
        return 1;
    }
    return 0;
}
