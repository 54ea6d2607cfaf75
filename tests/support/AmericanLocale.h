#pragma once

#include <QLocale>

namespace qel::test {

// The default locale is English (United States) while it lives: short dates M/d/yyyy, money "$1,234.50".
class AmericanLocale {
public:
    AmericanLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AmericanLocale() { QLocale::setDefault(QLocale::c()); }
    AmericanLocale(const AmericanLocale&) = delete;
    AmericanLocale& operator=(const AmericanLocale&) = delete;
};

} // namespace qel::test
