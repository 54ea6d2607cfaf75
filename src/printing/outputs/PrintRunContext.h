#pragma once

#include "printing/outputs/NameLines.h"
#include "printing/outputs/PersonLookups.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/params/OutputFormList.h"
#include "printing/selection/SelectionRows.h"
#include "widgets/PrintStatusDisplay.h"

#include "members/envelopes/HouseholdAddress.h"

#include "platform/db/Filter.h"
#include "platform/db/HeldRows.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::db {
class Connection;
class Dataset;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
}

namespace qel::printing {

// The run of one printout of the print-names window: the selection (pnSQL), the canvas, the
// choices, the run values and the helpers every output routine shares (the common loop, the
// headline, page breaks and totals, the filters, name lines, the couple rule and the address).
//
// An output routine walks the selection like this:
//
//     run.PrintFirstHeadline();
//     for (run.First(); run.Continues(); run.Next()) {
//         run.RowScanned();
//         if (!run.NamePassesFilters()) continue;
//         run.CountName();
//         run.BuildLabelNameLine(); run.BuildAddressLines();
//         ... draw ...
//     }
//     run.EndOfRun();  // the totals line unless aborted, the progress bar to the end
class PrintRunContext {
public:
    PrintRunContext(qel::db::Connection& connection, SelectionRows& pnSQL, qel::report::ReportCanvas& canvas,
                    const PrintRunChoices& choices, widgets::PrintStatusDisplay& display,
                    qel::report::ReportRun* report = nullptr);

    SelectionRows& pnSQL() { return query_; }
    qel::db::Connection& connection() { return connection_; }
    qel::report::ReportCanvas& canvas() { return canvas_; }
    const PrintRunChoices& choices() const { return choices_; }
    PersonLookups& lookups() { return lookups_; }
    widgets::PrintStatusDisplay& display() { return display_; }
    // The headline of this run (an iterative run changes it per item).
    QString headline;
    // The caption of the run's messages: the window's ("Print Names", "Interest File").
    QString Caption;

    // Run values.
    bool PrintRunActive = true;
    // Set by a routine whose work failed, once the user was told: the run ends as failed, not as
    // done.
    std::optional<QString> Failure;
    int RecordsScanned = 0;
    int NamesPrinted = 0;
    // Names the user chose not to print (an envelope answered "No"): the run did find them.
    int NamesDeclined = 0;
    // Set by a routine that told the user why it prints nothing (no right to read, a missing
    // table): no message of nobody follows.
    bool Refused = false;
    int PageNumber = 1;
    bool SpouseInNameLine = false;
    bool OneEntryPerCouple = false;
    // Formal or informal names for this run; a routine may choose for itself (the grid's
    // informal names) without changing the window's choice for the next run.
    bool FormalNames = true;
    AddressPriority AddressPriorityMode = AddressPriority::Residence;
    QString CurrentNameLine;
    FamilyAddressRow::Address CurrentAddress;
    bool DomesticAddress = true;
    QString IntlAddressText;
    // Families of the last directory run that got no name line, for the end notes.
    QStringList DirectoryProblemFamilies;
    // The file an export wrote, which the status row names at the end.
    QString SavedFile;
    QString SpouseFirstName, SpouseGoesBy, SpouseWorkPhone, SpouseFax, SpouseCell, SpousePager, SpouseOtherPhone;

    // The loop. The households are looked up, and the couple rule weighs them, a batch at a time
    // in the order the selection walks them, as far as it has read its keys.
    void First();
    void Next();
    // The run goes on: not aborted and rows left. Lets the window's events through now and then.
    bool Continues();
    // The run is not aborted (for the work after the rows are read). Lets the events through too.
    bool StillRunning();
    // Counts a visited row; the progress bar moves every `every` rows (its end is set once the
    // selection has counted its rows).
    void RowScanned(int every = 50);
    // Counts an output name and shows the count.
    void CountName();
    // After the loop: the totals line unless aborted, the progress bar to the end.
    void EndOfRun();
    // The progress bar to the end.
    void ProgressToEnd();
    // Ends the run before its next row (the window's "&Abort Printing").
    void Abort();

    // Status and page frame.
    void ResetNamesPrinted();
    // The headline in bold at the top margin with today's date flush right on `dateRightEdge`.
    void PrintFirstHeadline(double dateRightEdge = 8.0);
    void CheckPageBreak() { CheckPageBreakLines(1); }
    void CheckPageBreakLines(int lines);
    // New page with the page headline ("<headline> - Page <n>" in bold), the cursor below it.
    void NewPageWithHeadline();
    void PrintNamesTotal();

    // Filters and couples (on the current row).
    bool NamePassesFilters();
    // Starts the couple rule's count of the households' names that pass the filters; each
    // household's names are counted with a batch of households as the run reaches it.
    void CollectCoupleFamilies();
    bool PassesCoupleRule();

