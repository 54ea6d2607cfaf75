#pragma once

// Creation of the two name lookups that live for the whole run.

class QWidget;

namespace qel::db {
class Connection;
}

// Makes IndividualNameLookupForm and FamilyNameLookupForm (replacing earlier ones, as after the
// configuration is rebuilt), owned by `owner`, on the main connection. A database error while one
// of them is made leaves that one out; the program goes on without it.
void CreateNameLookups(qel::db::Connection& connection, QWidget* owner);
