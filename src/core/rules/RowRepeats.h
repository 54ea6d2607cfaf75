#pragma once

// One row where the data holds one: inside the transaction that has just written a row, the
// refusal when another stored row has the same key. A person is marked present once per date and
// event, listed once per quick-list category, and given one learning row per experience and topic.
// Events, categories, experiences and topics match by their TextKey ("Church" and "CHURCH " are
// one event). The caller holds the person's row locked (StoreRules.h), so that two desks writing
// for one person take turns and the second finds the first's row. Each is an indexed look-up: the
// tables' indexes lead with the person.

#include <QDate>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// "Carol Anderson is already marked present for First Service on 12/15/2026"
std::optional<QString> RepeatedAttendanceRefusal(qel::db::Connection& connection, qint32 indivId, const QDate& date,
                                                 const QString& event);
// "Carol Anderson is already in the quick-list category Choir"
std::optional<QString> RepeatedQuickListRefusal(qel::db::Connection& connection, qint32 indivId,
                                                const QString& category);
// "Carol Anderson is already marked for Membership Class: Beliefs"
std::optional<QString> RepeatedLearningRefusal(qel::db::Connection& connection, qint32 indivId,
                                               const QString& experience, const QString& topic);

// How the refusals name a person on file: "Goes By" (else "First Name") and "Last Name".
QString PersonOnFileName(qel::db::Connection& connection, qint32 indivId);

} // namespace qel::core
