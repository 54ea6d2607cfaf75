#pragma once

// The program-wide values of the church program modules, in one place: the open-window variables
// (set while the window is up, nothing otherwise) and the archive lookup's last choice. Each case
// of a test program starts with a fresh one.

#include <QtGlobal>

namespace qel::modules {

class TAddChangesForm;
class TArchiveNamesForm;
class TClerkPrintControl;
class TEventsForm;
class TLearningForm;
class TOfficesAndNomComForm;
class TSelectMembersListForm;
class TWorshipEventsForm;

struct ModulesState {
    TClerkPrintControl* ClerkPrintControl = nullptr;
    TAddChangesForm* AddChangesForm = nullptr;
    TArchiveNamesForm* ArchiveNamesForm = nullptr;
    TSelectMembersListForm* SelectMembersListForm = nullptr;
    TEventsForm* EventsForm = nullptr;
    TLearningForm* LearningForm = nullptr;
    TOfficesAndNomComForm* OfficesAndNomComForm = nullptr;
    TWorshipEventsForm* WorshipEventsForm = nullptr;
    // "Arc ID Num" of the row last chosen in the archive lookup; -1 before any choice.
    qint32 LookupArcID = -1;
};

ModulesState& Modules();

} // namespace qel::modules
