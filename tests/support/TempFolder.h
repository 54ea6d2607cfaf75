#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qel::test {

// A fresh folder for one test, removed when the test ends.
class TempFolder {
public:
    TempFolder() = default;
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

} // namespace qel::test
