#pragma once

// American English money and dates for the length of a test, as the golden printouts show them.

#include <QLocale>

class AmericanLocale {
public:
    AmericanLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AmericanLocale() { QLocale::setDefault(QLocale::c()); }
    AmericanLocale(const AmericanLocale&) = delete;
    AmericanLocale& operator=(const AmericanLocale&) = delete;
};
