#pragma once

// A table carried from one database to another, of either engine: what moves a set between a local
// file and a server (creating a server set, backing it up, restoring into it).

#include "platform/db/Schema.h"

namespace qel::db {

class Connection;

// Makes `table` afresh on `to` (dropping what is there under its name) and copies every row of the
// source's table of that name: the columns both have, through the field types' conversions. The
// key counters of `to` continue after the highest key copied. Run it inside a transaction of `to`
// to make a group of tables all or nothing.
void copyTable(const Connection& from, Connection& to, const TableDef& table);

} // namespace qel::db
