#pragma once

// Creation of the two name lookups that live for the whole run, and the way to them.

#include "members/lookup/IndividualLookupResult.h"
#include "platform/db/Filter.h"

#include <QtGlobal>

#include <optional>

class QWidget;

namespace qel::db {
class Connection;
}

namespace qel::members {

class TFamilyNameLookupForm;
class TIndividualNameLookupForm;

// Makes IndividualNameLookupForm and FamilyNameLookupForm (replacing earlier ones, as after the
// configuration is rebuilt), owned by `owner`, on the main connection. A database error while one
// of them is made leaves that one out, and its message is kept; the program goes on without it.
void CreateNameLookups(qel::db::Connection& connection, QWidget* owner);

// The lookup of the run; when there is none, the user is told why and nothing is returned.
TFamilyNameLookupForm* FamilyNameLookup();
TIndividualNameLookupForm* IndividualNameLookup();

// Runs the family lookup of the run, offering the households that pass `filter`: the chosen
// "Family ID Num"; nothing on Cancel or before the lookups are made.
std::optional<qint32> ChooseFamilyInLookup(const qel::db::Filter& filter = {});

// Runs the individual lookup of the run, offering the people that pass `filter`: the choice;
// nothing on Cancel or before the lookups are made.
std::optional<IndividualLookupResult> ChooseIndividualInLookup(const qel::db::Filter& filter = {});

} // namespace qel::members
