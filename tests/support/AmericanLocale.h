#pragma once

#include <QLocale>

namespace qel::test {

// The default locale is English (United States) while it lives: short dates M/d/yyyy, money
// "$1,234.50". The one before comes back after, so that later tests print as they would alone.
class AmericanLocale {
public:
    AmericanLocale() : before_(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AmericanLocale() { QLocale::setDefault(before_); }
    AmericanLocale(const AmericanLocale&) = delete;
    AmericanLocale& operator=(const AmericanLocale&) = delete;

private:
    QLocale before_;
};

} // namespace qel::test
