#pragma once

#include <QString>

namespace qel::text {

// A text of at most N characters: a longer assignment is cut to N, as the program-wide values and
// record fields of fixed width require.
template <int N>
class LimitedText {
public:
    static constexpr int capacity = N;

    LimitedText() = default;
    LimitedText(const QString& text) : text_(text.left(N)) {}
    LimitedText(const char* text) : LimitedText(QString::fromUtf8(text)) {}

    LimitedText& operator=(const QString& text)
    {
        text_ = text.left(N);
        return *this;
    }
    LimitedText& operator=(const char* text) { return *this = QString::fromUtf8(text); }

    operator const QString&() const { return text_; }
    const QString& str() const { return text_; }
    const QString* operator->() const { return &text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    void clear() { text_.clear(); }

    friend bool operator==(const LimitedText& a, const LimitedText& b) { return a.text_ == b.text_; }
    friend bool operator==(const LimitedText& a, const QString& b) { return a.text_ == b; }
    friend bool operator==(const LimitedText& a, QLatin1StringView b) { return a.text_ == b; }
    friend bool operator==(const LimitedText& a, const char* b) { return a.text_ == QString::fromUtf8(b); }

private:
    QString text_;
};

} // namespace qel::text
