#pragma once

// The one entry of a length in inches (label offsets, page margins). It takes what a secretary
// types whatever the workstation's language: "0.5", ".5" and "0,5" alike, and always shows a point
// ("0.50"), so that a value the window showed is taken back as it is. Each use gives its limits.

#include <QLineEdit>

#include <optional>

namespace qel::ui {

struct InchLimits {
    double lowest = 0.0;
    double highest = 9.99;
    int decimals = 2;      // a typed value is rounded to these places, and shown with at most these
    int shownDecimals = 2; // places always shown ("0.50"); 0 shows "0.5" and "7"
};

// A length as typed: digits with one point or one comma, a sign allowed, blanks around ignored.
// Nothing for anything else ("1/2", "1.000,5", "1e2", "").
std::optional<double> ParseInches(const QString& text);
// The one way a length is shown: a point, at most `decimals` places, zeros at the end dropped down
// to `shownDecimals` places ("0.50", "2.215", "-0.05"; "0.5" and "7" with none).
QString InchesText(double inches, int decimals = 2, int shownDecimals = 2);

class InchEdit : public QLineEdit {
public:
    // What leaving the box with a text that is no length within the limits does.
    enum class BadEntry {
        Stays,   // the window tells the user (it asks inches() and says what it has to)
        PutBack, // the value shown before comes back, as a number box would do
    };

    explicit InchEdit(const InchLimits& limits, QWidget* parent = nullptr, BadEntry bad = BadEntry::Stays);

    const InchLimits& limits() const { return limits_; }
    // The typed length rounded to the limits' places; nothing when the text is no length within the
    // limits. A value put in by setInches() comes back exactly as long as its text is untouched.
    std::optional<double> inches() const;
    // inches(), or else the value last put in or taken.
    double value() const { return inches().value_or(shown_); }
    void setInches(double inches);

private:
    InchLimits limits_;
    double shown_ = 0.0;
    QString shownText_;
};

} // namespace qel::ui
