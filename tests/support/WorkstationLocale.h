#pragma once

#include <QLocale>

namespace qel::test {

// The default locale is the named one ("de_DE", "fr_FR") while it lives, as on a workstation set
// to that language; the one before comes back after.
class WorkstationLocale {
public:
    explicit WorkstationLocale(const char* name) : before_(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~WorkstationLocale() { QLocale::setDefault(before_); }
    WorkstationLocale(const WorkstationLocale&) = delete;
    WorkstationLocale& operator=(const WorkstationLocale&) = delete;

private:
    QLocale before_;
};

} // namespace qel::test
