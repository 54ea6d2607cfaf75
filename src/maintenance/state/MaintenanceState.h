#pragma once

// The program-wide values of data maintenance, in one place: the open-window variables of the
// Utilities windows and of the importers, set while the window is up, nothing otherwise. Each case
// of a test program starts with a fresh one.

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
class TImportDataForm;
class TImport2001Form;

struct MaintenanceState {
    TGlobalChangesForm* GlobalChangesForm = nullptr;
    TMemberHouseholdSetupForm* MemberHouseholdSetupForm = nullptr;
    TGlobalMenuChangesForm* GlobalMenuChangesForm = nullptr;
    TMenuScansForm* MenuScansForm = nullptr;
    TFixApostropheForm* FixApostropheForm = nullptr;
    TDataFileUtilsForm* DataFileUtilsForm = nullptr;
    TCheckOrphansForm* CheckOrphansForm = nullptr;
    TDeletePicsForm* DeletePicsForm = nullptr;
    TDeleteIndPicsForm* DeleteIndPicsForm = nullptr;
    TTransferPicsForm* TransferPicsForm = nullptr;
    TCassZipCheckForm* CassZipCheckForm = nullptr;
    TCassPrepForm* CassPrepForm = nullptr;
    TConvertAreaCodesForm* ConvertAreaCodesForm = nullptr;
    TCaseConversionForm* CaseConversionForm = nullptr;

    TImportDataForm* Import2008DataForm = nullptr;
    TImportDataForm* Import2007DataForm = nullptr;
    TImportDataForm* Import2006DataForm = nullptr;
    TImportDataForm* Import2005DataForm = nullptr;
    TImportDataForm* Import2004DataForm = nullptr;
    TImportDataForm* Import20022003DataForm = nullptr;
    TImport2001Form* Import2001Form = nullptr;
};

MaintenanceState& Maintenance();

} // namespace qel::maintenance
