/*
 * Builds the login dialog: two instruction lines, a label naming the data-file set, user-name and
 * password fields and an OK/Cancel row, all stacked in one vertical layout. Callers read what was
 * typed through UserName and Password once the dialog is done, and restyle the first lines with
 * ShowInvalidLogin or ShowLoginRequired. Each showing names the set again and empties both fields.
 */
#include "TQELLoginForm.h"

#include "PasswordEdit.h"

#include "core/config/SetNaming.h"
#include "platform/ui/ButtonRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::core {

namespace {

// palette() and font() hand back copies, so each is changed and then set back on the label for the
// new colour and size to show.
void setLineStyle(QLabel* label, const QString& text, const QColor& color, int pointSize)
{
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
}

} // namespace

TQELLoginForm::TQELLoginForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QELLoginForm"));
    setWindowTitle(QStringLiteral("QEL Login"));

    Label1 = new QLabel(QStringLiteral("QEL requires proper login for access. Enter"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("a valid User Name and Password now:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblDataSet = new QLabel(this);
    lblDataSet->setObjectName(QStringLiteral("lblDataSet"));
    lblDataSet->setTextFormat(Qt::PlainText);

    UserNameEdit = new QLineEdit(this);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    // The shared password-box helper also prepares the password boxes of the user-administration
    // form.
    MakePasswordEdit(PasswordEdit);

    auto* buttons = new QHBoxLayout;
    // The check handed to addOkCancel always returns true, so nothing typed is judged here; the
    // caller judges UserName and Password afterwards.
    const qel::ui::OkCancelButtons made =
        qel::ui::addOkCancel(*this, *buttons, [] { return true; }, qel::ui::loginRow());
    OKBtn = made.ok;
    CancelBtn = made.cancel;

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Name "), UserNameEdit);
    fields->addRow(QStringLiteral("Password"), PasswordEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(lblDataSet);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

QString TQELLoginForm::UserName() const
{
    return UserNameEdit->text();
}

QString TQELLoginForm::Password() const
{
    return PasswordEdit->text();
}

void TQELLoginForm::ShowInvalidLogin()
{
    // Red 9-point text marks the failure; ShowLoginRequired puts the line back to the window's own
    // text colour at 8 points.
    setLineStyle(Label1, QStringLiteral("Invalid user name or password!"), Qt::red, 9);
}

void TQELLoginForm::ShowLoginRequired()
{
    setLineStyle(Label1, QStringLiteral("QEL for Windows requires proper login for access."),
                 palette().color(QPalette::WindowText), 8);
    // The first line no longer ends in "Enter": the second says it.
    Label2->setText(QStringLiteral("Enter a valid User Name and Password now:"));
}

void TQELLoginForm::ShowSetInUse()
{
    const SetNaming naming = NameSetInUse();
    lblDataSet->setText(naming.Lines().join(QLatin1Char('\n')));
    // With no folder the label is hidden, so no empty line takes room in the layout.
    lblDataSet->setVisible(!naming.folder.isEmpty());
}

void TQELLoginForm::showEvent(QShowEvent* event)
{
    // Named before the base showEvent, so the label has its text and visibility when the window
    // appears.
    ShowSetInUse();
    QDialog::showEvent(event);
    // Cleared on each showing, so a dialog that lives for the run never offers the last attempt's
    // name or password.
    UserNameEdit->clear();
    PasswordEdit->clear();
    UserNameEdit->setFocus(); // a dialog is centred on its owner by Qt itself
}

} // namespace qel::core
