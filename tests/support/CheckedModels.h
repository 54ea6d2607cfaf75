#pragma once

// Qt's model tester on the grid models of a window, or on one model, while this lives: a model that
// breaks the rules of item models (a row counted that is not there, a change told out of order)
// ends the test program at once, naming the rule it broke.

#include "platform/ui/DataTableModel.h"

#include <QAbstractItemModelTester>
#include <QWidget>

#include <memory>
#include <vector>

namespace qel::test {

class CheckedModels {
public:
    // The grid models the window holds now: a grid given a table later gets a model unchecked.
    explicit CheckedModels(const QWidget& window)
    {
        for (auto* model : window.findChildren<qel::ui::DataTableModel*>())
            check(model);
    }
    explicit CheckedModels(QAbstractItemModel& model) { check(&model); }

private:
    void check(QAbstractItemModel* model)
    {
        testers_.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;
};

} // namespace qel::test
