#pragma once

// A person picked with the individual lookup for the reassigning windows ("Get Name"): the
// numbers, and a label that shows the name or "(no name selected)".

#include "members/lookup/IndividualLookupResult.h"

#include <functional>
#include <optional>

class QLabel;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class PersonChoice {
public:
    using Finder = std::function<std::optional<members::IndividualLookupResult>()>;

    PersonChoice(qel::db::Connection& connection, QLabel* label, const QString& caption);

    // Opens the lookup through `find`; unless it was cancelled, keeps the person and tells when the
    // person's family cannot be found (the choice stays).
    void Pick(const Finder& find);
    void Reset();

    bool chosen() const { return indivId_ >= 0; }
    qint32 IndivID() const { return indivId_; }
    qint32 FamilyID() const { return familyId_; }
    QString Name() const { return name_; }

private:
    qel::db::Connection& connection_;
    QLabel* label_;
    QString caption_;
    qint32 indivId_ = -1;
    qint32 familyId_ = -1;
    QString name_;
};

} // namespace qel::contributions
