#pragma once

// A data source of the data module: what grids, binders and detail tables are pointed at. It names
// the dataset it feeds; the data module pairs one with each of its tables.

#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>

namespace qel::core {

class TDataSource : public QObject {
    Q_OBJECT

public:
    TDataSource(qel::db::Dataset& dataSet, QObject* parent) : QObject(parent), dataSet_(&dataSet) {}

    qel::db::Dataset* dataSet() const { return dataSet_; }
    void setDataSet(qel::db::Dataset* dataSet) { dataSet_ = dataSet; }

private:
    QPointer<qel::db::Dataset> dataSet_;
};

} // namespace qel::core
