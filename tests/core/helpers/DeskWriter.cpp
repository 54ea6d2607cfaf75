// Another desk writing without pause: opens the set whose dictionary file is the first argument
// (its kind, "Local" or "Network", the second), says "writing" on its output once it has written
// a first time, and then, until the file named by the third argument exists, adds one to
// "Current Session Talley" and a "Written meanwhile" row to the hot list in one transaction,
// a couple of milliseconds apart.

#include "core/data/SetDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <iostream>

using namespace qel::core;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: desk_writer <dictionary file> <Local|Network> <stop file>\n";
        return 2;
    }
    const QString stop = QString::fromLocal8Bit(argv[3]);
    try {
        qel::db::Connection connection;
        SetDatabase::Open(connection, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        for (bool first = true; !QFile::exists(stop); first = false) {
            qel::db::Transaction work(connection);
            connection.exec(QStringLiteral(
                R"(UPDATE "BackupInfo" SET "Current Session Talley" = "Current Session Talley" + 1)"));
            connection.exec(QStringLiteral(R"(INSERT INTO "HotList" ("Name") VALUES (?))"),
                            {QStringLiteral("Written meanwhile")});
            work.commit();
            if (first)
                std::cout << "writing" << std::endl;
            QThread::msleep(2);
        }
    } catch (const qel::db::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
