#include "DefaultDataSet.h"

#include "core/config/TConfigurationTable.h"

#include <QList>

namespace qel::core {

void MakeDefaultDataSet(TConfigurationTable& table, int configIdNum)
{
    // Rows are visited by their keys: posting a rank moves a row within the index order, which
    // would make a walk along the cursor skip or repeat rows.
    QList<int> ids;
    for (const ConfigurationRow& row : table.Rows())
        ids << row.ConfigIdNum;
    for (const int id : ids) {
        if (!table.LocateConfigIdNum(id))
            continue;
        ConfigurationRow row = table.Current();
        const int rank = id == configIdNum ? 1 : 2;
        if (row.FileRank == rank)
            continue;
        row.FileRank = rank;
        table.Post(row);
    }
    table.LocateConfigIdNum(configIdNum);
}

} // namespace qel::core
