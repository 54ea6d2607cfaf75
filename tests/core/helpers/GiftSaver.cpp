// A workstation entering gifts without end, to be killed at a random moment: opens the set whose
// dictionary file is the first argument (its kind, "Local" or "Network", the second), says
// "saving" on its output and then posts gifts, splits, corrections, deletions of splits and of
// whole gifts through the data module and its rules, as contribution entry does.

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>

#include <iostream>

using namespace qel::core;
using qel::db::Currency;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: gift_saver <dictionary file> <Local|Network>\n";
        return 2;
    }
    try {
        qel::test::ScriptedPrompts prompts;
        qel::db::Connection connection;
        SetDatabase::Open(connection, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        TDM dm(connection);
        RecordRules& rules = InstallRecordRules(dm);
        Program().ActiveModule = amContributions;
        qel::db::Table& gifts = *dm.tbConRecs;
        qel::db::Table& splits = *dm.tbConSplits;
        gifts.removeMasterLink(); // every gift, whoever gave it
        gifts.open();
        splits.setIndexName(QStringLiteral("Con ID Num Order"));
        splits.setMasterLink(gifts, QStringLiteral("Con ID Num"));
        splits.open();
        std::cout << "saving" << std::endl;
        for (int round = 0;; ++round) {
            gifts.append();
            gifts.setValue(QStringLiteral("Indiv ID Num"), 1);
            gifts.setValue(QStringLiteral("Family ID Num"), 1);
            gifts.setValue(QStringLiteral("Deposit"), QStringLiteral("round %1").arg(round));
            gifts.post();
            for (int k = 1; k <= 3; ++k) {
                splits.append();
                splits.setValue(QStringLiteral("Account"), k == 1 ? QStringLiteral("Tithe") : QStringLiteral("Missions"));
                splits.fieldByName(QStringLiteral("Amount")).setCurrency(Currency::fromCents(100 * k + round));
                splits.post();
            }
            splits.first();
            splits.edit();
            splits.fieldByName(QStringLiteral("Amount")).setCurrency(Currency::fromCents(7 + round));
            splits.post();
            if (round % 3 == 0) {
                splits.last();
                splits.deleteRecord();
            }
            rules.RefreshTotal();
            if (round % 4 == 1) {
                prompts.clear();
                prompts.thenAnswer(qel::ui::Answer::Yes);
                gifts.deleteRecord();
            }
        }
    } catch (const qel::db::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
