#pragma once

#include "printing/params/OutputFormList.h"

#include <QString>

#include <array>
#include <optional>

namespace qel::printing {

// The date column the date-based output forms print: "Last Visit" for the visitation reports,
// the column of the date list for "Dates", and `previous` for any other output form or none.
QString SelectedDateFieldName(std::optional<OutputForm> outputForm, int dateListIndex, const QString& previous);
// The date list of the "Dates" output form, in list order, as the window shows it.
inline constexpr std::array<const char*, 10> DateListItems{
    "Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Date of Last Update"};

} // namespace qel::printing
