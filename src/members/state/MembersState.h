#pragma once

// The members library's program-wide values: its open windows and the family last looked up.

#include <QPointer>
#include <QtGlobal>

namespace qel::members {

class TEnterModifyNamesForm;
class TFamilyNameLookupForm;
class TIndividualNameLookupForm;

struct MembersState {
    // The open records window, or nullptr.
    TEnterModifyNamesForm* EnterModifyNamesForm = nullptr;
    // "Family ID Num" of the household last chosen or worked on in the family lookup; -1 at start.
    qint32 LastLookupFamilyID = -1;
    // The one family lookup of the run (made by CreateNameLookups).
    QPointer<TFamilyNameLookupForm> FamilyNameLookupForm;
    // The one individual lookup of the run (made by CreateNameLookups).
    QPointer<TIndividualNameLookupForm> IndividualNameLookupForm;
};

// The one members state of the run; a test starts afresh with `Members() = MembersState{};`.
MembersState& Members();

} // namespace qel::members
