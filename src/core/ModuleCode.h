#pragma once

#include <QtGlobal>

namespace qel::core {

// Which window works on the shared tables; the data module's record events act by it.
enum TModuleCode : quint8 {
    amNamesEntry = 0,
    amMainWindow = 1,
    amDeleteFamily = 3,
    amContributions = 4,
    amPledges = 5,
    amImport = 6,
    amOfficesNomCom = 7,
    amIndAttendance = 8,
    amVisitation = 9,
    amClearContribYears = 10,
    amScanAccounts = 11,
    amWorshipEvents = 12,
    amClosingBackup = 13,
    amPlacesList = 14,
    amPlacesReserve = 15,
    amPlacesDefine = 16,
    amPlacesPrint = 17,
    amPicDirDef = 18,
    amDeletePics = 19,
    amDeleteIndPics = 20,
    amInterestFile = 21,
    amInterestPrint = 22,
    amInterestDeleteFamily = 23,
    amLearning = 24,
    amScanAccountsDone = 25,
    // The Utilities windows that change many rows: only a person's "Last Update" acts.
    amMaintenance = 30,
};

} // namespace qel::core