    // The label text names the whole household: with "Use Label field info if available", once a
    // family's label text has been printed in this pass its other members are passed over (each
    // would repeat the same name line). True for such a member. Labels, postcards and envelopes
    // use it; lists name every person.
    bool FamilyLabelTextPrinted() const;
    // True when the current row's name line is its household's label text; the household is then
    // marked as printed (FamilyLabelTextPrinted). A scan that only needs to know builds no line.
    bool MarkLabelTextFamily();

    // Name and address of the current row.
    void BuildLabelNameLine();
    // The person's own name, whatever the label text and the spouse choice say: for what stands
    // for one person (an attendance bar code, a row of the phone tree).
    void BuildPersonNameLine();
    void BuildNameLine();
    void BuildCoupleLine();
    // The address of the current row's household: the first one `order` names that it has (the
    // run's mail order, MailOrderOf its address priority, unless an output describes the household
    // rather than mails to it).
    void BuildAddressLines();
    void BuildAddressLines(const qel::members::AddressOrder& order);
    // The address as its printed lines: Address 1, Address 2 when not empty, City State ZIP when
    // the city is not empty, the country when it is not home; or the lines of the international
    // address.
    QStringList AddressLines() const;
    // The country of the domestic address built when it is not home (CountryLine).
    std::optional<QString> CurrentCountryLine() const;
    // Whether the address built goes abroad, for every output that asks: the international
    // address, or a block whose country is not home (CurrentCountryLine), however it was typed.
    bool MailedAbroad() const { return !DomesticAddress || CurrentCountryLine().has_value(); }
    // The last lines of AddressLines() that a label short of room keeps: the city line and the
    // country below it (AbroadLinesThatDeliver for an address abroad).
    int AddressLinesKeptAtBottom() const;
    // The international address as one value of an export, its lines joined by CR LF; empty for
    // a domestic address.
    QString AddressAbroad() const;
    void PrintInternationalAddress();
    // Names `who` in the run's closing message with `why` they were left out of what it printed
    // ("Müller: mailed abroad, which the presort cannot sort").
    void LeaveOut(const QString& who, const QString& why);
    // Labels, postcards and envelopes: with "Address e-mail if available" a name with an e-mail
    // address that may be used goes to EMailAddressList instead of the page; true then.
    bool DivertedToEMail();

    // The items of the person CurrentIndivID in a detail list, after `prefix` and joined by ", ",
    // word-wrapped between `left` and `right` from the current line. ChildMemoLines: the lines
    // printed, 0 when the person has no item (nothing is printed then).
    qint32 CurrentIndivID = 0;
    int ChildMemoLines = 0;
    void PrintChildItemsMemo(const QString& prefix, PersonLookups::DetailList list, double left, double right);

    // A text column of the current row; empty when the selection has no such column.
    QString RowText(const QString& column) const;
    // The home phone of the current row's household as every output shows it: empty when it is
    // marked confidential, unless the run overrides the marks ("Override phone confidentiality").
    QString ShownHomePhone();
    // A person's own numbers by the same rule, each by its own "Confidential" mark.
    PersonPhoneTexts ShownPhonesOf(const PersonNameRecord& person) const;
    qint32 RowInt(const QString& column) const;

    NameLineStyle nameStyle() const;

private:
    struct CoupleFamily {
        int passing = 0;
        bool husbandPasses = false;
        qint32 firstPartner = 0;  // the passing partner who names the couple
    };
    PersonNameRecord rowName() const;
    std::optional<int> columnIndex(const QString& column) const;
    // The households the run looks up, as far as the selection has read its keys.
    void expectFamilies();
    // The progress bar's end, once the selection has counted its rows.
    void showProgressEnd();
    // The couple rule's count of a household: read with the households the run reaches after it
    // where it is not held.
    const CoupleFamily& coupleFamily(qint32 familyId);

    qel::db::Connection& connection_;
    SelectionRows& query_;
    qel::report::ReportCanvas& canvas_;
    const PrintRunChoices& choices_;
    widgets::PrintStatusDisplay& display_;
    qel::report::ReportRun* report_;
    PersonLookups lookups_;
    int familiesExpected_ = 0;  // of the selection's rows
    bool progressEndShown_ = false;
    qel::db::HeldRows<CoupleFamily> coupleFamilies_;
    QSet<qint32> labelTextFamilies_;
    mutable QList<qel::db::FieldDef> columnsOf_;
    mutable QHash<QString, std::optional<int>> columnIndexes_;
};

// The address priority a run uses: the output form's own, then the window's choice. No form (a
// stored number outside the list) prints to the residence.
AddressPriority RunAddressPriority(std::optional<OutputForm> outputForm, AddressPriorityChoice choice);

// The order mail is addressed by under `priority`: the mail order (MailOrder) with the address
// the priority names, so that every output that addresses mail, in a run or beside it (the
// learning mailings), goes to one place.
qel::members::AddressOrder MailOrderOf(AddressPriority priority);

} // namespace qel::printing
