#pragma once

// The record rules of the data module's shared tables: defaults of new rows, refusals of bad rows,
// "Last Update", the address-change log, gift totals kept equal to their splits, cascading deletes,
// calculated fields, and requests to the window that works on the tables (RecordRulesNotifier).
// Each rule acts only under the module codes of ActiveModule it belongs to. Tables and queries
// that windows make for themselves do not get these rules.

#include "core/rules/FamilyAddressCopy.h"
#include "core/rules/RecordRulesNotifier.h"

#include <QObject>
#include <QVariant>

namespace qel::db {
class Refusal;
class Table;
} // namespace qel::db

namespace qel::core {

class TDM;

// The tag of a table component: while a window sets this property of DM's tbAddChanges to a
// non-zero number, its rows are deleted without asking.
inline constexpr const char* TableTagProperty = "Tag";

// The requests of the rules to the windows; windows connect to it while they are open.
RecordRulesNotifier& RuleRequests();

class RecordRules : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordRules)

public:
    // Attaches the rules to the events of `dm`'s tables.
    explicit RecordRules(TDM& dm);

    // The family values read when the family became current under the records window.
    const tFamilyAddressCopy& AddressCopy() const { return addressCopy_; }
    qint32 AddressCopyFamilyID() const { return addressCopyFamilyID_; }

    // Posts the current gift when it is being changed and writes the sum of its split amounts
    // into its "Total"; a gift not yet posted has none, and a gift without splits keeps its stored
    // total. Throws when the gift was deleted elsewhere.
    void RefreshTotal();

private:
    void installFamilyRules();
    void installPersonRules();
    void installSharedRules();
    void installContributionRules();
    void installProgramRules();

    void familyScrolled();
    void familyNewRecord(qel::db::Table& family);
    void familyBeforePost(qel::db::Table& family, qel::db::Refusal& refusal);
    void familyPosted();
    void personNewRecord(qel::db::Table& person);
    void personScrolled();
    void worshipTemplatePosted();

    // Members of the current family as the individuals table shows them (its link and filter).
    int familyMemberCount() const;
    // Deletes the detail rows of the master's current row and the row itself in one transaction,
    // before the master's own delete (which then finds the row gone).
    void deleteWithDetails(qel::db::Table& master, qel::db::Table& detail, qel::db::Refusal& refusal);

    TDM& dm_;
    tFamilyAddressCopy addressCopy_;
    qint32 addressCopyFamilyID_ = 0;
    bool addressChanged_ = false;
    bool familyBeingAdded_ = false;  // the current family was added since it became current
    bool templateInserted_ = false;
};

// Creates the rules for `dm` (owned by it), and puts the store rules (StoreRules.h) on its
// connection. The data module's owner calls this once after creating the module.
RecordRules& InstallRecordRules(TDM& dm);

} // namespace qel::core
