#pragma once

#include <QByteArray>
#include <QFile>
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
    // Makes (or replaces) the file `name` with `bytes`; false when it cannot be written whole.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    // What the file `name` holds; empty when it cannot be read.
    QByteArray read(const QString& name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace qel::test
