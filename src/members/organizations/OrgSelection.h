#pragma once

// Which organizations a print run takes, and in what order: every one, or those that meet the
// criteria given. The statement carries the typed values as bound parameters.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace qel::db {
class Dialect;
}

namespace qel::members {

enum class OrgSortOrder { Name, EntryAscending, EntryDescending, RenewalAscending, RenewalDescending };

struct OrgCriteria {
    bool printAll = true;
    QString city;
    QString state;
    QString zip;
    QString type;
    QString membershipStatus;
    std::optional<bool> getsNewsletter;
    std::optional<bool> includeInDirectory;
    // A range counts only with both ends given.
    std::optional<QDate> entryFrom, entryTo;
    std::optional<QDate> renewalFrom, renewalTo;
    OrgSortOrder sort = OrgSortOrder::Name;
};

struct OrgSelectionStatement {
    QString sql;
    QVariantList values;
};

// With "Print all" unticked and no criterion given, every organization is taken.
OrgSelectionStatement BuildOrgSelection(const OrgCriteria& criteria, const qel::db::Dialect& dialect);

} // namespace qel::members
