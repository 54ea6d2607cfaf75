#pragma once

// The members library's program-wide values: its open windows, the name lookups and why one could
// not be made, and the family last looked up.

#include <QPointer>
#include <QString>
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
    // Why each lookup could not be made; empty once it was.
    QString FamilyNameLookupFailure;
    QString IndividualNameLookupFailure;
};

// The one members state of the run; each case of a test program starts with a fresh one.
MembersState& Members();

} // namespace qel::members
