#pragma once

#include <QString>

namespace qel::report {

// Outcome of sending a document somewhere: success, or a message that says what went wrong.
class OutputResult {
public:
    static OutputResult success() { return OutputResult(true, QString()); }
    static OutputResult failure(const QString& message) { return OutputResult(false, message); }

    bool ok() const { return ok_; }
    const QString& message() const { return message_; }

private:
    OutputResult(bool ok, const QString& message)
        : ok_(ok)
        , message_(message)
    {
    }

    bool ok_;
    QString message_;
};

} // namespace qel::report
