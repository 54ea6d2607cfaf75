/*
 * Parses and prints lengths in inches, and backs InchEdit, a line edit that keeps the last value
 * set together with its exact text. While the text still matches, inches() returns that value
 * unchanged, so the rounding of what is shown never alters a stored number. Otherwise it parses
 * the text, rounds it to the limits' decimals and checks the range.
 */
#include "platform/ui/InchEdit.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace qel::ui {

std::optional<double> ParseInches(const QString& text)
{
    // The text is matched before any conversion, so only digits, one separator and a sign get
    // through; "1,5" passes and then becomes "1.5".
    static const QRegularExpression length(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)"));
    QString typed = text.trimmed();
    if (!length.match(typed).hasMatch())
        return std::nullopt;
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale reads a point whatever the workstation's language.
    const double inches = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(inches))
        return std::nullopt;
    return inches;
}

QString InchesText(double inches, int decimals, int shownDecimals)
{
    QString text = QString::number(inches, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text;
    // Zeros at the end are dropped only beyond shownDecimals. 2.5 with 3 decimals is "2.500",
    // which becomes "2.50" with shownDecimals 2 and "2.5" with 0.
    while (text.size() > point + 1 + shownDecimals && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A value rounded to nothing is no negative length.
    if (text.startsWith(QLatin1Char('-')) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1);
    return text;
}

InchEdit::InchEdit(const InchLimits& limits, QWidget* parent, BadEntry bad) : QLineEdit(parent), limits_(limits)
{
    // Starting at 0 makes shown_ and shownText_ agree from the start.
    setInches(0.0);
    if (bad == BadEntry::PutBack)
        connect(this, &QLineEdit::editingFinished, this, [this] { setInches(value()); });
}

std::optional<double> InchEdit::inches() const
{
    if (text() == shownText_)
        return shown_;
    const std::optional<double> typed = ParseInches(text());
    if (!typed)
        return std::nullopt;
    const double scale = std::pow(10.0, limits_.decimals);
    // Rounding comes before the range check. With two places, 9.994 becomes 9.99 and passes a
    // highest of 9.99, while 9.996 becomes 10 and fails.
    const double rounded = std::round(*typed * scale) / scale;
    if (rounded < limits_.lowest || rounded > limits_.highest)
        return std::nullopt;
    return rounded;
}

void InchEdit::setInches(double inches)
{
    shown_ = inches;
    shownText_ = InchesText(inches, limits_.decimals, limits_.shownDecimals);
    setText(shownText_);
}

} // namespace qel::ui
