#include "contributions/statements/StatementControls.h"

#include "platform/ui/NamedWidget.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>

QLineEdit* MakeMarginEdit(QWidget* parent, const char* name)
{
    auto* edit = qel::ui::named(new QLineEdit(parent), name);
    auto* validator = new QDoubleValidator(0.0, 9.99, 2, edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    edit->setMaxLength(4);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    return edit;
}

QString InchesText(double inches)
{
    return QString::number(inches, 'f', 2);
}

void TakeMargin(QLineEdit& edit, double& value)
{
    bool ok = false;
    const double typed = QLocale().toDouble(edit.text().trimmed(), &ok);
    if (ok)
        value = typed;
    edit.setText(InchesText(value));
}
