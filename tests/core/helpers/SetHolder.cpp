// Another workstation for the tests, as a process of its own: opens the set whose dictionary file
// is the first argument (its kind, "Local" or "Network", the second) with the family table open,
// says "holding" on its output, and lets go and ends when a line arrives on its input.

#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

using namespace qel::core;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: set_holder <dictionary file> <Local|Network>\n";
        return 2;
    }
    try {
        qel::db::Connection connection;
        SetDatabase::Open(connection, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        TDM dm(connection);
        dm.tbFamilyInfo->open();
        std::cout << "holding" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        dm.tbFamilyInfo->close();
    } catch (const qel::db::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
