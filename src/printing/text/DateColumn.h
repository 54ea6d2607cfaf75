#pragma once

#include <QString>

#include <array>

namespace qel::printing {

// The date column the date-based output forms print: "Last Visit" for the visitation reports (9),
// the column of the date list for "Dates" (12), and `previous` for any other output form.
QString SelectedDateFieldName(int outputForm, int dateListIndex, const QString& previous);
// The date list of the "Dates" output form, in list order, as the window shows it.
inline constexpr std::array<const char*, 10> DateListItems{
    "Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Date of Last Update"};

} // namespace qel::printing
