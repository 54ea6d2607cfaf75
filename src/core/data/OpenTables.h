#pragma once

// The data module's open tables that the windows of several subsystems work on.

namespace qel::db {
class Table;
}

namespace qel::core {

// The people of the open data set (Individuals, the data module's tbIndivInfo).
qel::db::Table& Individuals();

} // namespace qel::core
