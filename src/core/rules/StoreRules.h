#pragma once

// The rules of the data that hold whichever window, desk or cursor writes a row: they run inside
// the write's transaction (platform/db/WriteRules.h), so that what another desk committed
// meanwhile is seen, and a refusal undoes the write.
// - A row that belongs to a person or a household (its "Indiv ID Num" or "Family ID Num", not 0)
//   is written only while that person or household is on file ("Linda Anderson is no longer on
//   file: deleted at another workstation"), whether it is added or changed. Rows kept after their
//   person was deleted (gifts, marks) stay as they are: they may be deleted or given to someone
//   on file, not changed.
// - One row where the data holds one: a person is marked present once per date and event, listed
//   once per quick-list category and given one learning row per experience and topic.
// The owner's row is locked first, so that two desks writing for one person take turns and the
// second finds the first's row, and a delete committed meanwhile is seen.

#include "platform/db/Error.h"

#include <QDate>
#include <QString>

#include <exception>
#include <functional>

#include <memory>
#include <optional>

namespace qel::db {
class Connection;
class Dataset;
class WriteRules;
} // namespace qel::db

namespace qel::core {

// A write refused because the person or household it belongs to is no longer on file: a window
// that lists them reads its list again, without them.
class OwnerGoneError : public qel::db::ValidationError {
public:
    using ValidationError::ValidationError;
};

// Runs a write for someone a list chose. A refusal of the rules (listed already, marked already)
// comes back as its words, nothing stored; the refusal for a person or household gone goes on up as
// thrown, for the list that chose them to read its rows again (widgets/ChosenOwnerRows.h). Any
// other failure goes on up too, or, where `failure` is given, is kept there to be thrown once the
// caller's piece of work is undone.
std::optional<QString> RefusalOfWrite(const std::function<void()>& write, std::exception_ptr* failure = nullptr);

// The rules above, for a connection to a data-file set.
std::shared_ptr<const qel::db::WriteRules> StoreRules();
void InstallStoreRules(qel::db::Connection& connection);

// A person as `shown` shows them on its current row, as the refusals name them: the name they go
// by (else their first name) and their last name, "Sarah Foster"; empty without a name there.
QString ShownPersonName(const qel::db::Dataset& shown);

// For roads that write rows without a cursor (bulk appends), inside their transaction: the refusal
// when person `indivId` is no longer on file; `shownName` names the person as the window showed
// them.
std::optional<QString> PersonGoneRefusal(qel::db::Connection& connection, qint32 indivId,
                                         const QString& shownName = {});

// Before an entry begins for the person or household on `shown`'s current row (a person by its
// "Indiv ID Num", else a household by its "Family ID Num"): the refusal its first write would meet,
// when they are no longer on file, naming them as `shown` shows them. Nothing while they are on
// file, or for a row that names neither.
std::optional<QString> ShownOwnerGoneRefusal(qel::db::Connection& connection, const qel::db::Dataset& shown);

} // namespace qel::core
