/*
 * Maps the stored start-up function number to the object name of the menu item that opens it.
 */
#include "StartupFunction.h"

namespace qel::core {

QString StartupFunctionItem(int value, bool contribRights)
{
    switch (value) {
    case 1: return QStringLiteral("nEnterModify");
    case 2: return QStringLiteral("nPrintNames");
    // Numbers 3 and 4 are contributions functions. Without contribution rights they give an empty
    // name, which OpenStartupFunction then ignores.
    case 3: return contribRights ? QStringLiteral("conEnterModify") : QString();
    case 4: return contribRights ? QStringLiteral("conStatements") : QString();
    case 5: return QStringLiteral("aEnterAtt");
    case 6: return QStringLiteral("tInterestFile");
    case 7: return QStringLiteral("cClerkReports");
    case 8: return QStringLiteral("cArchiveFile");
    case 9: return QStringLiteral("qAddNames");
    case 10: return QStringLiteral("tChristianLearning");
    case 12: return QStringLiteral("tOfficeTerms");
    case 13: return QStringLiteral("tWorshipPlanner");
    case 14: return QStringLiteral("tDateMinder");
    // 0, 11 and any number outside 1 to 14 have no function.
    default: return {};
    }
}

} // namespace qel::core
