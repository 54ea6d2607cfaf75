#pragma once

// The contributions library's program-wide values, kept while the program runs: what the shared
// contribution routines leave for their callers, the pledge statement options, the hand-picked
// givers of a partial run, the windows' print records and the windows that are up. Each case of a
// test program starts with a fresh one.

#include "contributions/giving/StatementNames.h"
#include "contributions/state/tAccConPrintParms.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "platform/text/LimitedText.h"

#include <QList>
#include <QStringList>

namespace qel::contributions {

class TEnterContribsForm;
class TPledgesDefinitionForm;
class TStatementsForm;

struct ContributionsState {
    // What ReportAccountsList points at until a report points it at the accounts list.
    static const QStringList NoAccounts;

    // Filled by HusbandWifeName.
    tNameParts HusbandNameParts;
    tNameParts WifeNameParts;
    // "Env Num" of the giver last handled by StatementAddressee.
    qint32 StatementEnvNum = 0;
    // Filled by LoadStatementAddress.
    qel::text::LimitedText<40> StatementAddress1;
    qel::text::LimitedText<40> StatementAddress2;
    qel::text::LimitedText<20> StatementCity;
    qel::text::LimitedText<4> StatementState;
    qel::text::LimitedText<10> StatementZip;
    // The country line, empty at home.
    qel::text::LimitedText<20> StatementCountry;
    // The lines of an address abroad, printed in place of the five above; empty for a domestic one.
    QStringList StatementInternational;
    // The account names the general system reports total by; an empty list until a report points it
    // at the accounts list.
    const QStringList* ReportAccountsList = &NoAccounts;

    // The four pledge options of the statement run, copied into and out of its saved record.
    // 0 print only the pledge statement, 1 print the alternative statement too.
    int PledgerMode = 0;
    // For givers without a pledge: 0 no statement, 1 detail, 2 summary, 3 report period only,
    // 4 year-to-date.
    int NonPledgerAlternative = 0;
    bool ShowNonPledgeGiving = false;
    // The pledge columns say "Unpaid" and "Balance" rather than "Amount" and "Remaining".
    bool UnpaidBalanceWording = false;
    // "Indiv ID Num" of each giver picked for a partial run, in the order picked (one giver may be
    // picked twice); emptied when the picking starts and when the run takes them.
    QList<qint32> SelectedIndividualIDs;

    // The one record of each window's choices.
    tAccConPrintParms AccConPrintParms;
    tStatementsPrintParms StatementsPrintParms;

    // The windows' program-wide variables: set while the window is up, nothing otherwise.
    TPledgesDefinitionForm* PledgesDefinitionForm = nullptr;
    TEnterContribsForm* EnterContribsForm = nullptr;
    TStatementsForm* StatementsForm = nullptr;
};

ContributionsState& Contributions();

} // namespace qel::contributions
