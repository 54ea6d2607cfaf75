#pragma once

// The connection a list's rows are read through: a table's or a query's; nothing for rows of any
// other kind.

namespace qel::db {
class Connection;
class Dataset;
} // namespace qel::db

namespace qel::widgets {

qel::db::Connection* ConnectionOfRows(const qel::db::Dataset& rows);

} // namespace qel::widgets
