#pragma once

// Small helpers shared by the record rules' source files.

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"

#include <QDate>
#include <QObject>

#include <initializer_list>
#include <utility>

namespace qel::core::rules {

inline bool activeModuleIs(std::initializer_list<TModuleCode> codes)
{
    for (TModuleCode code : codes)
        if (Program().ActiveModule == code)
            return true;
    return false;
}

inline QString text(const qel::db::Dataset& table, const QString& field)
{
    return table.value(field).toString();
}

inline QDate today()
{
    return QDate::currentDate();
}

// Connects an after-event signal of `table` to a rule. Its database errors are shown here: they must
// not travel back through the table's signal into the operation that already succeeded.
template <typename Signal, typename Rule>
void onSignal(qel::db::Table* table, Signal signal, QObject* context, Rule rule)
{
    QObject::connect(table, signal, context,
                     [rule = std::move(rule)] { qel::ui::runShowingErrors(QStringLiteral("Error"), rule); });
}

} // namespace qel::core::rules
