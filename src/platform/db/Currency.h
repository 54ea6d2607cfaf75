#pragma once

// Money as a whole number of ten-thousandths in 64 bits. No floating point takes part in parsing,
// arithmetic or formatting, so sums are exact.

#include <QLocale>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace qel::db {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units * Scale); }

    // Accepts "12", "12.5", "-1,234.5678", "$12.00", "(12.00)", " 3.10 "; more than four decimals are
    // rounded half away from zero. Anything else gives nothing.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return value_; }
    constexpr bool isZero() const { return value_ == 0; }

    // Two decimals, rounded half away from zero: "1234.57", "-0.50"; with grouping "1,234.57".
    QString toString(bool groupThousands = false) const;
    // Two decimals (rounded as toString) in the currency format of `locale`: its symbol, grouping,
    // decimal point and negative form, e.g. "$1,234.57" and "-$0.50" for American English.
    QString toCurrencyText(const QLocale& locale = QLocale()) const;
    // As few decimals as the value needs (at most four): "12", "12.5", "0.0001".
    QString toPlainString() const;

    constexpr Currency operator-() const { return Currency(-value_); }
    constexpr Currency operator+(Currency other) const { return Currency(value_ + other.value_); }
    constexpr Currency operator-(Currency other) const { return Currency(value_ - other.value_); }
    constexpr Currency operator*(std::int64_t factor) const { return Currency(value_ * factor); }
    // Divided and rounded to the nearest ten-thousandth, halves away from zero; a zero divisor
    // throws UsageError.
    Currency operator/(std::int64_t divisor) const;
    // Divided and rounded to the nearest ten-thousandth, halves to the even neighbour (so that
    // many roundings do not all lean one way); a zero divisor throws UsageError.
    Currency dividedHalfEven(std::int64_t divisor) const;
    Currency& operator+=(Currency other) { value_ += other.value_; return *this; }
    Currency& operator-=(Currency other) { value_ -= other.value_; return *this; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : value_(raw) {}
    std::int64_t value_ = 0;
};

} // namespace qel::db
