#pragma once

// The Utilities windows of data maintenance that the main window's menu opens.

namespace qel::core {
class TQELMainForm;
}

namespace qel::maintenance {

class TGlobalChangesForm;
class TMemberHouseholdSetupForm;
class TGlobalMenuChangesForm;
class TMenuScansForm;
class TFixApostropheForm;
class TDataFileUtilsForm;
class TCheckOrphansForm;
class TDeletePicsForm;
class TDeleteIndPicsForm;
class TTransferPicsForm;
class TCassZipCheckForm;
class TCassPrepForm;
class TConvertAreaCodesForm;
class TCaseConversionForm;

// The windows' program-wide variables: set while the window is up, nothing otherwise.
extern TGlobalChangesForm* GlobalChangesForm;
extern TMemberHouseholdSetupForm* MemberHouseholdSetupForm;
extern TGlobalMenuChangesForm* GlobalMenuChangesForm;
extern TMenuScansForm* MenuScansForm;
extern TFixApostropheForm* FixApostropheForm;
extern TDataFileUtilsForm* DataFileUtilsForm;
extern TCheckOrphansForm* CheckOrphansForm;
extern TDeletePicsForm* DeletePicsForm;
extern TDeleteIndPicsForm* DeleteIndPicsForm;
extern TTransferPicsForm* TransferPicsForm;
extern TCassZipCheckForm* CassZipCheckForm;
extern TCassPrepForm* CassPrepForm;
extern TConvertAreaCodesForm* ConvertAreaCodesForm;
extern TCaseConversionForm* CaseConversionForm;

void InstallMaintenanceWindows(qel::core::TQELMainForm& mainForm);

} // namespace qel::maintenance
